// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace platform {
class EffectPlayer;
}

namespace window {

// The short effect sounds that accompany the buttons, by code (effect::kClique "Clique.wav",
// kWrong "wrong.wav", kClick "click.wav"), from the course folder's music folder. They play
// only while the window's effect switch is on; a new one cuts off the one still sounding; an
// unknown code plays nothing. Without a player nothing sounds.
class EffectSounds {
public:
    // EFFECT_SOUND_ON is the window's switch, read at each play.
    EffectSounds(const bool& effectSoundOn, platform::EffectPlayer* player, std::string programFolder)
        : m_on(effectSoundOn)
        , m_player(player)
        , m_folder(std::move(programFolder))
    {
    }
    void playEffectSound(int code);
    static const char* fileFor(int code);

private:
    const bool& m_on;
    platform::EffectPlayer* m_player;
    std::string m_folder;
};

} // namespace window
