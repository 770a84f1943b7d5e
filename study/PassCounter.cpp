// SPDX-License-Identifier: GPL-3.0-or-later
#include "study/PassCounter.h"

#include "platform/log/ActionLog.h"

namespace study {

// Both numbers are written as they are, with no padding; for example, text(2, 5) gives "第 2/5 遍".
std::string PassCounter::text(int pass, int count)
{
    return "第 " + std::to_string(pass) + "/" + std::to_string(count) + " 遍";
}

void PassCounter::passStarts(int pass, int count, const std::string& sound)
{
    // The same text goes to the main view and the follow-read screen, so the two always agree.
    const std::string shown = text(pass, count);
    m_c.passlabel->setText(shown);
    m_c.passlabel1->setText(shown);
    platform::actionlog::write("study.pass", std::to_string(pass) + "/" + std::to_string(count) + " " + sound);
    // The callback is optional: without setOnPass, a pass is only shown and logged.
    if (m_started)
        m_started(sound);
}

// Only the labels empty; the log keeps every pass already written.
void PassCounter::clear()
{
    m_c.passlabel->setText("");
    m_c.passlabel1->setText("");
}

} // namespace study
