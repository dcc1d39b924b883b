// assetgen --out DIR --inputs DIR: draws and synthesizes every asset of the game into DIR.
// assetgen --contact-sheet FILE.png [--out DIR]: lays out the images already in DIR (default
// build/assets) on one labelled sheet; with --inputs as well, generates them first.
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <thread>

#include "tools/assetgen/contact_sheet.h"
#include "tools/assetgen/job_runner.h"
#include "tools/assetgen/registry.h"
#include "tools/assetgen/size_index.h"

namespace fs = std::filesystem;

namespace {

int contactSheet(const fs::path& dir, const fs::path& sheet) {
    try {
        const int count = assetgen::writeContactSheet(dir, sheet);
        std::printf("assetgen: contact sheet of %d images in %s\n", count, sheet.c_str());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: %s\n", e.what());
        return 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    fs::path out, inputs, sheet;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--out") == 0)
            out = argv[i + 1];
        else if (std::strcmp(argv[i], "--inputs") == 0)
            inputs = argv[i + 1];
        else if (std::strcmp(argv[i], "--contact-sheet") == 0)
            sheet = argv[i + 1];
    }
    if (!sheet.empty() && inputs.empty()) {
        if (out.empty()) out = "build/assets";
        return contactSheet(out, sheet);
    }
    if (out.empty() || inputs.empty()) {
        std::fprintf(stderr,
                     "usage: assetgen --out DIR --inputs DIR [--contact-sheet FILE.png]\n"
                     "       assetgen --contact-sheet FILE.png [--out DIR]\n");
        return 2;
    }

    assetgen::Jobs jobs;
    const assetgen::Inputs in{inputs};
    // The music takes longest of all the jobs: started first, it runs beside the art, not after it.
    assetgen::addSoundAndMusic(jobs, in);
    assetgen::addWorldArt(jobs, in);
    assetgen::addScreenArt(jobs, in);
    assetgen::addEmittersAndFont(jobs, in);
    assetgen::addScaledVariants(jobs);

    const auto failures = assetgen::runJobs(jobs, out, std::thread::hardware_concurrency());
    for (const assetgen::JobFailure& f : failures)
        std::fprintf(stderr, "assetgen: %s: %s\n", f.path.c_str(), f.message.c_str());
    if (!failures.empty()) return 1;
    try {
        assetgen::writeImageSizeIndex(jobs, out);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: %s\n", e.what());
        return 1;
    }
    std::printf("assetgen: %zu files in %s\n", jobs.size(), out.c_str());
    return sheet.empty() ? 0 : contactSheet(out, sheet);
}
