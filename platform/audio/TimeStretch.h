// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/core/Result.h"

#include <cstdint>

namespace platform {

class SoundFileReader;
class StretchedClip;

// Rubber Band's two engines: Finer is its newer one (better on speech, about three times
// the work), Faster its older one.
enum class StretchEngine { Finer, Faster };

// Frames a clip of FRAMES frames lasts at SPEED (in tenths): its length times 10 / SPEED,
// rounded.
std::int64_t stretchedFrames(std::int64_t frames, int speedTenths);

// Stretches the whole of INPUT in time to SPEED (in tenths of the normal speed) with its
// pitch kept, into OUT (made for INPUT's rate and channels and stretchedFrames()), from the
// start: OUT's frames become ready as they are made, in blocks of about 23 ms of input, so a
// reader can begin at once. Runs in Rubber Band's real-time mode on the calling thread; stops
// early, leaving OUT incomplete, once OUT is cancelled. On success OUT is complete (its end
// padded or cut to its exact length); an error (a read error, no memory) leaves OUT
// incomplete for the caller to end.
Status timeStretch(SoundFileReader& input, int speedTenths, StretchEngine engine, StretchedClip& out);

} // namespace platform
