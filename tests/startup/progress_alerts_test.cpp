// The player is told, over the game, when progress cannot be read or saved; play goes on.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "startup/saved_record.h"
#include "tests/screens/screens_harness.h"

namespace fs = std::filesystem;
using screens::testing::ScreensHarness;

namespace {

const engine::services::AlertView* openAlert(ScreensHarness& h) {
    // Gives null when no alert is open, so the tests assert the pointer before they read the
    // title.
    return h.platform().alerts().isOpen() ? &h.platform().alerts().current() : nullptr;
}

}  // namespace

TEST(ProgressAlerts, ARecordThatCannotBeReadIsToldAtStartUpAndLeftAlone) {
    const fs::path data = fs::temp_directory_path() / ("crestline-unreadable-" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data / startup::kSettingsFile);  // a folder where the record should be
    {
        ScreensHarness h(data);
        startup::startUp(h.game);
        h.step(10);
        const auto* alert = openAlert(h);
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->title, "Progress cannot be read");
        h.shoot("alert_progress_unreadable.png");
        h.platform().alerts().pressButton(1);
        h.enter("menu");
        EXPECT_EQ(h.current(), "menu") << "play goes on from the defaults";
    }
    // Looked at after the harness is gone, so neither the load, the play nor the shutdown has
    // replaced the folder.
    EXPECT_TRUE(fs::is_directory(data / startup::kSettingsFile));
    fs::remove_all(data);
}

TEST(ProgressAlerts, APurchaseThatCannotBeSavedIsToldWithTheReason) {
    ScreensHarness h;
    startup::startUp(h.game);
    h.game.g.numMonedas = 60000;
    h.step(2);
    h.enter("menu");
    rlimit saved{};
    // The limit holds for the whole process, so the old value is kept to be put back after the
    // purchase.
    getrlimit(RLIMIT_FSIZE, &saved);
    // A write past the limit raises SIGXFSZ, which ends the process by default. Once ignored, the
    // write fails with EFBIG instead, and its text, "File too large", is what the alert must
    // carry.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit full = saved;
    // Only the soft limit is lowered, since an unprivileged process may raise that one again up to
    // the hard limit.
    full.rlim_cur = 64;  // a disk with no room for the record
    setrlimit(RLIMIT_FSIZE, &full);
    const auto* sign = h.find("pol4");
    h.tap(sign->x, sign->y + 60);
    h.step(20);
    setrlimit(RLIMIT_FSIZE, &saved);

    // at1 counts from 1 and JSON from 0, so entry 4 here and index 3 below are the same world: 1
    // in memory, still 0 on disk.
    EXPECT_EQ(startup::at1(h.game.g.mundos, 4), 1) << "bought in memory";
    std::ifstream in(h.dataFolder() / startup::kSettingsFile);
    EXPECT_EQ(nlohmann::json::parse(in)["mundos"][3], 0) << "the file as it was";
    const auto* alert = openAlert(h);
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title, "Progress not saved");
    EXPECT_NE(alert->message.find("File too large"), std::string::npos) << alert->message;
    h.step(10);
    h.shoot("alert_progress_not_saved.png");
}
