/*
 * Checks that alerts are shown one at a time and that each answer reaches its listener. Showing an
 * alert opens it, or queues it behind the open one; pressing a button or dismissing it calls its
 * listener once, closes it and lets the next in line open. A recording presenter notes the titles
 * in the order they were shown.
 */
#include "engine/services/alerts.h"

#include <gtest/gtest.h>

using namespace engine::services;

namespace {

struct RecordingPresenter : AlertPresenter {
    std::vector<std::string> shown;
    int closed = 0;
    void showAlert(const AlertView& alert) override { shown.push_back(alert.title); }
    void closeAlert() override { ++closed; }
};

TEST(Alerts, TheListenerGetsThePressedButtonOrADismissal) {
    struct Case {
        // Buttons count from 1, which leaves 0 free to mean a dismissal in this table.
        int press;  // 0: dismiss
        AlertEvent expected;
    };
    const Case cases[] = {{1, {true, 1}}, {2, {true, 2}}, {0, {false, 0}}};
    for (const Case& c : cases) {
        Alerts alerts;
        RecordingPresenter presenter;
        alerts.setPresenter(&presenter);
        std::vector<AlertEvent> events;
        alerts.showAlert("RATE OUR APP", "If you love our app, please take a moment to rate it in the Store",
                         {"Rate", "No Thanks"}, [&](const AlertEvent& e) { events.push_back(e); });
        ASSERT_TRUE(alerts.isOpen());
        EXPECT_EQ(alerts.current().buttons.size(), 2u);
        // With two buttons only 1 and 2 are valid. Numbers outside that range are ignored: the
        // alert stays open and the listener is not called.
        alerts.pressButton(3);  // no such button
        alerts.pressButton(0);
        EXPECT_TRUE(events.empty());
        if (c.press == 0)
            alerts.dismiss();
        else
            alerts.pressButton(c.press);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].clicked, c.expected.clicked);
        EXPECT_EQ(events[0].index, c.expected.index);
        EXPECT_FALSE(alerts.isOpen());
        EXPECT_EQ(presenter.closed, 1);
        alerts.dismiss();  // nothing open: nothing happens
        EXPECT_EQ(events.size(), 1u);
    }
}

TEST(Alerts, ASecondAlertWaitsForTheFirstInOrder) {
    Alerts alerts;
    RecordingPresenter presenter;
    alerts.setPresenter(&presenter);
    std::vector<std::string> answered;
    alerts.showAlert("first", "", {"OK"}, [&](const AlertEvent&) {
        answered.push_back("first");
        // Adds an alert from inside the listener of the one being answered. The second is already
        // waiting, so the queue becomes second, third, and the new alert does not jump ahead.
        alerts.showAlert("third", "", {"OK"}, [&](const AlertEvent&) { answered.push_back("third"); });
    });
    alerts.showAlert("second", "", {"OK"}, [&](const AlertEvent&) { answered.push_back("second"); });
    // The second alert has been requested but not shown: the presenter hears of it only when the
    // first is gone.
    EXPECT_EQ(presenter.shown, std::vector<std::string>{"first"});
    alerts.pressButton(1);
    EXPECT_EQ(alerts.current().title, "second");
    alerts.dismiss();
    EXPECT_EQ(alerts.current().title, "third");
    alerts.pressButton(1);
    EXPECT_EQ(answered, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(presenter.shown, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_FALSE(alerts.isOpen());
}

}  // namespace
