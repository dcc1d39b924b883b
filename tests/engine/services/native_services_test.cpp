/*
 * Exercises NativeServices on a Linux desktop: the names it reports, the console lines its
 * requests leave, the exit callback and the launching of a browser. Tests that read the console
 * hold a ConsoleLines, so capture lasts as long as that object. The OpenUrl fixture swaps the
 * browser for a shell that writes its arguments to a file, and a launch is judged by that file's
 * content or absence.
 */
#include "engine/services/native_services.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/console.h"

using namespace engine::services;
namespace fs = std::filesystem;

namespace {

struct ConsoleLines {
    std::vector<std::string> lines;
    ConsoleLines() {
        // The callback keeps a pointer to this object, so the destructor has to clear it before
        // the vector goes away.
        engine::console::setCapture([this](const std::string& l) { lines.push_back(l); });
    }
    ~ConsoleLines() { engine::console::setCapture(nullptr); }
};

TEST(NativeServices, PlatformAndModel) {
    ::unsetenv("CRESTLINE_DEVICE_MODEL");
    NativeServices plain;
    EXPECT_EQ(plain.platformName(), "Linux");
    EXPECT_EQ(plain.model(), "Linux desktop");
    EXPECT_FALSE(plain.isSimulator());
    ::setenv("CRESTLINE_DEVICE_MODEL", "KFTHWI", 1);
    // A new object is asked, so the check holds whether the variable is read at construction or at
    // the call.
    EXPECT_EQ(NativeServices().model(), "KFTHWI");
    ::unsetenv("CRESTLINE_DEVICE_MODEL");
    plain.setPixelSize(1920, 1080);
    EXPECT_EQ(plain.pixelWidth(), 1920);
    EXPECT_EQ(plain.pixelHeight(), 1080);
}

TEST(NativeServices, SystemRequestsAreAcceptedAndLogged) {
    ConsoleLines console;
    NativeServices native;
    native.setStatusBarHidden(true);
    native.setIdleTimer(false);
    native.setImmersiveMode(ImmersiveMode::ImmersiveSticky);
    native.setImmersiveMode(ImmersiveMode::Immersive);
    EXPECT_EQ(console.lines.size(), 4u);
    int exits = 0;
    native.setExitHandler([&] { ++exits; });
    native.requestExit();
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(native.exitRequested());
}

// The launcher records its arguments, one per line, so the test sees exactly what it was given.
class OpenUrl : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("crestline-url-" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
        m_out = m_dir / "args";
        native.setBrowserEnabled(true);
        // The address is appended to this command. The final "sh" becomes $0, so the loop over the
        // arguments begins with the address itself.
        native.setBrowserCommand(
            {"/bin/sh", "-c", "for a; do echo \"$a\"; done > '" + m_out.string() + "'", "sh"});
    }
    void TearDown() override { fs::remove_all(m_dir); }
    // Waits up to 200 x 10 ms for the file. The shell creates it before echo fills it, hence the
    // further 20 ms. If it never appears, the result is an empty string.
    std::string launched() {
        for (int i = 0; i < 200 && !fs::exists(m_out); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::ifstream in(m_out);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    NativeServices native;
    fs::path m_dir, m_out;
};

TEST_F(OpenUrl, WebAddressesGoToTheDesktopAsOneArgument) {
    // A shell parsing this text would split it at the space and the semicolon and run the touch.
    const std::string address = "https://example.com/a b;$(touch " + (m_dir / "pwned").string() + ")&x='1'";
    ConsoleLines console;
    EXPECT_TRUE(native.openURL(address));
    EXPECT_EQ(launched(), address + "\n");
    EXPECT_FALSE(fs::exists(m_dir / "pwned"));
    EXPECT_EQ(console.lines.front(), "native: openURL " + address);
}

TEST_F(OpenUrl, OtherAddressesAndDisabledBrowsersOpenNothing) {
    ConsoleLines console;
    for (const char* address : {"market://search?q=pub:Maker", "itms-apps://itunes.apple.com/app/id1",
                                "file:///etc/passwd", " https://leading.space", "javascript:alert(1)"})
        EXPECT_FALSE(native.openURL(address)) << address;
    native.setBrowserEnabled(false);
    EXPECT_FALSE(native.openURL("https://example.com"));
    // A missing file means something only after a wrongly launched shell has had time to create
    // it.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(fs::exists(m_out));
    // Five refused schemes and one web address with the browser disabled make six lines.
    EXPECT_EQ(console.lines.size(), 6u) << "every address is logged";

    ::setenv("CRESTLINE_NO_BROWSER", "1", 1);
    NativeServices fromEnvironment;
    ::unsetenv("CRESTLINE_NO_BROWSER");
    // The variable is already unset here, so the refusal below rests on what the constructor saw.
    fromEnvironment.setBrowserCommand({"/bin/sh", "-c", "touch '" + m_out.string() + "'"});
    EXPECT_FALSE(fromEnvironment.openURL("https://example.com"));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(fs::exists(m_out));
}

}  // namespace
