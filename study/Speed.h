// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>

#include "window/Hosted.h"

namespace platform {
class ItemPlayer;
class Preferences;
} // namespace platform

namespace study {

// The speed the item clips play at (0.5× to 1.5× in steps of 0.1, the pitch kept by the
// player) and the rising switch (渐快): when it is on and the chosen speed is below 1.0, the
// passes of a cycle go from the chosen speed up to 1.0 in equal steps (count 3 at 0.6: 0.6,
// 0.8, 1.0; count 1: the chosen speed). Effects and the learner's takes are not item clips and
// always sound at 1.0. Both settings are the learner's own preferences, kept between sessions.
//
// Controls: the value ("0.8×") with its slower and faster buttons in the listen-read bar and in
// the follow-read settings box, and a rising check box in the listen-read bar, the repeat-read
// bar and the follow-read settings box; all copies show the same.
class Speed {
public:
    struct Controls {
        std::array<window::Control, 2> speedlabel {}; // 0 listen-read bar, 1 follow-read box
        std::array<window::CheckBox, 3> risecheck; // 0 listen-read bar, 1 repeat-read bar, 2 follow-read box
    };

    // PREFERENCES may be null: the settings then hold for the session only.
    Speed(const Controls& controls, platform::ItemPlayer& wmp, platform::Preferences* preferences)
        : m_c(controls)
        , m_wmp(wmp)
        , m_preferences(preferences)
    {
    }

    // Takes the learner's settings and shows them (the start-up).
    void load();

    void slower();
    void faster();
    void normal(); // back to 1.0
    // Click of speedbtn(INDEX): odd indexes slower, even ones faster.
    void speedbtnClick(int index);
    // Click of risecheck(INDEX), raised before the box flips its value.
    void risecheckClick(int index);

    // The speed of pass PASS of COUNT, in tenths.
    int tenthsForPass(int pass, int count) const;
    double forPass(int pass, int count) const { return tenthsForPass(pass, count) / 10.0; }
    int tenths() const { return m_tenths; }
    bool rising() const { return m_rising; }

    // "0.8×".
    static std::string text(int tenths);

    static constexpr int kSlowest = 5; // tenths
    static constexpr int kFastest = 15; // tenths
    static constexpr int kNormal = 10; // tenths

private:
    void setTenths(int tenths);
    void show();

    Controls m_c;
    platform::ItemPlayer& m_wmp;
    platform::Preferences* m_preferences;
    int m_tenths = kNormal;
    bool m_rising = false;
};

} // namespace study
