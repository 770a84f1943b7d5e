// SPDX-License-Identifier: GPL-3.0-or-later
#include "content/TextPanes.h"

#include "controls/xp/XpCheckBox.h"
#include "platform/window/ListView.h"
#include "window/Numbers.h"

namespace content {
namespace {

// Shows the controls when the box is being checked (its value before the click was not 1).
void applySwitch(const window::CheckBox& box, std::initializer_list<platform::Control*> controls)
{
    // Click comes before the flip. A box at 0 is being checked, so its controls show. A box at 1
    // is being cleared, so they hide.
    const bool show = box->Value() != 1;
    for (platform::Control* c : controls)
        c->setVisible(show);
}

} // namespace

void TextPanes::xiantext()
{
    auto& c = m_c;
    platform::ListView& list = *c.list;
    const int row = list.selectedRow();
    const bool hasRow = row >= 1;
    // fy gets brackets only when a row is selected, so an empty part leaves the pronunciation
    // panes empty rather than showing "[]".
    const std::string jp = list.cell(row, 0);
    const std::string cn = list.cell(row, 1);
    const std::string fy = hasRow ? "[" + list.cell(row, 3) + "]" : std::string();

    c.zhengwentext[0]->setText(jp);
    c.zhengwentext[1]->setText(cn);
    // The follow-read texts are copied from the main panes, and the labels from those texts. Both
    // screens end up with the same strings.
    c.jptext->setText(c.zhengwentext[0]->text());
    c.cntext->setText(c.zhengwentext[1]->text());
    // listlabel shows the selected row number and listclabel the row count. With no row both
    // follow whatever selectedRow and rowCount return.
    c.listlabel->setText(window::decimal(row));
    c.listclabel->setText(window::decimal(list.rowCount()));
    c.jplabel->setText(c.jptext->text());
    c.cnlabel->setText(c.cntext->text());
    // Frames 0, 1 and 2 belong to one screen and 3, 4 and 5 to the other. Each trio holds
    // Japanese, bracketed pronunciation and Chinese.
    c.fayintext[0]->setText(jp);
    c.fayintext[3]->setText(jp);
    c.fayintext[2]->setText(cn);
    c.fayintext[5]->setText(cn);
    c.fayintext[1]->setText(fy);
    c.fayintext[4]->setText(fy);
    c.fayinlabel->setText(fy);
    // The callback runs last, so it sees every pane already holding the new row.
    if (m_shown)
        m_shown();
}

void TextPanes::richeckClick()
{
    applySwitch(m_c.richeck, { m_c.zhengwentext[0], m_c.fayintext[0] });
}

void TextPanes::hancheckClick()
{
    applySwitch(m_c.hancheck, { m_c.zhengwentext[1], m_c.fayintext[2] });
}

void TextPanes::fycheckClick()
{
    applySwitch(m_c.fycheck, { m_c.fayintext[1] });
}

void TextPanes::riyucheckClick()
{
    applySwitch(m_c.riyucheck, { m_c.jplabel, m_c.jptext, m_c.fayintext[3] });
    // Only the two follow-read language switches refresh the panes after showing or hiding. The
    // other switches change visibility only.
    xiantext();
}

void TextPanes::cncheckClick()
{
    applySwitch(m_c.cncheck, { m_c.cntext, m_c.cnlabel, m_c.fayintext[5] });
    xiantext();
}

void TextPanes::fycheck1Click()
{
    applySwitch(m_c.fycheck1, { m_c.fayintext[4], m_c.fayinlabel });
}

} // namespace content
