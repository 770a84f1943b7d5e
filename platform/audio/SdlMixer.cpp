// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/audio/SdlMixer.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <system_error>

#include <QCoreApplication>
#include <QTimer>
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include "platform/log/ActionLog.h"

namespace platform {
namespace {

// Written on the UI thread while no hook is installed; read by the hooks.
SdlMixer* s_live = nullptr;

// A weak reference: the mixer dies with its last owner, and the next acquire builds and opens a
// new one.
std::weak_ptr<SdlMixer>& liveMixer()
{
    static std::weak_ptr<SdlMixer> mixer;
    return mixer;
}

constexpr int kWantedFrequency = 44100;
constexpr int kWantedChannels = 2;
// Eight mixing channels; openDevice reserves the first two, so SDL_mixer's automatic channel
// choice never takes them.
constexpr int kMixChannels = 8;

using Clock = std::chrono::steady_clock;

// Truncates to whole milliseconds for the "audio.rest" log line.
std::string milliseconds(Clock::duration d)
{
    return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(d).count()) + " ms";
}

} // namespace

std::shared_ptr<SdlMixer> SdlMixer::acquire(const Options& options)
{
    if (auto mixer = liveMixer().lock())
        return mixer;
    std::shared_ptr<SdlMixer> mixer(new SdlMixer(options));
    liveMixer() = mixer;
    return mixer;
}

SdlMixer::SdlMixer(const Options& options)
    : m_options(options)
{
    // Set before the audio subsystem starts, so SDL installs no signal handlers of its own.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    Mix_Init(MIX_INIT_MP3); // a missing decoder shows later as a clip that cannot be played
    // On a failed opening the subsystem is shut again so it can start anew on the dummy driver
    // below.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        if (openDevice())
            m_hasSound = true;
        else
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (!m_hasSound) {
        // Captured now, before the calls below replace SDL's error text.
        const std::string reason = SDL_GetError();
        // The silent stand-in: the dummy driver stays chosen for the subsystem's life.
        m_silentStandIn = true;
        // Override priority wins over an SDL_AUDIODRIVER set in the environment.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && !openDevice())
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        const std::string text = "no audio device (" + reason + "): running without sound";
        actionlog::write("audio.silent", text);
        std::fprintf(stderr, "main: %s\n", text.c_str());
    }
    // True when either driver opened; it decides whether the destructor quits the audio subsystem
    // and whether a rest check runs.
    m_available = isOpen();
    // The QTimer needs a Qt application, and a restAfter of zero or less keeps the output open, so
    // no check is made then.
    if (m_available && m_options.restAfter.count() > 0 && QCoreApplication::instance()) {
        m_restCheck = std::make_unique<QTimer>();
        // A third of restAfter, kept within 10..1000 ms: 3000 ms gives checks every 1000 ms, so
        // the output closes 3 to 4 s after the last sound.
        const auto interval = std::clamp(m_options.restAfter / 3, std::chrono::milliseconds(10), std::chrono::milliseconds(1000));
        m_restCheck->setInterval(static_cast<int>(interval.count()));
        QObject::connect(m_restCheck.get(), &QTimer::timeout, [this] { checkRest(); });
        m_restCheck->start();
    }
}

SdlMixer::~SdlMixer()
{
    m_restCheck.reset();
    // Joins a close still running on its own thread before SDL_mixer is used again.
    finishClosing();
    if (isOpen()) {
        // Hooks go before the halts, so Mix_HaltMusic fires no finished hook into a player.
        removeHooks();
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        Mix_CloseAudio();
    }
    if (m_available)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    Mix_Quit();
    // SDL as a whole is shut only when no subsystem is still in use.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0)
        SDL_Quit();
}

bool SdlMixer::openDevice()
{
    // The device may give another rate or channel count; Mix_QuerySpec then reads what was
    // obtained, and outputFrequency and outputChannels report it.
    if (Mix_OpenAudioDevice(kWantedFrequency, AUDIO_S16SYS, kWantedChannels, m_options.chunkFrames, nullptr,
            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE)
        != 0)
        return false;
    Uint16 format = 0;
    Mix_QuerySpec(&m_frequency, &format, &m_channels);
    Mix_AllocateChannels(kMixChannels);
    Mix_ReserveChannels(2); // kEffectChannel and kTakeChannel
    const char* name = SDL_GetCurrentAudioDriver();
    m_driver = name ? name : "";
    m_output = Output::Open;
    ++m_openings;
    // A fresh opening counts as a sound, so the output gets a full restAfter before it may close.
    m_lastSound = Clock::now();
    // The hooks were removed at rest, so each opening installs them again.
    installHooks();
    // The silent stand-in's first opening is told as "audio.silent" instead.
    if (!m_silentStandIn || m_openings > 1)
        actionlog::write("audio.open", m_driver + ", " + std::to_string(m_frequency) + " Hz, " + std::to_string(m_channels) + " channels");
    // Restarts the timer that rest or checkRest stopped.
    if (m_restCheck)
        m_restCheck->start();
    return true;
}

void SdlMixer::installHooks()
{
    s_live = this;
    if (m_musicFinished)
        Mix_HookMusicFinished(&SdlMixer::musicFinishedThunk);
    if (m_tap)
        Mix_SetPostMix(&SdlMixer::postMixThunk, this);
}

void SdlMixer::removeHooks()
{
    // Each takes the mixer's lock: no hook of ours runs past these lines.
    Mix_HookMusicFinished(nullptr);
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HookMusic(nullptr, nullptr);
    s_live = nullptr;
}

