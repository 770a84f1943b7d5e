// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/audio/SdlAudio.h"

#include "platform/audio/SdlEffectPlayer.h"
#include "platform/audio/SdlItemPlayer.h"
#include "platform/audio/SdlMixer.h"
#include "platform/record/SdlRecordingDevice.h"

namespace platform {

// Delegates to the options constructor, so every default of Options applies (512-frame buffer,
// 3000 ms rest, 120 s stretch limit).
SdlAudio::SdlAudio()
    : SdlAudio(Options {})
{
}

// SdlMixer::acquire returns the mixer that is still alive if any back end or other SdlAudio holds
// one, and then these mixer options are not applied to it.
SdlAudio::SdlAudio(const Options& options)
    : m_options(options)
    , m_mixer(SdlMixer::acquire(SdlMixer::Options { options.mixerChunkFrames, options.restAfter }))
{
}

SdlAudio::~SdlAudio()
{
    // The back ends can keep the mixer alive after this object is gone, so the tap set through it
    // is removed here rather than left running on the audio thread.
    m_mixer->setOutputTap({});
}

bool SdlAudio::hasSound() const
{
    return m_mixer->hasSound();
}

int SdlAudio::outputFrequency() const
{
    return m_mixer->frequency();
}

int SdlAudio::outputChannels() const
{
    return m_mixer->channels();
}

bool SdlAudio::isOutputOpen() const
{
    return m_mixer->isOpen();
}

int SdlAudio::outputOpenings() const
{
    return m_mixer->openings();
}

void SdlAudio::rest()
{
    m_mixer->rest();
}

std::unique_ptr<SdlItemPlayer> SdlAudio::createItemPlayer()
{
    // The stretch options travel with each player; its ClipStretcher, and so its worker thread, is
    // only made when the player first needs one.
    return std::make_unique<SdlItemPlayer>(m_mixer, ClipStretcher::Settings { m_options.stretchEngine, m_options.maxStretchSeconds });
}

std::unique_ptr<SdlEffectPlayer> SdlAudio::createEffectPlayer()
{
    return std::make_unique<SdlEffectPlayer>(m_mixer);
}

std::unique_ptr<SdlRecordingDevice> SdlAudio::createRecordingDevice()
{
    return std::make_unique<SdlRecordingDevice>(m_mixer, m_options.maxTakeMilliseconds);
}

AudioBackends SdlAudio::createBackends()
{
    return AudioBackends { createItemPlayer(), createEffectPlayer(), createRecordingDevice() };
}

void SdlAudio::setOutputTap(std::function<void(const std::int16_t*, std::size_t)> tap)
{
    m_mixer->setOutputTap(std::move(tap));
}

} // namespace platform
