// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>
#include <functional>
#include <string>

namespace platform {

// The player of the items' clips: one clip loaded at a time, never shown.
//
// States (the numbers the lesson window reads): 0 stopped, 1 held (paused), 2 playing.
// - setFileName loads a clip in place of any earlier one (halting it silently); no sound.
//   Its duration is known as soon as it returns (0 for a clip that cannot be played).
//   Setting the path that is already loaded loads it again: the next play starts at the
//   beginning, whatever was held.
// - play sounds from the current position: a new clip's start, a held position, or the
//   beginning after a natural end or a halt. Play while playing changes nothing. With play
//   count 1 the clip sounds once; N sounds it N times in a row; 0 repeats it without end (the
//   design value, so callers set 1). The count is read when a play starts from the stopped
//   state.
// - hold stops the sound at the current position; the state reads 1, never stopped. Hold
//   while stopped changes nothing.
// - halt stops the sound; the state reads 0. A halt is not the end of a clip: it raises no
//   notification and cancels any end notification not yet delivered.
// - The play-state notification (old, new state) is delivered on the user-interface thread
//   after the call that caused it has returned. It is raised only when a play ends: when the
//   clip ends by itself, and when play is asked of a clip that cannot be played (missing or
//   undecodable file), which counts as an immediate end. The new state is then 0 and the old
//   one what the state read just before (2, or 1 after a hold that came too late). Until the
//   notification is delivered the state keeps reading what it read before, so a handler that
//   reads playState() sees 0 exactly when it handles the end.
// - currentPosition is 0 while stopped.
//
// Speed (0.5 to 1.5 times, in steps of 0.1; 1.0 unless set): the clip is stretched in time
// with its pitch kept, never resampled. setSpeed rounds to the nearest step and keeps the
// value in range. The speed is taken when a play starts from the stopped state; a clip that
// sounds or is held goes on at the speed it started with, and so does each repetition of
// its play count. At another speed than 1.0, times are seconds of sound as heard:
// duration() is the stretched length (2 s of clip at 0.5 lasts 4 s), currentPosition() runs
// from 0 to it, so a progress bar follows the stretched play. duration() is known as soon as
// the clip is loaded, for the speed in force: the speed set while stopped, the speed of the
// play while sounding or held. A clip that cannot be stretched plays at 1.0 (its duration
// then reads its own length from the moment that is known, at the latest when it starts);
// everything above holds for it as for any other clip.
//
// prepare(path) is a hint that PATH will likely play next at the speed in force (the
// window gives it when the selection changes): the player may stretch the clip ahead so its
// play starts at once. It returns at once, a newer hint replaces an older one, a later
// setSpeed prepares the last hint again for the new speed, and it changes nothing that the
// other calls promise.
class ItemPlayer {
public:
    enum State { kStopped = 0, kHeld = 1, kPlaying = 2 };
    static constexpr int kMinSpeedTenths = 5;
    static constexpr int kMaxSpeedTenths = 15;

    // SPEED rounded to the nearest tenth and kept in 0.5 .. 1.5, in tenths (5 .. 15); a
    // value that is not a number reads as 1.0.
    static int speedTenths(double speed)
    {
        if (std::isnan(speed))
            return 10;
        const double tenths = speed * 10 + 0.5;
        if (tenths < kMinSpeedTenths)
            return kMinSpeedTenths;
        if (tenths >= kMaxSpeedTenths)
            return kMaxSpeedTenths;
        return static_cast<int>(tenths);
    }

    virtual ~ItemPlayer() = default;

    virtual void setFileName(const std::string& path) = 0;
    virtual std::string fileName() const = 0;
    virtual void play() = 0;
    virtual void hold() = 0;
    virtual void halt() = 0;
    virtual void setPlayCount(int count) = 0; // below 0 reads as 0 (endless)
    virtual int playCount() const = 0;
    virtual double currentPosition() const = 0; // seconds into the clip
    virtual double duration() const = 0; // seconds; 0 when no playable clip is loaded
    virtual int playState() const = 0;
    virtual void setSpeed(double speed) = 0;
    virtual double speed() const = 0; // the speed the next play from stopped takes
    virtual void prepare(const std::string& path) = 0;
    // Why the clip last given to setFileName cannot be played (missing, empty, undecodable);
    // empty when it can, or when the player cannot tell.
    virtual std::string problem() const { return {}; }

    void setOnPlayStateChange(std::function<void(int oldState, int newState)> handler) { m_onChange = std::move(handler); }

protected:
    void notifyPlayStateChange(int oldState, int newState)
    {
        if (m_onChange)
            m_onChange(oldState, newState);
    }

private:
    std::function<void(int, int)> m_onChange;
};

} // namespace platform
