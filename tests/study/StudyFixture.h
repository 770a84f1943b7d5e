// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The study parts made as the lesson window makes them, each with only what it declares, on a
// bare form of fakes (manual clock, scripted player, fake recorder, in-memory preferences,
// take store and history, a fixed voice analysis): listen-read on four items.

#include <memory>

#include "content/Navigation.h"
#include "content/TextPanes.h"
#include "controls/button/ButtonEx.h"
#include "controls/voice/ContourView.h"
#include "controls/xp/XpCheckBox.h"
#include "controls/xp/Xp_ProgressBar.h"
#include "study/ItemAudio.h"
#include "study/PassCounter.h"
#include "study/ProgressMonitor.h"
#include "study/Speed.h"
#include "study/StudyModes.h"
#include "study/TakeList.h"
#include "study/TakeReview.h"
#include "study/VoiceRecording.h"
#include "tests/fakes/FakeRecorder.h"
#include "tests/fakes/FixedVoiceAnalyser.h"
#include "tests/fakes/InMemoryPracticeHistory.h"
#include "tests/fakes/InMemoryPreferences.h"
#include "tests/fakes/InMemoryTakeStore.h"
#include "tests/fakes/RecordingEffects.h"
#include "tests/fakes/ScriptedPlayer.h"
#include "tests/support/PartForm.h"
#include "window/EffectSounds.h"
#include "window/StudyNames.h"
#include "window/WindowState.h"

namespace fakes {

using namespace window::jiben;

// The controls, state and parts the study modes work with, listen-read on four items.
struct Study {
    // Owns the clock, pointer, alerts and every label, timer and hosted control that the parts are
    // wired to.
    PartForm f;
    // Parts hold references to fields of this state, so it is declared before every part and must
    // outlive them.
    window::WindowState s;
    fakes::ScriptedPlayer player;
    fakes::FakeRecorder recorder;
    fakes::RecordingEffects effectPlayer;
    // Built in member order from s.effectSoundOn and effectPlayer, both declared above it; sounds
    // are looked up under "/c", which is why the listening test expects "/c/music/Clique.wav".
    window::EffectSounds effects { s.effectSoundOn, &effectPlayer, "/c" };
    content::TextPanes::Controls paneControls;
    // The parts are held by pointer because each can only be built in the constructor body, once
    // its controls are filled in.
    std::unique_ptr<content::TextPanes> panes;
    std::unique_ptr<content::Navigation> navigation;
    std::unique_ptr<study::PassCounter> passes;
    fakes::InMemoryPreferences preferences;
    study::Speed::Controls speedControls;
    std::unique_ptr<study::Speed> speed;
    study::ItemAudio::Controls audioControls;
    std::unique_ptr<study::ItemAudio> audio;
    study::StudyModes::Controls modeControls;
    std::unique_ptr<study::StudyModes> modes;
    study::VoiceRecording::Controls recordControls;
    std::unique_ptr<study::VoiceRecording> recording;
    std::unique_ptr<study::ProgressMonitor> monitor;
    InMemoryTakeStore takes;
    InMemoryPracticeHistory history;
    FixedVoiceAnalyser analyser;
    study::TakeReview::Controls reviewControls;
    std::unique_ptr<study::TakeReview> review;
    // The takes form uses the same clock, pointer and alerts as f, so one clock drives timers on
    // both forms.
    platform::Form takesForm { "takes", platform::FormServices { &f.clock, &f.pointer, &f.alerts } };
    study::TakeList::Controls listControls;
    std::unique_ptr<study::TakeList> takeList;
    // TakeReview reads this through a lambda each time it asks, so a test can move the time
    // between steps; it starts 500000 hours after the clock's epoch.
    std::chrono::system_clock::time_point clockNow = std::chrono::system_clock::time_point {} + std::chrono::hours(500000);

