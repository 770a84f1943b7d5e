#include "study/ItemAudio.h"

#include <algorithm>
#include <cmath>

#include "content/Navigation.h"
#include "controls/xp/Xp_ProgressBar.h"

namespace study {

const char* const ItemAudio::kPlayingText = "正在播放原音.........";
const char* const ItemAudio::kStoppedText = "已经停止播放原音";

long roundHalfEven(double value)
{
    if (!std::isfinite(value))
        return 0;
    return static_cast<long>(std::nearbyint(value)); // the default rounding mode is to nearest, ties to even
}

bool ItemAudio::showSelected(bool soundFirst)
{
    auto& c = m_x.c;
    platform::ListView& list = *c.ListView1;
    const int row = list.selectedRow();
    if (row < 1)
        return false;
    if (soundFirst)
        c.soundlabel->setText(list.cell(row, 2));
    c.zhengwentext[0]->setText(list.cell(row, 0));
    c.zhengwentext[1]->setText(list.cell(row, 1));
    if (!soundFirst)
        c.soundlabel->setText(list.cell(row, 2));
    return true;
}

void ItemAudio::load()
{
    // Another clip takes the player: the reference display of the one before it ends.
    halted();
    content::loadClip(m_x, m_x.c.soundlabel->text());
}

void ItemAudio::startClip()
{
    load();
    platform::ItemPlayer& wmp = *m_x.io.wmp;
    wmp.play();
    wmp.hold();
    wmp.play();
}

void ItemAudio::wmpnoplay()
{
    if (showSelected(true))
        m_x.c.ListView1->setFocus();
}

void ItemAudio::wmpplay()
{
    if (!showSelected(true))
        return;
    startClip();
    m_x.c.ListView1->setFocus();
}

void ItemAudio::wmpdiao()
{
    auto& c = m_x.c;
    if (m_x.s.autoItemIndex < 1 || m_x.s.autoItemIndex > c.ListView1->rowCount())
        return;
    m_x.s.pauseTicks = 0;
    c.Timer1->setInterval(500);
    c.ListView1->select(m_x.s.autoItemIndex);
    showSelected(false);
    load();
    m_x.io.wmp->play();
    m_x.io.wmp->hold();
}

void ItemAudio::setBarValue(double seconds)
{
    controls::Xp_ProgressBar& bar = *m_x.c.playbar;
    long v = roundHalfEven(seconds);
    // The player's position can run a little past the rounded length: never ask the bar for
    // a value it would refuse.
    if (v > bar.Max())
        v = bar.Max();
    if (v < bar.Min())
        v = bar.Min();
    bar.setValue(static_cast<std::int32_t>(v));
}

void ItemAudio::endReference()
{
    m_referenceShown = false;
    m_x.c.playlabel->setText(kStoppedText);
    if (m_x.s.progressMode != 3)
        return;
    if (m_x.c.stoprec.visible()) {
        m_x.s.progressMode = 1;
        m_x.c.recordcount->setInterval(40);
    } else {
        m_x.c.recordcount->setInterval(0);
    }
}

void ItemAudio::halted()
{
    if (m_referenceShown)
        endReference();
}

void ItemAudio::clipEnded()
{
    if (!m_referenceShown)
        return;
    controls::Xp_ProgressBar& bar = *m_x.c.playbar;
    bar.setValue(bar.Max());
    endReference();
}

void ItemAudio::referenceAudio()
{
    auto& c = m_x.c;
    if (c.ListView1->rowCount() == 0)
        return;
    m_x.r.reachFirstRow();
    wmpplay();
    controls::Xp_ProgressBar& bar = *c.playbar;
    bar.setValue(0);
    bar.setMin(0);
    const long length = roundHalfEven(m_x.io.wmp->duration());
    bar.setMax(static_cast<std::int32_t>(length < 0 ? 0 : length));
    bar.setValue(bar.Min());
    m_x.s.progressMode = 3;
    c.recordcount->setInterval(50);
    c.playlabel->setText(kPlayingText);
    m_referenceShown = true;
}

void ItemAudio::referenceTick()
{
    auto& c = m_x.c;
    if (c.playbar->Value() == c.playbar->Max()) {
        endReference();
        return;
    }
    // The position of a clip that has just ended reads 0 until its end is reported: the bar
    // of one play never moves back.
    setBarValue(std::max<double>(m_x.io.wmp->currentPosition(), c.playbar->Value()));
}

} // namespace study
