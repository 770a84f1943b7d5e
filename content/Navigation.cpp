#include "content/Navigation.h"

#include "platform/window/ControlEvent.h"

namespace content {

std::string clipPath(const std::string& programFolder, const std::string& soundName)
{
    return programFolder + "/music/" + soundName + ".mp3";
}

void loadClip(shell::WindowContext& x, const std::string& soundName)
{
    const std::string path = clipPath(x.io.programFolder, soundName);
    x.io.wmp->setFileName(path);
    // Why it cannot be played is in the player's own log line.
    if (!x.io.wmp->problem().empty() && x.io.messages)
        x.io.messages->tell("无法播放原音", "原音文件不存在或无法播放：\n" + path);
}

void Navigation::reach(int n)
{
    platform::ListView& list = *m_x.c.ListView1;
    list.select(n);
    m_x.c.indexlabel->setText(shell::decimal(list.selectedRow()));
}

bool Navigation::reachFirstRow()
{
    if (m_x.c.ListView1->rowCount() == 0 || !m_x.c.indexlabel->text().empty())
        return false;
    reach(1);
    return true;
}

void Navigation::step(int delta)
{
    platform::ListView& list = *m_x.c.ListView1;
    if (list.rowCount() == 0)
        return;
    // Before any row was reached the list shows row 1 (the list was just filled), so the
    // steps count from there: the first step forward reaches row 2.
    const std::string& recorded = m_x.c.indexlabel->text();
    const long from = recorded.empty() ? 1 : shell::wholeNumber(recorded);
    // There is no wrap-around: past either end nothing moves.
    const long target = from + delta;
    if (target >= 1 && target <= list.rowCount())
        reach(static_cast<int>(target));
}

void Navigation::listClick()
{
    platform::ListView& list = *m_x.c.ListView1;
    const int row = list.selectedRow();
    if (row < 1)
        return;
    m_x.c.indexlabel->setText(shell::decimal(row));
    m_x.c.soundlabel->setText(list.cell(row, 2));
    m_x.r.xiantext();
}

void Navigation::listKeyUp(int keyCode)
{
    if (m_x.s.studyMode != 2 && m_x.s.studyMode != 3)
        return;
    // Every key that moves the list's selection by itself refreshes the panes.
    using namespace platform::keys;
    for (int moving : {kUp, kDown, kPageUp, kPageDown, kHome, kEnd})
        if (keyCode == moving) {
            listClick();
            return;
        }
}

void Navigation::listDblClick()
{
    platform::ListView& list = *m_x.c.ListView1;
    const int row = list.selectedRow();
    if (row < 1)
        return;
    listClick();
    if (m_x.s.studyMode != 2 && m_x.s.studyMode != 3)
        return;
    m_x.c.soundlabel->setText(list.cell(row, 2));
    // A new cycle: its passes are counted from the first.
    m_x.s.repeatDone = 1;
    m_x.r.startClip();
}

} // namespace content
