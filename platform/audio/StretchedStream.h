// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

struct _SDL_AudioStream;

namespace platform {

class StretchedClip;

// One play of a stretched clip on the mixer's music stream: feed() runs on the audio thread
// for every buffer (through SdlMixer::setMusicFeed) and writes the clip's next samples,
// converted to the output's rate and channel count. It plays the clip ROUNDS times in a row
// (0: without end) and then calls the end handler, once, on the audio thread; the handler
// may only post. Where the stretch has not got far enough yet, the buffer stays silent and
// the play waits for it: the clip is heard whole, only later.
//
// Hold and resume through setHeld(); the position is the time of the clip handed to the
// output in the current round (a buffer or so ahead of what is heard, as with SDL_mixer's
// own music). Everything but feed() is for the UI thread; remove the feed from the mixer
// before destroying the stream.
class StretchedStream {
public:
    // The stream cannot convert to the output's format: check isValid().
    StretchedStream(std::shared_ptr<const StretchedClip> clip, int outputRate, int outputChannels, int rounds, std::function<void()> onEnd);
    ~StretchedStream();
    StretchedStream(const StretchedStream&) = delete;
    StretchedStream& operator=(const StretchedStream&) = delete;

    bool isValid() const { return m_converter != nullptr; }
    const StretchedClip& clip() const { return *m_clip; }
    void setHeld(bool held) { m_held = held; }
    double positionSeconds() const;

    // Mixer feed: CONTEXT is the stream.
    static void feed(void* context, std::uint8_t* out, int bytes);

private:
    void fill(std::uint8_t* out, int bytes);

    std::shared_ptr<const StretchedClip> m_clip;
    _SDL_AudioStream* m_converter;
    int m_roundsLeft; // 0: without end
    std::function<void()> m_onEnd;
    std::atomic<std::int64_t> m_handed { 0 }; // frames of the clip given to the converter this round
    std::atomic<bool> m_held { false };
    bool m_flushed = false;
    bool m_ended = false;
};

} // namespace platform
