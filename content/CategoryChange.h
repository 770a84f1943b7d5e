// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <functional>
#include <string>

#include "window/Hosted.h"

namespace platform {
class ListView;
class TimerControl;
} // namespace platform

namespace window {
class EffectSounds;
}

namespace content {

class LessonPart;
class TextPanes;

// Choosing the lesson part with the six option buttons (three per screen). The window hears
// the buttons' focus notification: it ends whatever was playing, rebuilds the list for the
// chosen part, shows row 1 and shows the pronunciation frames exactly for the words.
class CategoryChange {
public:
    struct Controls {
        std::array<window::RadioButton, 6> ddanxuan; // 0..2 main view, 3..5 follow-read screen
        window::Button startRun, stopRun; // jibenbtn 0 and 3
        std::array<window::Control, 4> selmag {}; // the browse selector (1 and 3 are clickable)
        window::Control fayinframe = nullptr, fayinframe1 = nullptr, fayinlabel = nullptr;
        window::CheckBox fycheck1;
        window::Control kechenglabel = nullptr, indexlabel = nullptr;
        platform::ListView* list = nullptr;
        platform::TimerControl* Timer1 = nullptr; // the pause timer
    };
    struct State {
        int& autoPlayState;
        int& loopIndex;
        std::string& lessonId;
        int& autoItemIndex;
    };
    // HALT_PLAYER ends whatever the item player is doing.
    CategoryChange(const Controls& controls, State state, window::EffectSounds& effects, LessonPart& part, TextPanes& panes,
        std::function<void()> haltPlayer)
        : m_c(controls)
        , m_s(state)
        , m_effects(effects)
        , m_part(part)
        , m_panes(panes)
        , m_haltPlayer(std::move(haltPlayer))
    {
    }

    // The focus notification of option button INDEX (0..5).
    void gotFocus(int index);

    // The part name of option button INDEX: 基本课文, 应用课文 or 单词.
    static const char* partName(int index);

private:
    Controls m_c;
    State m_s;
    window::EffectSounds& m_effects;
    LessonPart& m_part;
    TextPanes& m_panes;
    std::function<void()> m_haltPlayer;
};

} // namespace content
