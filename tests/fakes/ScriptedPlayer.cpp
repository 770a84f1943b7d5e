// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/fakes/ScriptedPlayer.h"

namespace fakes {

// Ends the clip at once; finishClipLater() leaves the end pending until deliverPending(), the way
// an end that arrives later does.
void ScriptedPlayer::finishClip()
{
    finishClipLater();
    deliverPending();
}

void ScriptedPlayer::finishClipLater()
{
    // Only a playing or held player with a file can end; otherwise nothing happens.
    if (m_state != kStopped && !m_path.empty())
        m_pendingEnd = true;
}

void ScriptedPlayer::deliverPending()
{
    if (!m_pendingEnd)
        return;
    // The flag is cleared before notifying, so a handler that calls deliverPending() again sends
    // nothing twice.
    m_pendingEnd = false;
    const int oldState = m_state;
    m_state = kStopped;
    m_position = 0;
    notifyPlayStateChange(oldState, kStopped);
}

void ScriptedPlayer::setFileName(const std::string& path)
{
    m_calls.push_back("FileName=" + path);
    m_path = path;
    m_state = kStopped;
    m_position = 0;
    m_pendingEnd = false;
}

void ScriptedPlayer::play()
{
    // Only a start from stopped rewinds and fixes the speed; resuming from hold keeps the position
    // and the speed it started with.
    if (m_state == kStopped) {
        m_position = 0;
        m_playTenths = plannedSpeedTenths();
        // A missing file still starts, and its end is left pending.
        if (isMissing())
            m_pendingEnd = true;
    }
    // For example, 15 tenths records "Play (speed 1.5)".
    m_calls.push_back(m_playTenths == 10 ? std::string("Play") : "Play (speed " + speedText(m_playTenths) + ")");
    m_state = kPlaying;
}

void ScriptedPlayer::hold()
{
    m_calls.push_back("Hold");
    // Hold is recorded always, but it changes only a playing player.
    if (m_state == kPlaying)
        m_state = kHeld;
}

void ScriptedPlayer::halt()
{
    m_calls.push_back("Halt");
    m_state = kStopped;
    m_position = 0;
    // Halting drops a pending end, so no stop notice follows.
    m_pendingEnd = false;
}

void ScriptedPlayer::setPlayCount(int count)
{
    m_calls.push_back("PlayCount=" + std::to_string(count));
    // A negative count is recorded as given but kept as 0.
    m_playCount = count < 0 ? 0 : count;
}

double ScriptedPlayer::duration() const
{
    if (m_path.empty() || isMissing())
        return 0.0;
    auto it = m_durations.find(m_path);
    const double seconds = it == m_durations.end() ? kDefaultDuration : it->second;
    // Scaled by speed: a 3 s clip at 15 tenths lasts 3 × 10 / 15 = 2 s. Stopped uses the planned
    // speed; playing or held uses the speed fixed at play().
    return seconds * 10 / (m_state == kStopped ? plannedSpeedTenths() : m_playTenths);
}

void ScriptedPlayer::setSpeed(double speed)
{
    const int tenths = speedTenths(speed);
    // An unchanged speed is not recorded.
    if (tenths == m_speedTenths)
        return;
    m_speedTenths = tenths;
    m_calls.push_back("Speed=" + speedText(tenths));
}

int ScriptedPlayer::plannedSpeedTenths() const
{
    // Missing and unstretchable files always play at normal speed, 10 tenths.
    return isMissing() || m_unstretchable.count(m_path) > 0 ? 10 : m_speedTenths;
}

std::string ScriptedPlayer::speedText(int tenths)
{
    // 15 tenths gives "1.5", 8 gives "0.8".
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

} // namespace fakes
