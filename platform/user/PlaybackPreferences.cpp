// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/user/PlaybackPreferences.h"

#include <algorithm>
#include <cmath>

#include "platform/user/Preferences.h"

namespace platform {

// The speed is clamped to 0.5 to 1.5 and counted in whole steps, then divided by round(1 / 0.1) =
// 10 instead of multiplied by the step. For example, 0.83 gives 8.3, rounded to 8, and 8 / 10 is
// 0.8. A speed of 2.0 clamps to 1.5, which gives 15 steps and 1.5.
double PlaybackPreferences::onStep(double speed)
{
    // Counted in whole steps, so that 0.8 is the double nearest 0.8 and is written as "0.8".
    const double steps = std::round(std::clamp(speed, kSlowestSpeed, kFastestSpeed) / kSpeedStep);
    return steps / std::round(1 / kSpeedStep);
}

double PlaybackPreferences::speed(const Preferences& preferences)
{
    return onStep(preferences.number(kSpeedKey, kDefaultSpeed, kSlowestSpeed, kFastestSpeed));
}

Status PlaybackPreferences::setSpeed(Preferences& preferences, double speed)
{
    // A NaN passes through std::clamp and std::round unchanged, so a speed that is not finite
    // becomes the default before it is put on a step.
    return preferences.setNumber(kSpeedKey, onStep(std::isfinite(speed) ? speed : kDefaultSpeed));
}

bool PlaybackPreferences::rising(const Preferences& preferences)
{
    return preferences.flag(kRisingKey, kDefaultRising);
}

Status PlaybackPreferences::setRising(Preferences& preferences, bool rising)
{
    return preferences.setFlag(kRisingKey, rising);
}

} // namespace platform
