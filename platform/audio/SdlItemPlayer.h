// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/audio/ClipStretcher.h"
#include "platform/audio/ItemPlayer.h"
#include "platform/audio/UiThreadQueue.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class SdlMixer;
class StretchedClip;
class StretchedStream;

// The item player on SDL_mixer's music stream (MP3 and whatever else SDL_mixer decodes).
// Made and used on the UI thread; one at a time, since the mixer has one music stream.
//
// At speed 1.0 a clip plays on SDL_mixer's own music. At any other speed it is decoded with
// libsndfile and stretched with Rubber Band on the stretcher's worker (ClipStretcher), and
// a StretchedStream feeds the music stream with it: from what is ready, as soon as the first
// block is, while the rest is stretched. A hint (prepare) stretches the whole clip ahead. A
// clip that cannot be stretched plays on SDL_mixer's music at 1.0. No worker thread exists
// until a speed other than 1.0 or a hint needs one.
//
// A natural end is told from a halt by a generation count: every halt (and every load, which
// halts) raises the generation after the music has stopped (Mix_HaltMusic has returned, or
// the feed is removed), and an end posted from the audio thread under an older generation is
// dropped when it reaches the UI thread. So the hook that Mix_HaltMusic itself fires, and a
// natural end that raced a halt, are never reported.
//
// While the output rests (SdlMixer) the player holds no SDL_mixer music: the mixer lets it
// rest only while the player is stopped, the player then frees the loaded music and loads it
// again at the next play. Path, duration and problem stay as they were.
//
// Without a sound device the mixer runs on SDL's silent driver: clips still decode, keep
// their durations and positions, and end after their real length, so the study modes step
// through as they would with sound.
//
// Action log: "player.load", "player.play", "player.hold", "player.halt" for each call and
// "player.end" for each end reported, each with the clip's full path; a clip that cannot be
// played adds "(cannot be played: reason)" to its load and play lines, and a play at another
// speed than 1.0 adds "(speed 0.8)". "player.stretch PATH: failed: reason" comes before the
// play line of a clip that cannot be stretched (it then plays at 1.0).
class SdlItemPlayer : public ItemPlayer {
public:
    SdlItemPlayer(std::shared_ptr<SdlMixer> mixer, ClipStretcher::Settings stretch = {});
    ~SdlItemPlayer() override;
    SdlItemPlayer(const SdlItemPlayer&) = delete;
    SdlItemPlayer& operator=(const SdlItemPlayer&) = delete;

    void setFileName(const std::string& path) override;
    std::string fileName() const override { return m_path; }
    std::string problem() const override { return m_problem; }
    void play() override;
    void hold() override;
    void halt() override;
    void setPlayCount(int count) override { m_playCount = count < 0 ? 0 : count; }
    int playCount() const override { return m_playCount; }
    double currentPosition() const override;
    double duration() const override;
    int playState() const override { return m_state; }
    void setSpeed(double speed) override;
    double speed() const override { return m_speedTenths / 10.0; }
    void prepare(const std::string& path) override;

    // PATH is stretched ahead, completely, for the speed in force (1.0: nothing to do).
    bool isPrepared(const std::string& path) const;
    // The speed of the play sounding or held, or of the last one (tenths).
    int playingSpeedTenths() const { return m_playTenths; }

private:
    struct Clip;
    bool loadMusic();
    bool startStretched();
    void stopMusic();
    void releaseStream();
    void postEnd();
    void deliverEnd(std::uint64_t generation);
    int plannedSpeedTenths() const;
    ClipStretcher& stretcher();
    std::string pathForLog() const;
    std::string playLine() const;

    std::shared_ptr<SdlMixer> m_mixer;
    const ClipStretcher::Settings m_stretchSettings;
    std::unique_ptr<ClipStretcher> m_stretcher; // made when first needed
    std::unique_ptr<Clip> m_clip; // null when the loaded path cannot be played, or while resting
    std::unique_ptr<StretchedStream> m_stream; // the stretched play sounding or held
    std::string m_path;
    std::string m_problem; // why the loaded path cannot be played
    std::string m_hint; // the last path given to prepare
    double m_duration = 0; // seconds at 1.0
    int m_state = kStopped;
    int m_playCount = 0;
    int m_speedTenths = 10;
    int m_playTenths = 10;
    std::atomic<std::uint64_t> m_generation { 0 };
    UiThreadQueue m_queue; // last: destroyed first, dropping ends not yet delivered
};

} // namespace platform
