// SPDX-License-Identifier: GPL-3.0-or-later
#include "study/TakeReview.h"

#include "controls/voice/ContourView.h"
#include "platform/log/ActionLog.h"
#include "platform/record/RecordingDevice.h"
#include "platform/takes/TakeStore.h"
#include "platform/voice/VoiceAnalyser.h"
#include "platform/window/Notices.h"
#include "study/ItemAudio.h"
#include "study/VoiceRecording.h"
#include "study/compare/VoiceComparison.h"

namespace study {
namespace {

// What the learner reads when the history cannot be used this session.
std::string historyText(const platform::HistoryProblem& p)
{
    using Kind = platform::HistoryProblem::Kind;
    // This is appended to every message, including the generic one after the switch.
    const std::string off = "\n本次学习不记录练习次数。";
    switch (p.kind) {
    case Kind::Damaged:
        return p.movedTo.empty() ? "练习记录文件已损坏：\n" + p.path + off : "练习记录文件已损坏，已另存为：\n" + p.movedTo + off;
    case Kind::Locked: return "练习记录文件正被另一个程序使用：\n" + p.path + off;
    case Kind::Unwritable: return "练习记录无法保存（文件夹不能写入或磁盘已满）：\n" + p.path + off;
    case Kind::Newer: return "练习记录文件来自更新版本的程序：\n" + p.path + off;
    // Failed, and any kind not named in the switch, fall through to the generic message.
    case Kind::Failed: break;
    }
    return "练习记录文件无法使用：\n" + p.path + off;
}

} // namespace

TakeReview::TakeReview(const Controls& controls, const std::string& lessonId, Outside outside, platform::RecordingDevice& mmc,
    ItemAudio& audio, VoiceRecording& recording)
    : m_c(controls)
    , m_lessonId(lessonId)
    , m_outside(std::move(outside))
    , m_mmc(mmc)
    , m_audio(audio)
    , m_recording(recording)
{
}

std::chrono::system_clock::time_point TakeReview::now() const
{
    // A clock set in Outside replaces the system clock, so saved takes and counted passes are
    // stamped with its time.
    return m_outside.now ? m_outside.now() : std::chrono::system_clock::now();
}

std::string TakeReview::countsText(const platform::PracticeCounts& counts)
{
    return "已听 " + std::to_string(counts.passes) + " 遍 · 录音 " + std::to_string(counts.takes) + " 次";
}

std::optional<platform::PracticeItem> TakeReview::itemOf(const std::string& sound) const
{
    // An empty sound means there is no item, so nothing is counted, kept or compared for it.
    if (sound.empty())
        return std::nullopt;
    const std::string course = m_c.kechenglabel->text();
    // The part is what the lesson id holds after the course code.
    const std::string part = m_lessonId.compare(0, course.size(), course) == 0 ? m_lessonId.substr(course.size()) : m_lessonId;
    return platform::PracticeItem { course, part, sound };
}

void TakeReview::reportHistory(std::optional<platform::HistoryProblem> problem)
{
    // Each problem received is told; without notices it is dropped silently.
    if (problem && m_outside.notices)
        m_outside.notices->tell("练习记录无法使用", historyText(*problem));
}

void TakeReview::start()
{
    if (m_outside.history)
        reportHistory(m_outside.history->takeProblem());
    // This shows the counts for the item already on screen.
    itemShown();
}

void TakeReview::screenOpened()
{
    if (m_outside.analyser)
        m_outside.analyser->prepare();
}

void TakeReview::showCounts()
{
    std::string counts;
    // The counts stay empty when there is no history, the history has stopped working, or there is
    // no item.
    if (m_outside.history && m_outside.history->isWorking())
        if (const auto item = itemOf(m_shownSound))
            counts = countsText(m_outside.history->counts(*item));
    // The separator is used only when both parts are non-empty, e.g. "相似度 82 · 已听 12 遍 · 录音 3 次";
    // otherwise whichever part exists is shown alone.
    const std::string both = m_similarityText.empty() || counts.empty() ? m_similarityText + counts : m_similarityText + " · " + counts;
    m_c.cmplabel->setText(both);
    m_c.historylabel1->setText(counts);
}

void TakeReview::itemShown()
{
    const std::string sound = m_c.soundlabel->text();
    // The same sound keeps its comparison; only a change of item clears it.
    if (sound != m_shownSound) {
        // Another item: the comparison stood for the one before it.
        m_shownSound = sound;
        m_similarityText.clear();
        m_c.cmpview->clear();
    }
    showCounts();
}

void TakeReview::passStarted(const std::string& sound)
{
    if (!m_outside.history)
        return;
    // The pass is counted even for a sound that is not shown, but the labels are redrawn only for
    // the shown sound.
    if (const auto item = itemOf(sound))
        reportHistory(m_outside.history->countPass(*item, now()));
    if (sound == m_shownSound)
        showCounts();
}

void TakeReview::takeStopped()
{
    // With the device closed there is no take to read.
    if (m_mmc.mode() == platform::RecordingDevice::Mode::NotOpen)
        return;
    const platform::TakeSamples take = m_mmc.take();
    const std::string sound = m_c.soundlabel->text();
    const auto item = itemOf(sound);
    // An empty take, or no current item, is neither kept, counted nor compared.
    if (take.frames() == 0 || !item)
        return;
    const auto made = now();
    std::string kept;
    // Without a store, kept stays empty and the log records "(not kept)".
    if (m_outside.takes) {
        // A take that cannot be kept still plays from memory; the next one tries again.
        const auto saved = m_outside.takes->save(*item, take, made);
        if (saved)
            kept = saved.value().path;
        else if (m_outside.notices)
            m_outside.notices->tell("录音无法保存", "这次录音无法保存（文件夹不能写入或磁盘已满），但仍可回放：\n" + m_outside.takesFolder);
    }
    if (m_outside.history)
        reportHistory(m_outside.history->countTake(*item, made));
    // The shown sound is set before comparing, so a following itemShown for the same sound keeps
    // the comparison.
    m_shownSound = sound;
    compare(sound, take, kept);
    // The callback runs only when the take was saved, so a showing take list can add it.
    if (!kept.empty() && m_takeKept)
        m_takeKept();
}

std::optional<compare::VoiceComparison> TakeReview::compareKept(const platform::TakeSamples& take, const std::string& takePath)
{
    const std::string sound = m_c.soundlabel->text();
    if (sound.empty())
        return std::nullopt;
    m_shownSound = sound;
    return compare(sound, take, takePath);
}

std::optional<compare::VoiceComparison> TakeReview::compare(
    const std::string& sound, const platform::TakeSamples& take, const std::string& takePath)
{
    // The old text is cleared first, so every failure path shows the counts without a stale
    // similarity.
    m_similarityText.clear();
    const std::string model = clipPath(m_outside.programFolder, sound);
    if (!m_outside.analyser) {
        showCounts();
        return std::nullopt;
    }
    // Model features are cached by clip path for the life of this object; a failed analysis is not
    // cached, so it is tried again next time.
    auto known = m_models.find(model);
    if (known == m_models.end()) {
        auto features = m_outside.analyser->analyseFile(model);
        if (!features) {
            platform::actionlog::write("compare.failed", model + ": " + features.error().message);
            m_c.cmpview->clear();
            showCounts();
            return std::nullopt;
        }
        known = m_models.emplace(model, std::move(features).value()).first;
    }
    // A take in stereo is heard as one voice: its first channel.
    std::vector<std::int16_t> mono;
    // Samples are interleaved, so index f × channels is the first channel of frame f; for stereo,
    // frame 3 reads sample 6.
    mono.reserve(static_cast<size_t>(take.frames()));
    for (std::int64_t f = 0; f < take.frames(); ++f)
        mono.push_back(take.samples[static_cast<size_t>(f * take.channels)]);
    const auto features = m_outside.analyser->analysePcm16(mono, take.rate);
    if (!features) {
        platform::actionlog::write("compare.failed", model + ": " + features.error().message);
        m_c.cmpview->clear();
        showCounts();
        return std::nullopt;
    }
    compare::VoiceComparison comparison = compare::compareVoices(known->second, features.value());
    const int figure = comparison.similarity.figure;
    m_c.cmpview->setComparison(comparison);
    m_similarityText = "相似度 " + std::to_string(figure);
    platform::actionlog::write("compare.shown",
        model + " " + (takePath.empty() ? std::string("(not kept)") : takePath) + ": similarity " + std::to_string(figure));
    showCounts();
    return comparison;
}

void TakeReview::cmpbtnClick()
{
    // The model once from its beginning, outside any repeat cycle, then the take (if there is
    // one) as its play button plays it.
    m_audio.playOnce([this] {
        // A length above 0 means the device holds a take; otherwise only the model plays.
        if (m_mmc.length() > 0)
            m_recording.playrecClick();
    });
}

} // namespace study
