// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/audio/SdlItemPlayer.h"

#include <algorithm>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include "platform/audio/SdlMixer.h"
#include "platform/audio/StretchedClip.h"
#include "platform/audio/StretchedStream.h"
#include "platform/log/ActionLog.h"

namespace platform {

// Owns one loaded Mix_Music and frees it when destroyed; copying is deleted so the same music is
// never freed twice.
struct SdlItemPlayer::Clip {
    explicit Clip(Mix_Music* m)
        : music(m)
    {
    }
    ~Clip() { Mix_FreeMusic(music); }
    Clip(const Clip&) = delete;
    Clip& operator=(const Clip&) = delete;
    Mix_Music* music;
};

SdlItemPlayer::SdlItemPlayer(std::shared_ptr<SdlMixer> mixer, ClipStretcher::Settings stretch)
    : m_mixer(std::move(mixer))
    , m_stretchSettings(stretch)
{
    // Runs on the audio thread at a natural end, or inside Mix_HaltMusic: only posts.
    m_mixer->setMusicFinished(this, [this] { postEnd(); });
    // The output may rest only while nothing plays or is held; the loaded music is let go
    // then and loaded again at the next play.
    m_mixer->addUser(this,
        SdlMixer::User { [this] { return m_state != kStopped; },
            [this] {
                if (m_state == kStopped)
                    m_clip.reset();
            },
            {} });
}

SdlItemPlayer::~SdlItemPlayer()
{
    m_mixer->removeUser(this);
    m_mixer->clearMusicFinished(this);
    stopMusic();
    m_clip.reset();
}

void SdlItemPlayer::setFileName(const std::string& path)
{
    // The music is halted while still loaded, so Mix_HaltMusic acts on it and the generation rises
    // before the old clip goes.
    stopMusic();
    m_clip.reset();
    m_state = kStopped;
    m_path = path;
    m_duration = 0;
    m_problem.clear();
    m_playTenths = 10;
    loadMusic();
    actionlog::write("player.load", pathForLog());
}

bool SdlItemPlayer::loadMusic()
{
    // wake reopens a rested output first; false means there is no output, so the clip counts as
    // unplayable with duration 0.
    if (!m_mixer->wake()) {
        m_problem = "no audio output";
        m_duration = 0;
        return false;
    }
    Mix_Music* music = Mix_LoadMUS(m_path.c_str());
    if (!music) {
        m_problem = Mix_GetError();
        m_duration = 0;
        return false;
    }
    m_clip = std::make_unique<Clip>(music);
    const double seconds = Mix_MusicDuration(music);
    // Mix_MusicDuration gives a negative value when the length cannot be told; that is kept as 0,
    // which duration() then reports.
    m_duration = seconds > 0 ? seconds : 0;
    return true;
}

void SdlItemPlayer::play()
{
    if (m_state == kPlaying) {
        actionlog::write("player.play", playLine());
        return;
    }
    if (m_state == kHeld) {
        actionlog::write("player.play", playLine());
        // A clip that cannot be played is only held while its end is on its way.
        if (m_stream)
            m_stream->setHeld(false);
        else if (m_clip)
            Mix_ResumeMusic();
        m_state = kPlaying;
        return;
    }
    // From stopped the play count and speed are read now; m_playTenths goes back to 10 so a failed
    // stretch logs and times a play at 1.0.
    m_state = kPlaying;
    m_playTenths = 10;
    // Reloads only music let go while the output rested: a path with a known problem is not
    // retried, and its play ends at once below.
    if (!m_clip && m_problem.empty() && !m_path.empty())
        loadMusic(); // let go while the output rested
    // When the stretch fails, control falls through and the same clip plays on SDL_mixer's music
    // at 1.0.
    if (m_clip && m_speedTenths != 10 && startStretched())
        return;
    actionlog::write("player.play", playLine());
    // Play count 0 (endless) becomes SDL_mixer's -1.
    const int loops = m_playCount > 0 ? m_playCount : -1;
    // No clip, no output or a failed start all become an end posted to the queue, so the
    // notification arrives after play has returned.
    if (!m_clip || !m_mixer->wake() || Mix_PlayMusic(m_clip->music, loops) != 0)
        postEnd(); // an immediate end, reported like a natural one
}

bool SdlItemPlayer::startStretched()
{
    auto clip = stretcher().acquire(m_path, m_speedTenths);
    if (!clip) {
        actionlog::write("player.stretch", m_path + ": failed: " + clip.error().message);
        return false;
    }
    auto stream = std::make_unique<StretchedStream>(
        std::move(clip).value(), m_mixer->frequency(), m_mixer->channels(), m_playCount, [this] { postEnd(); });
    if (!stream->isValid()) {
        actionlog::write("player.stretch", m_path + ": failed: no conversion to the output's format: " + SDL_GetError());
        return false;
    }
    m_stream = std::move(stream);
    // Set before the play line is written, so the log shows the speed, e.g. 8 tenths as "(speed
    // 0.8)".
    m_playTenths = m_speedTenths;
    actionlog::write("player.play", playLine());
    m_mixer->setMusicFeed(&StretchedStream::feed, m_stream.get());
    return true;
}

void SdlItemPlayer::hold()
{
    actionlog::write("player.hold", m_path);
    if (m_state != kPlaying)
        return;
    // A clip that cannot be played has neither stream nor music here; it is only marked held while
    // its end is already queued.
    if (m_stream)
        m_stream->setHeld(true);
    else if (m_clip)
        Mix_PauseMusic();
    m_state = kHeld;
}

void SdlItemPlayer::halt()
{
    actionlog::write("player.halt", m_path);
    stopMusic();
    m_state = kStopped;
}

double SdlItemPlayer::currentPosition() const
{
    if (m_state == kStopped)
        return 0;
    if (m_stream)
        return std::min(m_stream->positionSeconds(), m_stream->clip().seconds());
    if (!m_clip)
        return 0;
    // A negative position from SDL_mixer reads as 0, and the position is capped at the known
    // length.
    double seconds = Mix_GetMusicPosition(m_clip->music);
    if (seconds < 0)
        return 0;
    if (m_duration > 0 && seconds > m_duration)
        seconds = m_duration;
    return seconds;
}

double SdlItemPlayer::duration() const
{
    if (m_state != kStopped && m_stream)
        return m_stream->clip().seconds();
    if (m_duration <= 0)
        return 0;
    // Example: a 2 s clip stopped at speed 5 tenths reads 2 * 10 / 5 = 4 s; after a failed stretch
    // m_playTenths is 10 and it reads 2 s.
    const int tenths = m_state == kStopped ? plannedSpeedTenths() : m_playTenths;
    return m_duration * 10 / tenths;
}

int SdlItemPlayer::plannedSpeedTenths() const
{
    // Asks only a stretcher that already exists, so reading the duration never starts a worker; a
    // stretch known to fail will play at 1.0.
    if (m_speedTenths == 10 || (m_stretcher && m_stretcher->isKnownFailure(m_path, m_speedTenths)))
        return 10;
    return m_speedTenths;
}

void SdlItemPlayer::setSpeed(double speed)
{
    const int tenths = speedTenths(speed);
    if (tenths == m_speedTenths)
        return;
    m_speedTenths = tenths;
    // The last hint is stretched again for the new speed; at 1.0 there is nothing to stretch.
    if (tenths != 10 && !m_hint.empty())
        stretcher().prepare(m_hint, tenths);
}

void SdlItemPlayer::prepare(const std::string& path)
{
    // Kept even at 1.0, so a later setSpeed can still prepare it.
    m_hint = path;
    if (m_speedTenths != 10)
        stretcher().prepare(path, m_speedTenths);
}

bool SdlItemPlayer::isPrepared(const std::string& path) const
{
    return m_speedTenths == 10 || (m_stretcher && m_stretcher->isPrepared(path, m_speedTenths));
}

ClipStretcher& SdlItemPlayer::stretcher()
{
    if (!m_stretcher)
        m_stretcher = std::make_unique<ClipStretcher>(m_stretchSettings);
    return *m_stretcher;
}

void SdlItemPlayer::stopMusic()
{
    // The stream goes first: removing the feed waits for a feed under way, whose end is then
    // posted under the old generation.
    releaseStream();
    if (m_clip && m_mixer->isOpen())
        Mix_HaltMusic(); // fires the finished hook here, under the old generation
    // Raised only after the music has stopped, so ends posted by this halt or racing it carry the
    // old value and deliverEnd drops them.
    ++m_generation;
}

void SdlItemPlayer::releaseStream()
{
    if (!m_stream)
        return;
    m_mixer->setMusicFeed(nullptr, nullptr); // waits for a feed under way: it may post an end, under the old generation
    m_stream.reset();
}

void SdlItemPlayer::postEnd()
{
    // Read atomically because postEnd also runs on the audio thread.
    const std::uint64_t generation = m_generation.load();
    m_queue.post([this, generation] { deliverEnd(generation); });
}

void SdlItemPlayer::deliverEnd(std::uint64_t generation)
{
    if (generation != m_generation.load() || m_state == kStopped)
        return; // halted (or loaded anew) since this end was posted
    // The feed is removed before the state reads stopped, so a handler that starts a new play
    // finds no stream left.
    releaseStream();
    const int oldState = m_state;
    m_state = kStopped;
    actionlog::write("player.end", m_path);
    notifyPlayStateChange(oldState, kStopped);
}

std::string SdlItemPlayer::pathForLog() const
{
    return m_problem.empty() ? m_path : m_path + " (cannot be played: " + m_problem + ")";
}

std::string SdlItemPlayer::playLine() const
{
    if (m_playTenths == 10)
        return pathForLog();
    return pathForLog() + " (speed " + std::to_string(m_playTenths / 10) + "." + std::to_string(m_playTenths % 10) + ")";
}

} // namespace platform
