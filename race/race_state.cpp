/*
 * Keeps the running flag and the clock's zero point. Race time is now minus startTime, so resume
 * moves startTime on by the pause: started at 1000, paused from 5000 to 8000, it becomes 4000.
 */
#include "race/race_state.h"

namespace race {

void RunningState::startCountdown(double now) {
    m_racing = false;
    startTime = now;
}

void RunningState::start(double now) {
    m_racing = true;
    startTime = now;
}

void RunningState::run() {
    m_racing = true;
}

void RunningState::stop() {
    m_racing = false;
}

void RunningState::pause(double now) {
    m_racing = false;
    pauseStart = now;
}

void RunningState::resume(double now) {
    m_racing = true;
    startTime += now - pauseStart;
}

}  // namespace race
