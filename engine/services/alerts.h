#pragma once
/// Native alerts: a modal dialog with a title, a message and buttons, drawn by the display over
/// everything through an AlertPresenter. One alert is open at a time; an alert asked for while
/// another is open waits in a queue and opens when the ones before it have closed, as modal
/// desktop dialogs do.
///
/// Main thread only. The listener runs inside pressButton() or dismiss(), that is from the
/// input handling of the frame loop.

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace engine::services {

/// How an alert ended.
struct AlertEvent {
    bool clicked = false;  ///< a button was pressed
    int index = 0;         ///< 1-based index of the pressed button; 0 when dismissed
};

/// What the display shows for an open alert.
struct AlertView {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;  ///< left to right, the first is button 1
};

/// Implemented by the display: draws the dialog above every scene and overlay, and reports the
/// player's answer back through Alerts::pressButton (a button) or Alerts::dismiss (Escape).
class AlertPresenter {
public:
    virtual ~AlertPresenter() = default;
    virtual void showAlert(const AlertView& alert) = 0;
    virtual void closeAlert() = 0;
};

class Alerts {
public:
    /// Not owned; may be null (nothing is drawn, the answers still work).
    void setPresenter(AlertPresenter* presenter) { m_presenter = presenter; }

    /// Opens the alert, or queues it behind the open one.
    void showAlert(std::string title, std::string message, std::vector<std::string> buttons,
                   std::function<void(const AlertEvent&)> listener);

    bool isOpen() const { return m_open; }
    /// The alert on screen; only meaningful while isOpen().
    const AlertView& current() const { return m_queue.front().view; }

    /// The player pressed button index (1-based) of the open alert; other indexes do nothing.
    void pressButton(int index);
    /// Escape or the back key while an alert is open: closes it without a button. The input
    /// handling should pass such a key here and not to the game while isOpen().
    void dismiss();

private:
    struct Entry {
        AlertView view;
        std::function<void(const AlertEvent&)> listener;
    };
    void close(const AlertEvent& event);
    void presentNext();

    AlertPresenter* m_presenter = nullptr;
    std::deque<Entry> m_queue;  ///< the front is the open alert while m_open
    bool m_open = false;
    bool m_answering = false;
};

}  // namespace engine::services
