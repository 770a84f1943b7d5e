// SPDX-License-Identifier: GPL-3.0-or-later
#include "study/Speed.h"

#include <algorithm>

#include "controls/xp/XpCheckBox.h"
#include "platform/audio/ItemPlayer.h"
#include "platform/user/PlaybackPreferences.h"
#include "platform/user/Preferences.h"

namespace study {

std::string Speed::text(int tenths)
{
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "×";
}

void Speed::load()
{
    if (m_preferences) {
        m_tenths = platform::ItemPlayer::speedTenths(platform::PlaybackPreferences::speed(*m_preferences));
        m_rising = platform::PlaybackPreferences::rising(*m_preferences);
    }
    m_wmp.setSpeed(m_tenths / 10.0);
    show();
}

void Speed::show()
{
    for (platform::Control* label : m_c.speedlabel)
        label->setText(text(m_tenths));
    for (const window::CheckBox& box : m_c.risecheck)
        box->setValue(m_rising ? 1 : 0);
}

void Speed::setTenths(int tenths)
{
    tenths = std::clamp(tenths, kSlowest, kFastest);
    if (tenths == m_tenths)
        return;
    m_tenths = tenths;
    // The next clip that starts takes it; one that sounds goes on at its speed.
    m_wmp.setSpeed(m_tenths / 10.0);
    show();
    // A setting that cannot be kept holds for the session; the preferences log why.
    if (m_preferences)
        (void)platform::PlaybackPreferences::setSpeed(*m_preferences, m_tenths / 10.0);
}

void Speed::slower()
{
    setTenths(m_tenths - 1);
}

void Speed::faster()
{
    setTenths(m_tenths + 1);
}

void Speed::normal()
{
    setTenths(kNormal);
}

void Speed::speedbtnClick(int index)
{
    if (index % 2 == 1)
        slower();
    else
        faster();
}

void Speed::risecheckClick(int index)
{
    if (index < 0 || index >= static_cast<int>(m_c.risecheck.size()))
        return;
    // The box flips itself after this click; its twins follow here.
    m_rising = m_c.risecheck[static_cast<size_t>(index)]->Value() != 1;
    for (int i = 0; i < static_cast<int>(m_c.risecheck.size()); ++i)
        if (i != index)
            m_c.risecheck[static_cast<size_t>(i)]->setValue(m_rising ? 1 : 0);
    if (m_preferences)
        (void)platform::PlaybackPreferences::setRising(*m_preferences, m_rising);
}

int Speed::tenthsForPass(int pass, int count) const
{
    if (!m_rising || count <= 1 || m_tenths >= kNormal)
        return m_tenths;
    pass = std::clamp(pass, 1, count);
    // Equal steps from the chosen speed (pass 1) to 1.0 (the last pass), to the nearest tenth.
    const int rise = kNormal - m_tenths;
    return m_tenths + (rise * (pass - 1) * 2 + (count - 1)) / (2 * (count - 1));
}

} // namespace study
