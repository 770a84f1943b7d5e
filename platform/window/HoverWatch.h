// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/time/Timer.h"

#include <functional>
#include <memory>

namespace platform {

class HostedControl;

// Tells a self-drawn control when the pointer may have left it, for controls that show a hot
// look while the pointer is over them and put it away once it has gone. Where the site reports
// the pointer leaving (ControlSite::reportsPointerLeave()), the watch waits for those reports,
// and a resting pointer costs nothing. Otherwise, and while a mouse button is held (the
// window system reports no leave then), or when the pointer is not over the control's window
// as the watch starts, or when a report comes while the control still counts the pointer as
// inside, it polls on a timer of the control's own period.
//
// Either way the control's CHECK runs when the pointer may have gone: on each tick while
// polling, on each report while waiting. The check ends the watch (stop()) once it finds the
// pointer gone. The timer comes from the control's site the first time the watch polls.
class HoverWatch {
public:
    HoverWatch(HostedControl& control, int periodMs, std::function<void()> check);
    ~HoverWatch();
    HoverWatch(const HoverWatch&) = delete;
    HoverWatch& operator=(const HoverWatch&) = delete;

    // Starts watching; BUTTON_HELD: the move that starts it has a mouse button down.
    void start(bool buttonHeld);
    void stop();
    bool isRunning() const { return m_running; }

    // The control's pointerLeft(): the site reports that the pointer left its window.
    void pointerLeft();
    // A mouse button went down, or came up, over the control.
    void buttonDown();
    void buttonUp();

    // The polling timer; null until the watch first polls.
    const Timer* timer() const { return m_timer.get(); }

private:
    bool canWait() const;
    void poll();
    void wait();

    HostedControl& m_control;
    int m_periodMs;
    std::function<void()> m_check;
    std::unique_ptr<Timer> m_timer;
    bool m_running = false;
    bool m_waiting = false; // for the site's report, with the timer stopped
};

} // namespace platform
