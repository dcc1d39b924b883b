#pragma once
/// The device and its system, as the game asks for them: status bar, idle timer, Android's
/// full-screen modes, platform and model names, the screen's pixel size, store pages and leaving
/// the app. On the Linux desktop most of these are accepted and logged; the idle timer keeps the
/// screen saver off, and web addresses open in the desktop's browser.
///
/// Main thread only.

#include <functional>
#include <string>
#include <vector>

namespace engine::services {

/// Android's full-screen modes: sticky (the system bars come back only for a moment after a
/// swipe) and plain immersive.
enum class ImmersiveMode { ImmersiveSticky, Immersive };

class NativeServices {
public:
    /// Reads CRESTLINE_DEVICE_MODEL and CRESTLINE_NO_BROWSER from the environment.
    NativeServices();

    void setStatusBarHidden(bool hidden);
    /// false keeps the screen from dimming or locking (the screen saver stays off). Needs SDL's
    /// video to be initialised to take effect.
    void setIdleTimer(bool enabled);
    /// Android only; accepted and logged here.
    void setImmersiveMode(ImmersiveMode mode);

    std::string platformName() const { return "Linux"; }
    /// CRESTLINE_DEVICE_MODEL, by default "Linux desktop".
    const std::string& model() const { return m_model; }
    bool isSimulator() const { return false; }

    /// The screen's size in pixels, given by the display once the window exists.
    void setPixelSize(int width, int height);
    int pixelWidth() const { return m_pixelWidth; }
    int pixelHeight() const { return m_pixelHeight; }

    /// Logs the address and hands http:// and https:// addresses to the desktop (xdg-open,
    /// started directly with the address as its one argument, never through a shell). Other
    /// addresses (store schemes such as market://) cannot open here: false, silently.
    /// Returns whether a browser was started.
    bool openURL(const std::string& address);
    /// Off stops every launch (set by CRESTLINE_NO_BROWSER=1); addresses are still logged.
    void setBrowserEnabled(bool enabled) { m_browserEnabled = enabled; }
    /// The program run for an address, before the address itself; {"xdg-open"} by default.
    void setBrowserCommand(std::vector<std::string> command) { m_browserCommand = std::move(command); }

    /// Asks the app to leave: runs the handler the frame loop installed (its quit).
    void requestExit();
    void setExitHandler(std::function<void()> handler) { m_exitHandler = std::move(handler); }
    bool exitRequested() const { return m_exitRequested; }

private:
    std::string m_model;
    int m_pixelWidth = 0;
    int m_pixelHeight = 0;
    bool m_browserEnabled = true;
    std::vector<std::string> m_browserCommand{"xdg-open"};
    std::function<void()> m_exitHandler;
    bool m_exitRequested = false;
};

}  // namespace engine::services
