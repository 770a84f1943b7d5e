// SPDX-License-Identifier: GPL-3.0-or-later
#include "study/TakeList.h"

#include <ctime>

#include "controls/button/ButtonEx.h"
#include "controls/voice/ContourView.h"
#include "platform/log/ActionLog.h"
#include "platform/record/RecordingDevice.h"
#include "platform/window/Form.h"
#include "platform/window/ListView.h"
#include "platform/window/Notices.h"
#include "study/TakeReview.h"
#include "study/VoiceRecording.h"
#include "study/compare/VoiceComparison.h"

namespace study {

// Builds the three column texts for a take: the local date, the local time, and the length rounded
// to tenths of a second (or "已损坏" for a damaged take).
std::vector<std::string> TakeList::rowTexts(const platform::TakeFile& take)
{
    const std::time_t when = std::chrono::system_clock::to_time_t(take.made);
    std::tm local {};
    localtime_r(&when, &local);
    char date[16], time[16];
    std::strftime(date, sizeof date, "%Y-%m-%d", &local);
    std::strftime(time, sizeof time, "%H:%M:%S", &local);
    // Adding 50 before dividing by 100 rounds to the nearest hundred counts: 3349 gives 33 and
    // shows "3.3", while 3350 gives 34 and shows "3.4".
    const long tenths = static_cast<long>(take.length.count() + 50) / 100;
    const std::string length
        = take.isDamaged ? std::string("已损坏") : std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " 秒";
    return { date, time, length };
}

bool TakeList::isOpen() const
{
    return m_c.form->visible();
}

void TakeList::open()
{
    m_c.form->setVisible(true);
    // The window is made visible first because refresh returns at once while it is hidden.
    refresh();
}

void TakeList::close()
{
    m_c.form->setVisible(false);
}

void TakeList::refresh()
{
    // A hidden window does not read the store; open() refreshes it when it shows again.
    if (!isOpen())
        return;
    auto& list = *m_c.takelist;
    // The columns are added only the first time the list is filled, so later refreshes do not add
    // them again.
    if (list.columns().empty()) {
        list.addColumn("日期", 1230);
        list.addColumn("时间", 930);
        list.addColumn("长度", 780);
    }
    const int row = m_c.lessonList->selectedRow();
    // Rows count from 1, so a row below 1 means nothing is selected and the item label is emptied.
    m_c.takeitem->setText(row >= 1 ? m_c.lessonList->cell(row, 0) : std::string());
    // The rows, m_files, the comparison and the similarity are cleared together, because chosen()
    // relies on each row matching its entry in m_files.
    list.clear();
    m_files.clear();
    m_c.takeview->clear();
    m_c.takesim->setText("");
    // Without a current item or a take store, the list stays empty; a listing error also leaves it
    // empty and is told to the learner only when notices exist.
    if (const auto item = m_review.currentItem(); item && m_takes) {
        auto files = m_takes->list(*item);
        if (files)
            m_files = std::move(files).value();
        else if (m_notices)
            m_notices->tell("无法读取录音记录", "保存的录音无法列出：\n" + files.error().message);
    }
    for (const platform::TakeFile& file : m_files) {
        const auto texts = rowTexts(file);
        const int n = list.addRow(texts[0], 0);
        list.setSubItem(n, 1, texts[1]);
        list.setSubItem(n, 2, texts[2]);
    }
    if (!m_files.empty())
        list.select(1);
    showChoice();
}

const platform::TakeFile* TakeList::chosen() const
{
    const int row = m_c.takelist->selectedRow();
    // Row 1 maps to m_files[0]; no selection or a row past the end gives nullptr.
    return row >= 1 && row <= static_cast<int>(m_files.size()) ? &m_files[static_cast<size_t>(row - 1)] : nullptr;
}

void TakeList::showChoice()
{
    const platform::TakeFile* take = chosen();
    // A damaged take can still be deleted, but it cannot be played or compared.
    const bool usable = take && !take->isDamaged;
    m_c.takeplay->setEnabled(usable);
    m_c.takecmp->setEnabled(usable);
    m_c.takedel->setEnabled(take != nullptr);
}

void TakeList::takelistClick()
{
    showChoice();
    // Any comparison on show belonged to the previous choice.
    m_c.takeview->clear();
    m_c.takesim->setText("");
}

std::optional<platform::TakeSamples> TakeList::loadChosen()
{
    const platform::TakeFile* take = chosen();
    const auto item = m_review.currentItem();
    // When nothing is chosen there is no notice; the learner is told only when loading fails.
    if (!take || !item || !m_takes)
        return std::nullopt;
    auto samples = m_takes->load(*item, take->name);
    if (!samples) {
        if (m_notices)
            m_notices->tell("无法读取录音", "这次录音无法读取（文件已损坏或已被移走）：\n" + take->path);
        return std::nullopt;
    }
    return std::move(samples).value();
}

void TakeList::takeplayClick()
{
    const platform::TakeFile* take = chosen();
    auto samples = loadChosen();
    if (!take || !samples)
        return;
    // The take takes the recorder's place as if just recorded: the panel plays it back.
    if (!m_mmc.loadTake(*samples)) {
        if (m_notices)
            m_notices->tell("无法播放录音", "请先打开语音复读，再播放保存的录音：\n" + take->path);
        return;
    }
    platform::actionlog::write("take.play", take->path);
    m_recording.playrecClick();
}

void TakeList::takecmpClick()
{
    const platform::TakeFile* take = chosen();
    auto samples = loadChosen();
    if (!take || !samples)
        return;
    // compareKept also shows the comparison in the repeat-read panel and makes the current sound
    // the shown one.
    const auto comparison = m_review.compareKept(*samples, take->path);
    if (!comparison) {
        m_c.takeview->clear();
        m_c.takesim->setText("无法对比：原音文件无法读取");
        return;
    }
    m_c.takesim->setText(
        "相似度 " + std::to_string(comparison->similarity.figure) + "（" + rowTexts(*take)[0] + " " + rowTexts(*take)[1] + " 的录音）");
    m_c.takeview->setComparison(*comparison);
}

void TakeList::takedelClick()
{
    const platform::TakeFile* take = chosen();
    const auto item = m_review.currentItem();
    if (!take || !item || !m_takes)
        return;
    const auto texts = rowTexts(*take);
    // Without notices, the take is deleted without asking for confirmation.
    if (m_notices && !m_notices->confirm("删除录音", "删除 " + texts[0] + " " + texts[1] + " 的这次录音？删除后无法恢复。"))
        return;
    if (const platform::Status removed = m_takes->remove(*item, take->name); !removed && m_notices)
        m_notices->tell("无法删除录音", "这次录音无法删除：\n" + take->path);
    // The list is refreshed whether or not the removal succeeded, so it shows what the store now
    // holds.
    refresh();
}

} // namespace study