bool SdlMixer::wake()
{
    // Stamped even when already open, so every wake puts the next rest off.
    m_lastSound = Clock::now();
    if (isOpen())
        return true;
    if (m_output == Output::Unavailable)
        return false;
    finishClosing();
    // Each user prepares before the device opens again, e.g. the effect player's freed chunks are
    // decoded again afterwards in the new format.
    for (const auto& [owner, user] : m_users)
        if (user.beforeOpen)
            user.beforeOpen();
    if (openDevice())
        return true;
    // Callers treat false as no output: the effect sounds nothing and the clip's play ends at
    // once.
    actionlog::write("audio.silent", std::string("the output cannot be opened again (") + SDL_GetError() + "): no sound until it can");
    return false;
}

bool SdlMixer::anythingSounds() const
{
    if (Mix_PlayingMusic() || Mix_Playing(-1) > 0)
        return true;
    // Besides SDL_mixer's own channels and music, each user may say it sounds, as the item player
    // does while playing or held.
    return std::any_of(m_users.begin(), m_users.end(), [](const auto& user) { return user.second.isSounding && user.second.isSounding(); });
}

void SdlMixer::checkRest()
{
    // This runs in a Qt timer slot, so no exception is let out into the event loop.
    try {
        if (!isOpen()) {
            // The output closed by other means; openDevice restarts the timer.
            m_restCheck->stop();
            return;
        }
        if (anythingSounds())
            m_lastSound = Clock::now();
        else if (Clock::now() - m_lastSound >= m_options.restAfter)
            rest();
    } catch (const std::exception& e) {
        actionlog::write("audio.error", std::string("the rest check failed: ") + e.what());
    } catch (...) {
        actionlog::write("audio.error", "the rest check failed");
    }
}

void SdlMixer::rest()
{
    if (!isOpen() || anythingSounds())
        return;
    // Users let go of their SDL_mixer data before the hooks go and the output closes.
    for (auto& [owner, user] : m_users)
        if (user.release)
            user.release();
    removeHooks();
    if (m_restCheck)
        m_restCheck->stop();
    actionlog::write("audio.rest", "nothing sounded for " + milliseconds(Clock::now() - m_lastSound) + ": the output closes");
    // Stays Closing until finishClosing joins the closer thread.
    m_output = Output::Closing;
    try {
        // Closing drains about two buffers: the UI thread does not wait for it.
        m_closer = std::thread([] { Mix_CloseAudio(); });
    } catch (const std::system_error&) {
        // No thread could be made, so the close runs here and the UI thread waits for it.
        Mix_CloseAudio();
        m_output = Output::Closed;
    }
}

void SdlMixer::finishClosing()
{
    if (m_closer.joinable())
        m_closer.join();
    if (m_output == Output::Closing)
        m_output = Output::Closed;
}

void SdlMixer::addUser(const void* owner, User user)
{
    m_users.emplace_back(owner, std::move(user));
}

void SdlMixer::removeUser(const void* owner)
{
    // Removes every entry of OWNER, so a user added twice is removed in one call.
    m_users.erase(std::remove_if(m_users.begin(), m_users.end(), [owner](const auto& user) { return user.first == owner; }), m_users.end());
}

void SdlMixer::setMusicFinished(const void* owner, std::function<void()> hook)
{
    if (isOpen())
        Mix_HookMusicFinished(nullptr); // takes the mixer's lock: no hook runs past this line
    m_musicOwner = owner;
    m_musicFinished = std::move(hook);
    if (isOpen() && m_musicFinished)
        Mix_HookMusicFinished(&SdlMixer::musicFinishedThunk);
}

void SdlMixer::clearMusicFinished(const void* owner)
{
    // Only the owner clears the hook, so an older player being destroyed leaves a newer player's
    // hook in place.
    if (owner == m_musicOwner)
        setMusicFinished(nullptr, {});
}

void SdlMixer::setMusicFeed(MusicFeed feed, void* context)
{
    if (isOpen())
        Mix_HookMusic(feed, context);
}

void SdlMixer::setOutputTap(std::function<void(const std::int16_t*, std::size_t)> tap)
{
    if (!isOpen()) {
        // Kept while closed; installHooks sets it on the mixer at the next opening.
        m_tap = std::move(tap);
        return;
    }
    // Removed first so the audio thread never reads m_tap while it is being replaced.
    Mix_SetPostMix(nullptr, nullptr);
    m_tap = std::move(tap);
    if (m_tap)
        Mix_SetPostMix(&SdlMixer::postMixThunk, this);
}

void SdlMixer::musicFinishedThunk()
{
    // SDL's finished hook takes no context, so the mixer is reached through s_live, which
    // removeHooks sets to null.
    SdlMixer* self = s_live;
    if (!self || !self->m_musicFinished)
        return;
    try {
        self->m_musicFinished();
    } catch (...) {
        // nothing may cross SDL's audio thread
    }
}

void SdlMixer::postMixThunk(void* self, std::uint8_t* stream, int length)
{
    auto* mixer = static_cast<SdlMixer*>(self);
    if (!mixer->m_tap || length <= 0)
        return;
    try {
        // LENGTH is in bytes of 16-bit samples: a 512-frame stereo buffer is 2048 bytes, which the
        // tap receives as 1024 samples.
        mixer->m_tap(reinterpret_cast<const std::int16_t*>(stream), static_cast<std::size_t>(length) / 2);
    } catch (...) {
        // nothing may cross SDL's audio thread
    }
}

} // namespace platform
