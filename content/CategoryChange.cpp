// SPDX-License-Identifier: GPL-3.0-or-later
#include "content/CategoryChange.h"

#include "content/LessonPart.h"
#include "content/TextPanes.h"
#include "controls/button/ButtonEx.h"
#include "controls/xp/XpCheckBox.h"
#include "controls/xp/XpRadioButton.h"
#include "platform/window/ListView.h"
#include "platform/window/TimerControl.h"
#include "window/EffectSounds.h"
#include "window/StudyNames.h"

namespace content {

const char* CategoryChange::partName(int index)
{
    // Both screens share part names through index % 3. Buttons 0 and 3 give 基本课文, 1 and 4 give
    // 应用课文, and 2 and 5 give 单词.
    switch (index % 3) {
    case 0: return "基本课文";
    case 1: return "应用课文";
    default: return "单词";
    }
}

void CategoryChange::gotFocus(int index)
{
    auto& c = m_c;
    // Indices outside 0..5 return before any sound is played or anything is stopped.
    if (index < 0 || index > 5)
        return;
    m_effects.playEffectSound(window::effect::kClique);
    c.startRun.setVisible(true);
    c.stopRun.setVisible(false);
    c.fayinframe->setVisible(false);
    c.fayinframe1->setVisible(false);
    c.fycheck1->setEnabled(false);
    c.fayinlabel->setVisible(false);

    // The pause timer, the auto-play state and the item player are all stopped before the list is
    // rebuilt.
    c.Timer1->setInterval(0);
    m_s.autoPlayState = window::autoplay::kStopped;
    m_haltPlayer();
    // Ending a run makes the browse selector usable again, as the run's own stop button does.
    c.selmag[1]->setEnabled(true);
    c.selmag[3]->setEnabled(true);

    // The loop uses the shared loopIndex, which is left at 6. All six buttons are cleared before
    // one is set.
    for (m_s.loopIndex = 0; m_s.loopIndex <= 5; ++m_s.loopIndex)
        c.ddanxuan[static_cast<size_t>(m_s.loopIndex)]->setValue(false);

    // The twin is the same part's button on the other screen. Index 1 gives 4 and index 5 gives 2.
    // Only the twin is set true here.
    const int twin = index < 3 ? index + 3 : index - 3;
    // Example: a label reading "第3课" with index 4 gives "第3课应用课文".
    m_s.lessonId = c.kechenglabel->text() + partName(index);
    c.ddanxuan[static_cast<size_t>(twin)]->setValue(true);
    if (index % 3 == 2) {
        c.fayinframe->setVisible(true);
        c.fayinframe1->setVisible(true);
        c.fycheck1->setEnabled(true);
        // Only the follow-read screen's words button makes fayinlabel follow the fycheck1 switch.
        if (index == 5)
            c.fayinlabel->setVisible(c.fycheck1->Value() == 1);
    }

    m_part.load(m_s.lessonId, true, true);

    // Row 1 is selected with indexlabel emptied. Navigation then counts from row 1, so its first
    // step forward reaches row 2.
    m_s.autoItemIndex = 1;
    c.indexlabel->setText("");
    c.list->select(m_s.autoItemIndex);
    m_panes.xiantext();
}

} // namespace content
