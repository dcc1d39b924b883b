#pragma once
/// Runs asset jobs in parallel into a folder.

#include <filesystem>
#include <string>
#include <vector>

#include "tools/assetgen/registry.h"

namespace assetgen {

struct JobFailure {
    std::string path;     ///< the job's path
    std::string message;  ///< what it threw
};

/// Runs every job on `threads` threads (at least one), each writing out/path through a ".part"
/// file renamed into place, so an interrupted run leaves no half file; returns the jobs that threw.
std::vector<JobFailure> runJobs(const Jobs& jobs, const std::filesystem::path& out, unsigned threads);

}  // namespace assetgen
