// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

#include "platform/window/ListView.h"
#include "platform/window/TimerControl.h"
#include "window/Hosted.h"

namespace controls {
class ContourView;
}

namespace shell {

using window::Button;
using window::CheckBox;
using window::Control;
using window::Hosted;
using window::ProgressBar;
using window::RadioButton;

// Every control of the lesson window the logic addresses, by its name; arrays are indexed by
// the control's own index (members an array lacks stay empty). Bound once from the form; the
// window hands each part only the controls it works with.
struct WindowControls {
    // Main view.
    Control mainmag = nullptr;
    std::array<Control, 2> kechengminglabel {};
    std::array<RadioButton, 6> ddanxuan {};
    CheckBox richeck, hancheck, fycheck;
    Control Picture2 = nullptr;
    platform::ListView* ListView1 = nullptr;
    std::array<Button, 6> xuanxiang {}; // 1..5
    std::array<Control, 6> xuanxiang1 {}; // 1..5
    std::array<Control, 2> controlframe {};
    Control riyumag = nullptr, hanyumag = nullptr;
    std::array<Control, 2> zhengwentext {};
    Control fayinframe = nullptr, fayinframe1 = nullptr, recordframe = nullptr, genduframe = nullptr;
    std::array<Button, 2> Minimize {}, exit {}, helpbtn {};
    Button backbtn, backbtn1;

    // Listen-read and repeat-read bars.
    std::array<Control, 2> Image1 {};
    std::array<Button, 11> jibenbtn {}; // 0, 1, 2, 3, 4, 7, 8, 10
    std::array<Control, 4> Label1 {};
    Control cishutext = nullptr, miaotext = nullptr;
    std::array<Button, 3> cishubtn {}, miaoshubtn {}; // 1 plus, 2 minus

    // Pronunciation frames and recording panel.
    std::array<Control, 2> fayinmag {};
    std::array<Control, 6> fayintext {};
    Control recordmag = nullptr;
    ProgressBar playbar, recordbar;
    Control playlabel = nullptr, recordlabel = nullptr, lenlabel = nullptr;
    Button startrec, stoprec, playrec;

    // Follow-read screen.
    Control gendumag = nullptr;
    CheckBox riyucheck, cncheck, fycheck1;
    Control jplabel = nullptr, fayinlabel = nullptr, cnlabel = nullptr;
    Button soundbtn, previewbtn, nextbtn;
    Control cishulabel = nullptr, miaoshulabel = nullptr;
    std::array<Control, 4> selmag {};
    Control jptext = nullptr, cntext = nullptr, listlabel = nullptr, listclabel = nullptr;

    // Speed: the value and its slower/faster buttons (1, 2 listen-read bar; 3, 4 follow-read
    // screen), the rising switches (0 listen-read bar, 1 repeat-read bar, 2 follow-read screen).
    std::array<Control, 2> speedlabel {};
    std::array<Button, 5> speedbtn {};
    std::array<CheckBox, 3> risecheck {};

    // The take beside the model: the comparison, the model-then-take button, similarity and
    // practice counts (repeat-read panel), practice counts (follow-read screen).
    Hosted<controls::ContourView> cmpview;
    Button cmpbtn, takesbtn;
    Control cmplabel = nullptr, historylabel1 = nullptr;

    // Pass counters: main view, follow-read screen.
    Control passlabel = nullptr, passlabel1 = nullptr;

    // The window of the current item's kept takes (a form of its own).
    struct Takes {
        platform::ListView* takelist = nullptr;
        Hosted<controls::ContourView> takeview;
        Control takesmag = nullptr, takeitem = nullptr, takesim = nullptr;
        Button takeplay, takecmp, takedel, takeclose, takeexit;
    } takes;

    // Storage labels and timers.
    Control indexlabel = nullptr, soundlabel = nullptr, kechenglabel = nullptr, keyilabel = nullptr, tbktlabel = nullptr, sslabel = nullptr;
    platform::TimerControl* Timer1 = nullptr;
    platform::TimerControl* recordcount = nullptr;
};

} // namespace shell
