// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/EffectSounds.h"

#include "platform/audio/EffectPlayer.h"
#include "window/StudyNames.h"

namespace window {

const char* EffectSounds::fileFor(int code)
{
    // An unknown code gives nullptr, which playEffectSound treats as nothing to play.
    switch (code) {
    case effect::kClique: return "Clique.wav";
    case effect::kWrong: return "wrong.wav";
    case effect::kClick: return "click.wav";
    default: return nullptr;
    }
}

void EffectSounds::playEffectSound(int code)
{
    // The switch is read through its reference on every call, so a change takes effect at the next
    // play.
    if (!m_on || !m_player)
        return;
    if (const char* file = fileFor(code))
        m_player->play(m_folder + "/music/" + file);
}

} // namespace window
