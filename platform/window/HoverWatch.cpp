// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/HoverWatch.h"

#include "platform/window/ControlSite.h"
#include "platform/window/HostedControl.h"

namespace platform {

HoverWatch::HoverWatch(HostedControl& control, int periodMs, std::function<void()> check)
    : m_control(control)
    , m_periodMs(periodMs)
    , m_check(std::move(check))
{
}

HoverWatch::~HoverWatch() = default;

void HoverWatch::start(bool buttonHeld)
{
    m_running = true;
    if (!buttonHeld && canWait())
        wait();
    else
        poll();
}

void HoverWatch::stop()
{
    m_running = false;
    m_waiting = false;
    if (m_timer)
        m_timer->setInterval(0);
}

void HoverWatch::pointerLeft()
{
    if (!m_running)
        return;
    m_check();
    // Still watching: the control counts the pointer as inside (on its very edge, say) or
    // the report came early; no further report will come, so poll until it has gone.
    if (m_running && m_waiting)
        poll();
}

void HoverWatch::buttonDown()
{
    if (m_running && m_waiting)
        poll();
}

void HoverWatch::buttonUp()
{
    if (m_running && !m_waiting && canWait())
        wait();
}

bool HoverWatch::canWait() const
{
    const ControlSite* site = m_control.site();
    return site && site->reportsPointerLeave() && site->isUnderPointer();
}

void HoverWatch::poll()
{
    m_waiting = false;
    if (!m_timer && m_control.site()) {
        m_timer = m_control.site()->createTimer();
        m_timer->setOnTick([this] { m_check(); });
    }
    if (m_timer)
        m_timer->setInterval(m_periodMs);
}

void HoverWatch::wait()
{
    m_waiting = true;
    if (m_timer)
        m_timer->setInterval(0);
}

} // namespace platform
