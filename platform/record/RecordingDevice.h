// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/core/Result.h"
#include "platform/record/TakeSamples.h"

#include <string>

namespace platform {

// The voice recorder, driven like a wave-audio device: a few settings, then command strings.
// The take lives in memory only; the file named by setFileName is opened for its sample
// format (rate, channels, bits) and is never written.
//
// Commands (matched without regard to case) and their effects:
//   "open"   open the device on the file: its format becomes the recording format; the take
//            is empty. Fails, with a message for people, when there is no audio device or
//            microphone, when the device type is not "WaveAudio", or when the file is missing,
//            unreadable or not a WAV file. An open device is closed first.
//   "close"  close the device, discarding the take; closing a closed device is harmless.
//   "Prev"   stop recording or playing; the position goes back to the start of the take.
//   "Record" record from the microphone at the current position until "Stop" (the new
//            samples replace the take from that position on). A take is bounded in length
//            (ten minutes unless the back end says otherwise); reaching the bound stops it as
//            "Stop" would, by itself.
//   "Stop"   stop recording or playing; the length then includes the take, and the position
//            stays where recording or playing stopped.
//   "Play"   play the take from the current position to its end; at the end the position is
//            the length and the mode reads Stopped again.
// Commands on a closed device, and unknown commands, fail and change nothing. A failed
// command never leaves the device half-changed.
//
// While recording, length() and position() both read the take recorded so far; while
// playing, position() follows the play-back. Both are whole milliseconds, 0 when closed.
//
// The take can be read (take(), to be kept or compared) and replaced by a take kept earlier
// (loadTake()): "Play", "Stop", "Prev", length() and position() then work on it as on a take
// just recorded, and "Record" records over it.
class RecordingDevice {
public:
    enum class Mode { NotOpen, Stopped, Recording, Playing };

    virtual ~RecordingDevice() = default;

    virtual void setNotify(bool notify) = 0;
    virtual void setWait(bool wait) = 0;
    virtual void setShareable(bool shareable) = 0;
    virtual void setDeviceType(const std::string& type) = 0;
    virtual void setFileName(const std::string& path) = 0;

    virtual Status command(const std::string& command) = 0;

    virtual int length() const = 0; // milliseconds of take
    virtual int position() const = 0; // milliseconds from the start of the take
    virtual Mode mode() const = 0;

    // The take as 16-bit samples in the recording rate and channels (converted from the
    // recording format); no samples when closed or nothing was recorded. While recording, the
    // part recorded so far.
    virtual TakeSamples take() const = 0;
    // Stops recording or play-back and puts TAKE in place of the take, converted to the
    // recording format (rate, channels, bits); the position goes to its start and the mode is
    // Stopped. Fails, changing nothing, when the device is not open or TAKE has no samples or
    // a format that cannot be converted.
    virtual Status loadTake(const TakeSamples& take) = 0;
};

} // namespace platform
