// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "platform/takes/TakeStore.h"
#include "window/Hosted.h"

namespace controls {
class ContourView;
}

namespace platform {
class Form;
class ListView;
class Notices;
class RecordingDevice;
} // namespace platform

namespace study {

class TakeReview;
class VoiceRecording;

// The window of the current item's kept takes, opened from the repeat-read panel: the takes
// newest first with their date, time and length; the one chosen can be played (through the
// panel's own play-back, so its bar and status follow it), compared with the model (shown
// here and in the panel) or deleted (after the learner confirms). The list follows the
// current item while the window is open, and a new take appears in it at once.
//
// Action log: "take.play PATH" when a kept take is played.
class TakeList {
public:
    struct Controls {
        platform::Form* form = nullptr; // the window itself
        platform::ListView* takelist = nullptr;
        window::Hosted<controls::ContourView> takeview;
        window::Control takeitem = nullptr; // what the item says
        window::Control takesim = nullptr; // the chosen take's similarity
        window::Button takeplay, takecmp, takedel;
        platform::ListView* lessonList = nullptr; // the lesson window's item list
    };

    TakeList(const Controls& controls, platform::TakeStore* takes, platform::Notices* notices, TakeReview& review,
        platform::RecordingDevice& mmc, VoiceRecording& recording)
        : m_c(controls)
        , m_takes(takes)
        , m_notices(notices)
        , m_review(review)
        , m_mmc(mmc)
        , m_recording(recording)
    {
    }

    void open();
    void close();
    bool isOpen() const;
    // The current item changed, or a take was kept: the list is read again while it shows.
    void refresh();

    void takelistClick();
    void takeplayClick();
    void takecmpClick();
    void takedelClick();

    // "2026-12-13 10:04  3.3 秒" as the list shows a take, in local time.
    static std::vector<std::string> rowTexts(const platform::TakeFile& take);

private:
    const platform::TakeFile* chosen() const;
    void showChoice();
    // The chosen take's samples, or nothing (the learner told why).
    std::optional<platform::TakeSamples> loadChosen();

    Controls m_c;
    platform::TakeStore* m_takes;
    platform::Notices* m_notices;
    TakeReview& m_review;
    platform::RecordingDevice& m_mmc;
    VoiceRecording& m_recording;
    std::vector<platform::TakeFile> m_files; // as listed, newest first
};

} // namespace study
