// SPDX-License-Identifier: GPL-3.0-or-later
#include "content/Navigation.h"

#include "content/TextPanes.h"
#include "platform/window/ControlEvent.h"
#include "platform/window/ListView.h"
#include "window/Numbers.h"
#include "window/StudyNames.h"

namespace content {

void Navigation::reach(int n)
{
    m_c.list->select(n);
    m_c.indexlabel->setText(window::decimal(m_c.list->selectedRow()));
}

bool Navigation::reachFirstRow()
{
    if (m_c.list->rowCount() == 0 || !m_c.indexlabel->text().empty())
        return false;
    reach(1);
    return true;
}

void Navigation::step(int delta)
{
    if (m_c.list->rowCount() == 0)
        return;
    // Before any row was reached the list shows row 1 (the list was just filled), so the
    // steps count from there: the first step forward reaches row 2.
    const std::string& recorded = m_c.indexlabel->text();
    const long from = recorded.empty() ? 1 : window::wholeNumber(recorded);
    // There is no wrap-around: past either end nothing moves.
    const long target = from + delta;
    if (target >= 1 && target <= m_c.list->rowCount())
        reach(static_cast<int>(target));
}

void Navigation::listClick()
{
    const int row = m_c.list->selectedRow();
    if (row < 1)
        return;
    m_c.indexlabel->setText(window::decimal(row));
    m_c.soundlabel->setText(m_c.list->cell(row, 2));
    m_panes.xiantext();
}

void Navigation::listKeyUp(int keyCode)
{
    if (!window::isListening(m_studyMode))
        return;
    // Every key that moves the list's selection by itself refreshes the panes.
    using namespace platform::keys;
    for (int moving : { kUp, kDown, kPageUp, kPageDown, kHome, kEnd })
        if (keyCode == moving) {
            listClick();
            return;
        }
}

} // namespace content
