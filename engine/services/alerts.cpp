/*
 * Holds alerts in a first-in, first-out queue and shows the front one. Both kinds of answer, a
 * button or a dismissal, end in close(), which removes the front alert, runs its listener and then
 * presents the next.
 */
#include "engine/services/alerts.h"

#include "engine/core/console.h"

namespace engine::services {

void Alerts::showAlert(std::string title, std::string message, std::vector<std::string> buttons,
                       std::function<void(const AlertEvent&)> listener) {
    console::print("native: alert \"" + title + "\"");
    m_queue.push_back(
        {AlertView{std::move(title), std::move(message), std::move(buttons)}, std::move(listener)});
    // While a listener answers, its own new alert waits for the ones queued before it.
    if (!m_open && !m_answering) presentNext();
}

void Alerts::pressButton(int index) {
    if (!m_open || index < 1 || index > static_cast<int>(m_queue.front().view.buttons.size())) return;
    close(AlertEvent{true, index});
}

void Alerts::dismiss() {
    if (m_open) close(AlertEvent{false, 0});
}

void Alerts::close(const AlertEvent& event) {
    // Taken out of the queue before the listener runs, so the listener can call showAlert()
    // without disturbing the entry it is running from.
    Entry entry = std::move(m_queue.front());
    m_queue.pop_front();
    m_open = false;
    if (m_presenter) m_presenter->closeAlert();
    m_answering = true;
    if (entry.listener) entry.listener(event);
    m_answering = false;
    presentNext();
}

void Alerts::presentNext() {
    if (m_open || m_queue.empty()) return;
    m_open = true;
    if (m_presenter) m_presenter->showAlert(m_queue.front().view);
}

}  // namespace engine::services
