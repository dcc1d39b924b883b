/*
 * Runs a whole platform on the harness's engine and plays a user's part in it. Input is only
 * queued by the inject calls, so the helpers that press and release step the engine to have it
 * dispatched. Lookups by name go through the display tree, and pixel checks read back the last
 * drawn frame.
 */
#include "engine/testing/platform_harness.h"

#include <unistd.h>
#include <atomic>

#include "engine/display/shape.h"

namespace engine::testing {

namespace {
// The process id separates concurrent runs and the counter separates harnesses within one run. A
// folder left by an earlier process with the same id is emptied out first; the new one is not
// created here.
std::filesystem::path freshFolder() {
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("crestline-harness-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    return dir;
}
}  // namespace

PlatformHarness::PlatformHarness(std::filesystem::path dataFolder, int windowWidth, int windowHeight)
    : m_ownsFolder(dataFolder.empty()) {
    m_dataFolder = m_ownsFolder ? freshFolder() : std::move(dataFolder);
    PlatformOptions options;
    options.renderer.fullScreen = false;
    options.renderer.windowWidth = windowWidth;
    options.renderer.windowHeight = windowHeight;
    options.dataFolder = m_dataFolder;
    m_platform = std::make_unique<Platform>(engine(), options);
}

PlatformHarness::~PlatformHarness() {
    // The platform goes first, while its data folder and the base class's engine still exist. The
    // error_code overload keeps a failed removal from throwing out of the destructor.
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

DisplayObject* PlatformHarness::find(const std::string& name) {
    return engine().stage().root().findByName(name);
}

bool PlatformHarness::tapOn(const std::string& name) {
    const DisplayObject* object = find(name);
    if (!object) return false;
    double x = 0, y = 0;
    centreOf(*object, x, y);
    tap(x, y);
    return true;
}

// A pixel that changes with the cover's colour lets the scenes through, even partly: under a
// half-transparent black panel it reads about (128, 0, 0) and then (0, 128, 0). Anything else that
// changes a tested pixel between the two frames also gives false, and an empty list gives true.
bool PlatformHarness::hidesTheScenesAt(const std::vector<Point>& points) {
    auto cover = std::make_shared<Rect>(Stage::kContentWidth, Stage::kContentHeight);
    cover->x = Stage::kContentWidth / 2;
    cover->y = Stage::kContentHeight / 2;
    engine().stage().scenes().insert(cover);
    std::vector<Rgba> overRed;
    cover->setFillColor(1, 0, 0);
    step();
    for (const Point& p : points) overRed.push_back(pixelAt(p.x, p.y));
    cover->setFillColor(0, 1, 0);
    step();
    bool hidden = true;
    for (size_t i = 0; i < points.size(); ++i) {
        const Rgba a = overRed[i], b = pixelAt(points[i].x, points[i].y);
        hidden = hidden && a.r == b.r && a.g == b.g && a.b == b.b;
    }
    cover->removeSelf();
    return hidden;
}

void PlatformHarness::centreOf(const DisplayObject& object, double& x, double& y) const {
    const auto b = object.contentBounds();
    x = (b.xMin + b.xMax) / 2;
    y = (b.yMin + b.yMax) / 2;
}

}  // namespace engine::testing
