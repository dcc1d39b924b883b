#pragma once
/// The whole platform under the test harness: virtual clock, fixed random seed, captured console,
/// an offscreen 1136 x 640 window (or one of a given size), null audio, and a storage folder of its own that
/// is removed with the harness. Touches and keys go through the same input queue as real ones.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/platform.h"
#include "engine/testing/harness.h"

namespace engine::testing {

class PlatformHarness : public Harness {
public:
    /// `dataFolder` empty: a fresh temporary folder, removed at the end. The window is
    /// windowWidth x windowHeight pixels (the content area by default).
    explicit PlatformHarness(std::filesystem::path dataFolder = {}, int windowWidth = Renderer::kContentWidth,
                             int windowHeight = Renderer::kContentHeight);
    ~PlatformHarness() override;

    Platform& platform() { return *m_platform; }

    /// Queues a touch phase at content coordinates (dispatched in the next frame).
    void touch(TouchPhase phase, double x, double y, int id = 0) {
        m_platform->input().injectTouch(phase, x, y, id);
    }
    /// A press and release at one point, one frame apart.
    void tap(double x, double y);
    /// A key pressed and released, one frame apart ("back" is Escape).
    void pressKey(const std::string& name);

    /// The first display object with that name, searching from the stage root.
    DisplayObject* find(const std::string& name);
    /// The centre of an object on screen, in content px.
    void centreOf(const DisplayObject& object, double& x, double& y) const;
    /// A tap on the centre of the first object with that name; false (and no tap) when none is.
    bool tapOn(const std::string& name);

    /// Saves the last drawn frame as PNG, at content resolution or at the window's.
    bool screenshot(const std::string& path, bool contentResolution = true) {
        return m_platform->renderer().saveScreenshot(path, contentResolution);
    }
    Rgba pixelAt(double x, double y) const { return m_platform->renderer().pixelAt(x, y); }
    struct Point {
        double x, y;
    };
    /// Whether what stands above the scenes (the dialogs of the stage's top layer) hides them
    /// wholly at these content points: the frames drawn over a red and then a green cover laid
    /// on top of the scenes give the same pixels there. Runs two frames.
    bool hidesTheScenesAt(const std::vector<Point>& points);

    const std::filesystem::path& dataFolder() const { return m_dataFolder; }

private:
    bool m_ownsFolder = false;
    std::filesystem::path m_dataFolder;
    std::unique_ptr<Platform> m_platform;
};

}  // namespace engine::testing