    // Each part is built after every part it takes a reference to (panes, navigation, passes,
    // speed, audio, modes, recording, monitor, review, take list), and the callbacks between parts
    // are set only once both ends exist.
    Study()
    {
        auto& p = paneControls;
        p.list = f.list();
        // Four rows b1 to b4; row 1 is selected, which is the item the tests hear first as b1.mp3.
        fakes::fillRows(*p.list, "b", 4);
        p.list->select(1);
        for (int i = 0; i < 2; ++i)
            p.zhengwentext[static_cast<size_t>(i)] = f.label("zhengwentext", i);
        for (int i = 0; i < 6; ++i)
            p.fayintext[static_cast<size_t>(i)] = f.label("fayintext", i);
        // These seven labels share the name "pane" and are reached through the controls struct,
        // not by name.
        for (platform::Control** label : { &p.jptext, &p.cntext, &p.jplabel, &p.cnlabel, &p.fayinlabel, &p.listlabel, &p.listclabel })
            *label = f.label("pane");
        panes = std::make_unique<content::TextPanes>(p);
        navigation = std::make_unique<content::Navigation>(
            content::Navigation::Controls { p.list, f.label("indexlabel"), f.label("soundlabel") }, s.studyMode, *panes);
        passes = std::make_unique<study::PassCounter>(study::PassCounter::Controls { f.label("passlabel"), f.label("passlabel1") });
        for (int i = 0; i < 2; ++i)
            speedControls.speedlabel[static_cast<size_t>(i)] = f.label("speedlabel", i);
        for (int i = 0; i < 3; ++i)
            speedControls.risecheck[static_cast<size_t>(i)] = f.hosted<controls::XpCheckBox>("risecheck", i);
        speed = std::make_unique<study::Speed>(speedControls, player, &preferences);
        auto& a = audioControls;
        a.list = p.list;
        // Navigation already added the "soundlabel" label, and looking it up by name gives the
        // audio part that same control.
        a.soundlabel = f.form.find("soundlabel");
        a.zhengwentext = p.zhengwentext;
        a.Timer1 = f.timer("Timer1");
        a.recordcount = f.timer("recordcount");
        a.playbar = f.hosted<controls::Xp_ProgressBar>("playbar");
        a.playlabel = f.label("playlabel");
        // The stop button is shared with the recording panel below and starts hidden, so it is
        // visible only while a take runs.
        a.stoprec = f.hosted<controls::ButtonEx>("stoprec");
        a.stoprec.setVisible(false);
        // The state is passed as references to fields of s, so changes a test makes to s after
        // construction reach the audio part.
        audio = std::make_unique<study::ItemAudio>(a,
            study::ItemAudio::State { s.studyMode, s.autoItemIndex, s.pauseTicks, s.progressMode, s.repeatDone, s.repeatTimes }, player,
            &f.alerts, "/c", *navigation, *panes, *passes, *speed);
        auto& m = modeControls;
        for (int i : kAll)
            m.jibenbtn[static_cast<size_t>(i)] = f.hosted<controls::ButtonEx>("jibenbtn", i);
        m.soundbtn = f.hosted<controls::ButtonEx>("soundbtn");
        m.previewbtn = f.hosted<controls::ButtonEx>("previewbtn");
        m.nextbtn = f.hosted<controls::ButtonEx>("nextbtn");
        for (int i = 0; i < 4; ++i)
            m.selmag[static_cast<size_t>(i)] = f.label("selmag", i);
        m.cishutext = f.label("cishutext");
        m.miaotext = f.label("miaotext");
        m.cishulabel = f.label("cishulabel");
        m.miaoshulabel = f.label("miaoshulabel");
        m.list = p.list;
        // Both the mode controller and the audio part use the one Timer1, whose tick is routed to
        // the mode controller's pause handling below.
        m.Timer1 = a.Timer1;
        modes = std::make_unique<study::StudyModes>(m,
            study::StudyModes::State {
                s.studyMode, s.autoPlayState, s.autoItemIndex, s.repeatTimes, s.repeatDone, s.pauseSeconds, s.pauseTicks },
            player, effects, *audio, *navigation, *panes, *passes);
        auto& r = recordControls;
        r.startrec = f.hosted<controls::ButtonEx>("startrec");
        r.stoprec = a.stoprec;
        r.playrec = f.hosted<controls::ButtonEx>("playrec");
        r.recordbar = f.hosted<controls::Xp_ProgressBar>("recordbar");
        r.recordlabel = f.label("recordlabel");
        r.lenlabel = f.label("lenlabel");
        // The same recordcount timer serves the audio part and the recording panel; its ticks go
        // to the progress monitor.
        r.recordcount = a.recordcount;
        recording
            = std::make_unique<study::VoiceRecording>(r, study::VoiceRecording::State { s.progressMode, s.recordFolder }, recorder, "/c");
        // The monitor sees both the audio part and the recording panel and shares progressMode
        // with them, which is how the reference display hands the progress bar back to a running
        // take.
        monitor = std::make_unique<study::ProgressMonitor>(s.progressMode, *audio, *recording);
        auto& v = reviewControls;
        v.cmpview = f.hosted<controls::ContourView>("cmpview");
        v.cmplabel = f.label("cmplabel");
        v.historylabel1 = f.label("historylabel1");
        v.kechenglabel = f.label("kechenglabel");
        v.kechenglabel->setText("dext1");
        v.soundlabel = a.soundlabel;
        s.lessonId = "dext1基本课文";
        review = std::make_unique<study::TakeReview>(v, s.lessonId,
            study::TakeReview::Outside { "/c", "/data/takes", &takes, &history, &analyser, &f.alerts, [this] { return clockNow; } },
            recorder, *audio, *recording);
        // The callbacks capture this and call through the part pointers, so they are set only
        // after the part they call has been built.
        recording->setOnTakeStopped([this] { review->takeStopped(); });
        auto& l = listControls;
        l.form = &takesForm;
        // The takes form starts hidden, and its list and buttons are added directly to it.
        takesForm.setVisible(false);
        l.takelist = &takesForm.add<platform::ListView>("takelist");
        auto& view = takesForm.add<platform::CustomControl>("takeview", -1, std::make_unique<controls::ContourView>());
        // The hosted control is loaded before it is cast to its contour view.
        view.load(nullptr);
        l.takeview = { &view, view.as<controls::ContourView>() };
        l.takeitem = &takesForm.add<platform::Control>(platform::ControlKind::Label, "takeitem", -1);
        l.takesim = &takesForm.add<platform::Control>(platform::ControlKind::Label, "takesim", -1);
        // Each take button is a ButtonEx in its own hosted control, loaded before the host and the
        // button are stored together.
        for (auto [button, name] :
            { std::pair { &l.takeplay, "takeplay" }, std::pair { &l.takecmp, "takecmp" }, std::pair { &l.takedel, "takedel" } }) {
            auto& host = takesForm.add<platform::CustomControl>(name, -1, std::make_unique<controls::ButtonEx>());
            host.load(nullptr);
            *button = { &host, host.as<controls::ButtonEx>() };
        }
        l.lessonList = p.list;
        takeList = std::make_unique<study::TakeList>(l, &takes, &f.alerts, *review, recorder, *recording);
        review->setOnTakeKept([this] { takeList->refresh(); });
        passes->setOnPass([this](const std::string& sound) { review->passStarted(sound); });
        panes->setOnShown([this] { review->itemShown(); });

        // A stop that the audio part reports as the end of its clip is handled there and ends
        // here; any other play-state change goes to the mode controller.
        player.setOnPlayStateChange([this](int, int) {
            if (player.playState() == platform::ItemPlayer::kStopped && audio->clipEnded())
                return;
            modes->playStateChange();
        });
        a.Timer1->on("Timer", [this](const platform::ControlEvent&) { modes->pauseTick(); });
        a.recordcount->on("Timer", [this](const platform::ControlEvent&) { monitor->tick(); });
        // The defaults are set last, after every part is built: listen-read, one repeat, a
        // one-second pause, effect sounds on; tests change these before acting.
        s.studyMode = window::studymode::kListenRead;
        s.repeatTimes = 1;
        s.pauseSeconds = 1;
        s.repeatDone = 1;
        s.effectSoundOn = true;
    }

    // Plays the clip sounding to its end, then waits out the pause that may follow; returns
    // the clips heard, in order, until nothing more plays.
    std::vector<std::string> soundings()
    {
        std::vector<std::string> heard;
        // The guard stops after 50 clips, so a mode that never stops cannot hang the test; the
        // loop also ends as soon as the player is no longer playing.
        for (int guard = 0; guard < 50 && player.playState() == platform::ItemPlayer::kPlaying; ++guard) {
            // Keeps only the part after the last slash, so "/c/music/b1.mp3" is recorded as
            // "b1.mp3".
            heard.push_back(player.fileName().substr(player.fileName().rfind('/') + 1));
            player.finishClip();
            // Runs the clock for up to 20000 ms so any pause timer fires and the next clip, if one
            // follows, has started before the loop checks again.
            f.clock.runUntilIdle(20000);
        }
        return heard;
    }
};

} // namespace fakes
