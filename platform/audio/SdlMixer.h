// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class QTimer;

namespace platform {

// The process's one SDL mixer: SDL's audio subsystem and SDL_mixer's output, shared by the
// item player, the effect player and the recorder (each keeps the mixer alive while it
// exists). It owns SDL_mixer's global hooks and hands them on.
//
// Opening: SDL may not install signal handlers (SIGINT and SIGTERM keep ending the program).
// The output is 16-bit signed samples, 44.1 kHz stereo asked for, whatever rate and channel
// count the device grants. When no device can be opened at start the mixer opens on SDL's
// dummy driver instead: everything runs in real time and nothing is heard; this is said
// once, on stderr and in the action log ("audio.silent"). Only if even that fails is the
// mixer unavailable and the back ends treat every clip as unplayable.
//
// Resting: SDL's audio thread wakes for every buffer while the output is open, sounding or
// not. So once nothing has sounded for restAfter (no music playing or held, no channel
// playing, no user saying it sounds), the output closes: each user first lets go of what it
// holds of SDL_mixer (loaded music, chunks), then SDL_mixer closes on a worker thread, since
// closing drains about two buffers. The next call that must sound calls wake(), which opens
// the output again (waiting first for a close still under way). The rest check runs on the
// UI thread's event loop, once a second (or more often for a short restAfter) and only while
// the output is open: a resting program has no timer and no audio thread. Action log:
// "audio.rest" when the output closes, "audio.open" whenever it opens.
//
// Everything here is for the UI thread, apart from the hooks, which run where they say.
// SDL_mixer itself may only be called while isOpen() is true: a user calls wake() first.
//
// Mixer channels: kEffectChannel carries the effect sounds, kTakeChannel the recorder's
// play-back; both are reserved, so nothing else plays on them.
class SdlMixer {
public:
    struct Options {
        int chunkFrames = 512; // output buffer in frames: 11.6 ms at 44.1 kHz
        // Quiet time after which the output closes; zero or less keeps it open.
        std::chrono::milliseconds restAfter { 3000 };
    };
    static constexpr int kEffectChannel = 0;
    static constexpr int kTakeChannel = 1;

    // What a back end tells the mixer so that it can rest: whether it sounds or holds a
    // sound now, what it must let go of before SDL_mixer closes (called while still open), and
    // what must end before the output opens again (another SDL audio device's close still under
    // way: devices are never opened and closed beside each other).
    struct User {
        std::function<bool()> isSounding;
        std::function<void()> release;
        std::function<void()> beforeOpen;
    };
    using MusicFeed = void (*)(void* context, std::uint8_t* stream, int bytes);

    // The mixer that is alive, or a new one opened with OPTIONS (ignored while one is alive).
    static std::shared_ptr<SdlMixer> acquire(const Options& options);
    ~SdlMixer();
    SdlMixer(const SdlMixer&) = delete;
    SdlMixer& operator=(const SdlMixer&) = delete;

    // False when no output, not even the silent stand-in, could be opened at start.
    bool isAvailable() const { return m_available; }
    // The output is open now: SDL_mixer may be called.
    bool isOpen() const { return m_output == Output::Open; }
    // Opens the output if it rests and counts as sound for the rest check; false when it
    // cannot be opened (the reason is logged).
    bool wake();
    // Closes the output now if nothing sounds, as the rest check does after restAfter.
    void rest();
    // Waits for a close still under way: other SDL audio devices (the recorder's capture) may
    // not be opened or closed while it runs.
    void settle() { finishClosing(); }
    // How many times the output has opened (1 after start, +1 for each wake after a rest).
    int openings() const { return m_openings; }

    bool hasSound() const { return m_hasSound; } // a real output device, not the silent stand-in
    // The output format of the last opening (kept while the output rests).
    const std::string& driver() const { return m_driver; }
    int frequency() const { return m_frequency; }
    int channels() const { return m_channels; }
    int bytesPerSecond() const { return m_frequency * m_channels * 2; }

    void addUser(const void* owner, User user);
    void removeUser(const void* owner);

    // HOOK runs when the music ends by itself (on the audio thread) and inside every
    // Mix_HaltMusic of a sounding or held music (on the caller's thread). It must not call
    // Mix_* functions. The music has one hook: OWNER's replaces any other, and clearing
    // removes it only while OWNER still holds it. Both wait for a hook that is running.
    void setMusicFinished(const void* owner, std::function<void()> hook);
    void clearMusicFinished(const void* owner);
    // FEED fills the music's part of each buffer (on the audio thread) in place of SDL_mixer's
    // own music; null gives the music stream back to SDL_mixer. Only while open; waits for a
    // feed that is running. Resting removes the feed.
    void setMusicFeed(MusicFeed feed, void* context);
    // TAP sees every buffer leaving the mixer (interleaved samples, on the audio thread).
    void setOutputTap(std::function<void(const std::int16_t* samples, std::size_t count)> tap);

private:
    enum class Output { Open, Closing, Closed, Unavailable };

    explicit SdlMixer(const Options& options);
    bool openDevice();
    void installHooks();
    void removeHooks();
    bool anythingSounds() const;
    void checkRest();
    void finishClosing();
    static void musicFinishedThunk();
    static void postMixThunk(void* self, std::uint8_t* stream, int length);

    Options m_options;
    Output m_output = Output::Unavailable;
    bool m_available = false;
    bool m_hasSound = false;
    bool m_silentStandIn = false; // running on the dummy driver because no device opened
    int m_openings = 0;
    std::string m_driver;
    int m_frequency = 0;
    int m_channels = 0;
    std::vector<std::pair<const void*, User>> m_users;
    const void* m_musicOwner = nullptr;
    std::function<void()> m_musicFinished;
    std::function<void(const std::int16_t*, std::size_t)> m_tap;
    std::chrono::steady_clock::time_point m_lastSound;
    std::unique_ptr<QTimer> m_restCheck;
    std::thread m_closer; // closes SDL_mixer after a rest; joined before the next opening
};

} // namespace platform
