// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/audio/SdlEffectPlayer.h"

#include <SDL2/SDL_mixer.h>

#include "platform/audio/SdlMixer.h"
#include "platform/log/ActionLog.h"

namespace platform {

SdlEffectPlayer::SdlEffectPlayer(std::shared_ptr<SdlMixer> mixer)
    : m_mixer(std::move(mixer))
{
    // The mixer's own check sees the effect channel sounding; before the output rests the
    // decoded effects go (they are in the output's format), to be decoded again when needed.
    m_mixer->addUser(this, SdlMixer::User { {}, [this] { freeChunks(); }, {} });
}

SdlEffectPlayer::~SdlEffectPlayer()
{
    m_mixer->removeUser(this);
    if (m_mixer->isOpen())
        Mix_HaltChannel(SdlMixer::kEffectChannel);
    freeChunks();
}

void SdlEffectPlayer::freeChunks()
{
    for (auto& [path, chunk] : m_chunks)
        Mix_FreeChunk(chunk);
    m_chunks.clear();
}

void SdlEffectPlayer::play(const std::string& path)
{
    std::string problem;
    if (!m_mixer->wake()) {
        problem = "no audio output";
    } else {
        Mix_HaltChannel(SdlMixer::kEffectChannel);
        if (Mix_Chunk* chunk = chunkFor(path, problem)) {
            if (Mix_PlayChannel(SdlMixer::kEffectChannel, chunk, 0) < 0)
                problem = Mix_GetError();
        }
    }
    actionlog::write("effect.play", problem.empty() ? path : path + " (cannot be played: " + problem + ")");
}

Mix_Chunk* SdlEffectPlayer::chunkFor(const std::string& path, std::string& problem)
{
    if (auto it = m_chunks.find(path); it != m_chunks.end())
        return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        problem = Mix_GetError(); // not kept: the file may be there next time
        return nullptr;
    }
    m_chunks.emplace(path, chunk);
    return chunk;
}

} // namespace platform
