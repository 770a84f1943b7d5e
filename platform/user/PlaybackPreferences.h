// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/core/Result.h"

namespace platform {

class Preferences;

// The learner's play-back preferences, read and written through Preferences:
//   speed   the speed clips play at, 0.5 to 1.5 in steps of 0.1 (default 1.0)
//   rising  whether the speed rises from pass to pass (on/off, default off)
// A stored speed outside the range reads as the default; one between two steps reads as the
// nearer step. Setting a speed puts it on the nearest step within the range first.
struct PlaybackPreferences {
    static constexpr const char* kSpeedKey = "speed";
    static constexpr double kSlowestSpeed = 0.5;
    static constexpr double kFastestSpeed = 1.5;
    static constexpr double kSpeedStep = 0.1;
    static constexpr double kDefaultSpeed = 1.0;
    static constexpr const char* kRisingKey = "rising";
    static constexpr bool kDefaultRising = false;

    static double speed(const Preferences& preferences);
    static Status setSpeed(Preferences& preferences, double speed);
    static bool rising(const Preferences& preferences);
    static Status setRising(Preferences& preferences, bool rising);

    // SPEED on the nearest step within the range.
    static double onStep(double speed);
};

} // namespace platform
