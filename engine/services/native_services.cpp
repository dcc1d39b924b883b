/*
 * Answers the game's device requests on the desktop: some are only logged, while others reach SDL,
 * the browser or the frame loop's exit handler. The environment is read once, in the constructor,
 * and the setters can change the browser settings afterwards.
 */
#include "engine/services/native_services.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <thread>

#include "engine/core/console.h"

extern char** environ;

namespace engine::services {

namespace {

bool isWebAddress(const std::string& address) {
    // Searching backwards from position 0 can match only at the start, and case matters.
    return address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0;
}

}  // namespace

NativeServices::NativeServices() {
    const char* model = std::getenv("CRESTLINE_DEVICE_MODEL");
    // A variable that is set but empty counts as unset.
    m_model = model && *model ? model : "Linux desktop";
    const char* noBrowser = std::getenv("CRESTLINE_NO_BROWSER");
    // Only the exact value 1 turns the browser off; 0 or true leaves it on.
    m_browserEnabled = !(noBrowser && std::strcmp(noBrowser, "1") == 0);
}

void NativeServices::setStatusBarHidden(bool hidden) {
    console::print(std::string("native: status bar ") + (hidden ? "hidden" : "shown"));
}

void NativeServices::setIdleTimer(bool enabled) {
    if (enabled)
        SDL_EnableScreenSaver();
    else
        SDL_DisableScreenSaver();
    console::print(std::string("native: idle timer ") + (enabled ? "on" : "off, screen saver disabled"));
}

void NativeServices::setImmersiveMode(ImmersiveMode mode) {
    console::print(std::string("native: full-screen mode ") +
                   (mode == ImmersiveMode::ImmersiveSticky ? "immersiveSticky" : "immersive"));
}

void NativeServices::setPixelSize(int width, int height) {
    m_pixelWidth = width;
    m_pixelHeight = height;
}

bool NativeServices::openURL(const std::string& address) {
    console::print("native: openURL " + address);
    if (!isWebAddress(address) || !m_browserEnabled || m_browserCommand.empty()) return false;
    std::vector<std::string> args = m_browserCommand;
    args.push_back(address);
    std::vector<char*> argv;
    // These pointers lead into the strings of args, so args must not change until the spawn call
    // has returned.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // Looks the program up in PATH. Success means the launcher started, not that a page opened.
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        console::print("native: cannot start " + args[0]);
        return false;
    }
    // Reaped on the side so the browser launcher never lingers as a zombie.
    std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
    return true;
}

void NativeServices::requestExit() {
    console::print("native: exit requested");
    // Set before the handler runs, so the handler sees exitRequested() as true, and the request is
    // remembered even without a handler.
    m_exitRequested = true;
    if (m_exitHandler) m_exitHandler();
}

}  // namespace engine::services
