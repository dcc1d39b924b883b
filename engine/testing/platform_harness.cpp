#include "engine/testing/platform_harness.h"

#include <atomic>
#include <unistd.h>

namespace engine::testing {

namespace {
std::filesystem::path freshFolder() {
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("crestline-harness-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    return dir;
}
}  // namespace

PlatformHarness::PlatformHarness(std::filesystem::path dataFolder)
    : m_ownsFolder(dataFolder.empty()) {
    m_dataFolder = m_ownsFolder ? freshFolder() : std::move(dataFolder);
    PlatformOptions options;
    options.renderer.fullScreen = false;
    options.dataFolder = m_dataFolder;
    m_platform = std::make_unique<Platform>(engine(), options);
}

PlatformHarness::~PlatformHarness() {
    m_platform.reset();
    if (m_ownsFolder) {
        std::error_code ec;
        std::filesystem::remove_all(m_dataFolder, ec);
    }
}

void PlatformHarness::tap(double x, double y) {
    touch(TouchPhase::Began, x, y);
    step();
    touch(TouchPhase::Ended, x, y);
    step();
}

void PlatformHarness::pressKey(const std::string& name) {
    m_platform->input().injectKey(name, true);
    step();
    m_platform->input().injectKey(name, false);
    step();
}

DisplayObject* PlatformHarness::find(const std::string& name) { return engine().stage().root().findByName(name); }

bool PlatformHarness::tapOn(const std::string& name) {
    const DisplayObject* object = find(name);
    if (!object) return false;
    double x = 0, y = 0;
    centreOf(*object, x, y);
    tap(x, y);
    return true;
}

void PlatformHarness::centreOf(const DisplayObject& object, double& x, double& y) const {
    const auto b = object.contentBounds();
    x = (b.xMin + b.xMax) / 2;
    y = (b.yMin + b.yMax) / 2;
}

}  // namespace engine::testing
