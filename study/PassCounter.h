// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

#include "window/Hosted.h"

namespace study {

// The pass counter of a repeat cycle: while a cycle or an automatic run sounds, both screens
// show "第 k/N 遍" for the pass that is sounding, and each pass is logged when it starts
// ("study.pass k/N SOUND"). It clears when the cycle ends or the player is halted.
class PassCounter {
public:
    struct Controls {
        window::Control passlabel = nullptr; // main view
        window::Control passlabel1 = nullptr; // follow-read screen
    };

    explicit PassCounter(const Controls& controls)
        : m_c(controls)
    {
    }

    // STARTED runs with the sound name after each pass is shown and logged.
    void setOnPass(std::function<void(const std::string& sound)> started) { m_started = std::move(started); }

    // Pass PASS of COUNT of the clip SOUND starts sounding.
    void passStarts(int pass, int count, const std::string& sound);
    // The cycle ended or was halted.
    void clear();

    // "第 k/N 遍".
    static std::string text(int pass, int count);

private:
    Controls m_c;
    std::function<void(const std::string&)> m_started;
};

} // namespace study
