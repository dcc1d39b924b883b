/*
 * Worker threads draw job indices from one shared atomic counter, so each job is taken once and in
 * list order; a failure is recorded under the mutex and the worker goes on to the next job.
 */
#include "tools/assetgen/job_runner.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

namespace assetgen {

std::vector<JobFailure> runJobs(const Jobs& jobs, const std::filesystem::path& out, unsigned threads) {
    std::atomic<size_t> next{0};
    std::mutex failedMutex;
    std::vector<JobFailure> failed;
    auto worker = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            const std::filesystem::path file = out / jobs[i].path;
            try {
                std::filesystem::create_directories(file.parent_path());
                const std::filesystem::path tmp = file.string() + ".part";
                jobs[i].write(tmp);
                // Reached only when write returned normally; both names share a folder, which
                // keeps the rename within one filesystem.
                std::filesystem::rename(tmp, file);
            } catch (const std::exception& e) {
                std::lock_guard lock(failedMutex);
                failed.push_back({jobs[i].path, e.what()});
            }
        }
    };
    std::vector<std::thread> pool;
    // hardware_concurrency may report 0, which still has to start one worker.
    for (unsigned t = 0; t < std::max(1u, threads); ++t) pool.emplace_back(worker);
    for (auto& t : pool) t.join();
    return failed;
}

}  // namespace assetgen
