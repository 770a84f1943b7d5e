// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/history/PracticeHistory.h"
#include "platform/user/PracticeItem.h"
#include "platform/voice/VoiceFeatures.h"
#include "window/Hosted.h"

namespace controls {
class ContourView;
}

namespace platform {
class Notices;
class RecordingDevice;
class TakeStore;
struct TakeSamples;
namespace voice {
class VoiceAnalyser;
}
} // namespace platform

namespace study {

namespace compare {
struct VoiceComparison;
}
class ItemAudio;
class VoiceRecording;

// The learner's takes beside the model: every take is kept in the learner's data folder when it
// stops, compared with the item's clip (pitch contours in semitones from each speaker's median,
// over the loudness envelopes, and a similarity from 0 to 100) and shown at once in the
// repeat-read panel; the practice history counts the passes heard and the takes made of each
// item and shows them ("已听 12 遍 · 录音 3 次"). The model then the take can be heard back to
// back. Without a take store, a history or an analyser, that part is simply missing: nothing
// else changes.
//
// Action log: "compare.shown MODEL TAKE: similarity N" (TAKE is the kept file, or "(not kept)"),
// "compare.failed MODEL: why".
class TakeReview {
public:
    struct Controls {
        window::Hosted<controls::ContourView> cmpview; // the comparison in the repeat-read panel
        window::Control cmplabel = nullptr; // similarity and counts, repeat-read panel
        window::Control historylabel1 = nullptr; // counts, follow-read screen
        window::Control kechenglabel = nullptr; // the course code
        window::Control soundlabel = nullptr; // the sound name of the current item
    };
    struct Outside {
        std::string programFolder;
        std::string takesFolder; // where the takes are kept, named to the learner when one cannot be
        platform::TakeStore* takes = nullptr;
        platform::PracticeHistory* history = nullptr;
        const platform::voice::VoiceAnalyser* analyser = nullptr;
        platform::Notices* notices = nullptr;
        std::function<std::chrono::system_clock::time_point()> now;
    };

    TakeReview(const Controls& controls, const std::string& lessonId, Outside outside, platform::RecordingDevice& mmc, ItemAudio& audio,
        VoiceRecording& recording);

    // The start-up: tells the learner once if the history cannot be used this session.
    void start();
    // The repeat-read screen opened: a take will likely be compared soon, so the analysis may
    // get ready (off the window's thread).
    void screenOpened();
    // A take stopped (the stop button, R, Esc or its bound): keep it, count it, compare it.
    void takeStopped();
    // A pass of the clip SOUND of the current part started sounding.
    void passStarted(const std::string& sound);
    // The current item was shown: its counts, and no comparison of another item's take.
    void itemShown();
    // The compare button (and C): the model from its beginning, then the take.
    void cmpbtnClick();

    // The item the panel stands for (the current row's sound), if any.
    std::optional<platform::PracticeItem> currentItem() const { return itemOf(m_c.soundlabel->text()); }
    // Compares a kept take (TAKE_PATH) of the current item with its model and shows it in the
    // panel as a new take is shown; returns what was shown, nothing when it could not be.
    std::optional<compare::VoiceComparison> compareKept(const platform::TakeSamples& take, const std::string& takePath);
    // TAKE_KEPT runs after a new take was kept (the list of kept takes may be showing).
    void setOnTakeKept(std::function<void()> takeKept) { m_takeKept = std::move(takeKept); }

    // The practice counts as the learner reads them: "已听 12 遍 · 录音 3 次".
    static std::string countsText(const platform::PracticeCounts& counts);

private:
    std::optional<platform::PracticeItem> itemOf(const std::string& sound) const;
    // Shows the comparison of TAKE (kept as TAKE_PATH, or empty) with SOUND's clip.
    std::optional<compare::VoiceComparison> compare(
        const std::string& sound, const platform::TakeSamples& take, const std::string& takePath);
    void showCounts();
    // Tells the learner once why the history stopped working, if it did.
    void reportHistory(std::optional<platform::HistoryProblem> problem);
    std::chrono::system_clock::time_point now() const;

    Controls m_c;
    const std::string& m_lessonId;
    Outside m_outside;
    platform::RecordingDevice& m_mmc;
    ItemAudio& m_audio;
    VoiceRecording& m_recording;
    std::string m_shownSound; // the item whose counts and comparison are shown
    std::string m_similarityText; // "相似度 82" while a comparison of the shown item stands
    std::map<std::string, platform::voice::VoiceFeatures> m_models; // features of clips, by path
    std::function<void()> m_takeKept;
};

} // namespace study
