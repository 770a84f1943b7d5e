// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/LessonWindow.h"

#include <sstream>

#include "content/CategoryChange.h"
#include "content/LessonPart.h"
#include "content/Navigation.h"
#include "content/TextPanes.h"
#include "controls/button/ButtonEx.h"
#include "controls/voice/ContourView.h"
#include "controls/xp/XpCheckBox.h"
#include "controls/xp/XpRadioButton.h"
#include "controls/xp/Xp_ProgressBar.h"
#include "platform/window/Form.h"
#include "platform/window/Region.h"
#include "shell/Chrome.h"
#include "study/ItemAudio.h"
#include "study/ProgressMonitor.h"
#include "study/StudyMenu.h"
#include "study/StudyModes.h"
#include "study/VoiceRecording.h"
#include "window/EffectSounds.h"
#include "window/Numbers.h"
#include "window/StudyNames.h"

namespace shell {
namespace {

// Collects the names of controls the form lacks while binding.
struct Binder {
    // The form whose controls are looked up.
    platform::Form& form;
    // The missing names, comma-separated, for example "exit(1), takesbtn".
    std::string missing;

    // A missing control is noted, and its null is still returned, so binding goes on and every
    // missing name is reported at once.
    platform::Control* plain(const char* name, int index = -1)
    {
        platform::Control* c = form.find(name, index);
        if (!c)
            note(name, index);
        return c;
    }
    // Noted as missing whenever findAs finds no control of type T under that name.
    template <typename T> T* typed(const char* name, int index = -1)
    {
        T* c = form.findAs<T>(name, index);
        if (!c)
            note(name, index);
        return c;
    }
    // Both the CustomControl and its hosted object of type T must exist. out.host may be set while
    // out.control is null, and that still counts as missing.
    template <typename T> void hosted(Hosted<T>& out, const char* name, int index = -1)
    {
        out.host = form.findAs<platform::CustomControl>(name, index);
        // The template keyword is needed because as<T> is a member template called through a
        // dependent type.
        out.control = out.host ? out.host->template as<T>() : nullptr;
        if (!out.control)
            note(name, index);
    }
    void note(const char* name, int index)
    {
        // The separator goes only between entries, never before the first.
        missing += missing.empty() ? "" : ", ";
        missing += name;
        // An index of -1 means an unindexed control; note("exit", 1) appends "exit(1)".
        if (index >= 0)
            missing += "(" + std::to_string(index) + ")";
    }
};

// The lesson window's design size, should the form lack one.
constexpr int kDesignWidth = 12000;
// The design size is in twips, as the calls to twipsToPixels on it show; it is used only when the
// form reports no positive size.
constexpr int kDesignHeight = 9000;
// The width and height of the corner ellipses in pixels, shared by the lesson and takes windows.
constexpr int kCornerEllipse = 28;

// The lesson title when the settings file has none.
constexpr const char* kDefaultTitle = "Lesson1  家庭问候";

} // namespace

// m_data is built from a member of m_io, so it relies on m_io being constructed before it.
LessonWindow::LessonWindow(platform::Form& main, platform::Form& mirror, WindowServices services)
    : m_main(main)
    , m_mirrorForm(mirror)
    , m_io(std::move(services))
    , m_data(m_io.openStore)
{
}

LessonWindow::~LessonWindow()
{
    // The player's callback captures this, so it is cleared before the window goes away, and no
    // later state change reaches a destroyed window.
    if (m_io.wmp)
        m_io.wmp->setOnPlayStateChange(nullptr);
}

// The steps run in a fixed order: find every control, fail if any is missing, bind the optional
// takes window, require both players, then build the parts and wire them. Any failure returns
// before makeParts, so a failed bind leaves no parts and no handlers.
platform::Status LessonWindow::bind()
{
    Binder b { m_main, {} };
    WindowControls& c = m_controls;
    c.mainmag = b.plain("mainmag");
    for (int i = 0; i < 2; ++i) {
        c.kechengminglabel[static_cast<size_t>(i)] = b.plain("kechengminglabel", i);
        c.controlframe[static_cast<size_t>(i)] = b.plain("controlframe", i);
        c.zhengwentext[static_cast<size_t>(i)] = b.plain("zhengwentext", i);
        c.Image1[static_cast<size_t>(i)] = b.plain("Image1", i);
        c.fayinmag[static_cast<size_t>(i)] = b.plain("fayinmag", i);
        b.hosted(c.Minimize[static_cast<size_t>(i)], "Minimize", i);
        b.hosted(c.exit[static_cast<size_t>(i)], "exit", i);
        b.hosted(c.helpbtn[static_cast<size_t>(i)], "helpbtn", i);
    }
    for (int i = 0; i < 6; ++i) {
        b.hosted(c.ddanxuan[static_cast<size_t>(i)], "ddanxuan", i);
        c.fayintext[static_cast<size_t>(i)] = b.plain("fayintext", i);
    }
    // The xuanxiang and xuanxiang1 arrays are used from index 1 to 5; index 0 is never bound.
    for (int i = 1; i <= 5; ++i) {
        b.hosted(c.xuanxiang[static_cast<size_t>(i)], "xuanxiang", i);
        c.xuanxiang1[static_cast<size_t>(i)] = b.plain("xuanxiang1", i);
    }
    // Only these jibenbtn indices are bound; the others stay empty.
    for (int i : { 0, 1, 2, 3, 4, 7, 8, 10 })
        b.hosted(c.jibenbtn[static_cast<size_t>(i)], "jibenbtn", i);
    for (int i = 0; i < 4; ++i) {
        c.Label1[static_cast<size_t>(i)] = b.plain("Label1", i);
        c.selmag[static_cast<size_t>(i)] = b.plain("selmag", i);
    }
    for (int i = 1; i <= 2; ++i) {
        b.hosted(c.cishubtn[static_cast<size_t>(i)], "cishubtn", i);
        b.hosted(c.miaoshubtn[static_cast<size_t>(i)], "miaoshubtn", i);
    }
    b.hosted(c.richeck, "richeck");
    b.hosted(c.hancheck, "hancheck");
    b.hosted(c.fycheck, "fycheck");
    b.hosted(c.riyucheck, "riyucheck");
    b.hosted(c.cncheck, "cncheck");
    b.hosted(c.fycheck1, "fycheck1");
    b.hosted(c.playbar, "playbar");
    b.hosted(c.recordbar, "recordbar");
    b.hosted(c.backbtn, "backbtn");
    b.hosted(c.backbtn1, "backbtn1");
    b.hosted(c.startrec, "startrec");
    b.hosted(c.stoprec, "stoprec");
    b.hosted(c.playrec, "playrec");
    b.hosted(c.soundbtn, "soundbtn");
    b.hosted(c.previewbtn, "previewbtn");
    b.hosted(c.nextbtn, "nextbtn");
    c.Picture2 = b.plain("Picture2");
    c.ListView1 = b.typed<platform::ListView>("ListView1");
    c.riyumag = b.plain("riyumag");
    c.hanyumag = b.plain("hanyumag");
    c.fayinframe = b.plain("fayinframe");
    c.recordframe = b.plain("recordframe");
    c.genduframe = b.plain("genduframe");
    c.cishutext = b.plain("cishutext");
    c.miaotext = b.plain("miaotext");
    c.recordmag = b.plain("recordmag");
    c.playlabel = b.plain("playlabel");
    c.recordlabel = b.plain("recordlabel");
    c.lenlabel = b.plain("lenlabel");
    c.gendumag = b.plain("gendumag");
    c.jplabel = b.plain("jplabel");
    c.fayinlabel = b.plain("fayinlabel");
    c.cnlabel = b.plain("cnlabel");
    c.cishulabel = b.plain("cishulabel");
    c.miaoshulabel = b.plain("miaoshulabel");
    c.jptext = b.plain("jptext");
    c.cntext = b.plain("cntext");
    c.listlabel = b.plain("listlabel");
    c.listclabel = b.plain("listclabel");
    c.fayinframe1 = b.plain("fayinframe1");
    for (int i = 0; i < 2; ++i)
        c.speedlabel[static_cast<size_t>(i)] = b.plain("speedlabel", i);
    for (int i = 1; i <= 4; ++i)
        b.hosted(c.speedbtn[static_cast<size_t>(i)], "speedbtn", i);
    for (int i = 0; i < 3; ++i)
        b.hosted(c.risecheck[static_cast<size_t>(i)], "risecheck", i);
    b.hosted(c.cmpview, "cmpview");
    b.hosted(c.cmpbtn, "cmpbtn");
    b.hosted(c.takesbtn, "takesbtn");
    c.cmplabel = b.plain("cmplabel");
    c.historylabel1 = b.plain("historylabel1");
    c.passlabel = b.plain("passlabel");
    c.passlabel1 = b.plain("passlabel1");
    c.indexlabel = b.plain("indexlabel");
    c.soundlabel = b.plain("soundlabel");
    c.kechenglabel = b.plain("kechenglabel");
    c.keyilabel = b.plain("keyilabel");
    c.tbktlabel = b.plain("tbktlabel");
    c.sslabel = b.plain("sslabel");
    c.Timer1 = b.typed<platform::TimerControl>("Timer1");
    c.recordcount = b.typed<platform::TimerControl>("recordcount");
    // All the lesson window's missing names are reported in one error, before the takes window is
    // checked.
    if (!b.missing.empty())
        return platform::Error { platform::Error::Code::BadFormat, "the lesson window lacks the controls " + b.missing };
    // The takes window is optional. Without it, c.takes stays unbound, and makeParts hides
    // takesbtn instead of wiring it.
    if (m_io.takesForm) {
        Binder t { *m_io.takesForm, {} };
        WindowControls::Takes& k = c.takes;
        k.takelist = t.typed<platform::ListView>("takelist");
        t.hosted(k.takeview, "takeview");
        k.takesmag = t.plain("takesmag");
        k.takeitem = t.plain("takeitem");
        k.takesim = t.plain("takesim");
        t.hosted(k.takeplay, "takeplay");
        t.hosted(k.takecmp, "takecmp");
        t.hosted(k.takedel, "takedel");
        t.hosted(k.takeclose, "takeclose");
        t.hosted(k.takeexit, "takeexit");
        if (!t.missing.empty())
            return platform::Error { platform::Error::Code::BadFormat, "the takes window lacks the controls " + t.missing };
    }
    // makeParts dereferences both players, so both are required before any part is built.
    if (!m_io.wmp || !m_io.mmc)
        return platform::Error { platform::Error::Code::Other, "the lesson window needs an item player and a recording device" };
    // The parts must exist before wire, whose handlers call them.
    makeParts();
    wire();
    return platform::success();
}

void LessonWindow::makeParts()
{
    WindowControls& c = m_controls;
    WindowState& s = m_state;
    using namespace window::jiben;
    // The effect sounds are made first, since the category change, study modes, chrome and menu
    // all take a reference to them.
    m_effects = std::make_unique<window::EffectSounds>(s.effectSoundOn, m_io.effects, m_io.programFolder);

    content::TextPanes::Controls panes;
    panes.list = c.ListView1;
    panes.zhengwentext = c.zhengwentext;
    panes.jptext = c.jptext;
    panes.cntext = c.cntext;
    panes.jplabel = c.jplabel;
    panes.cnlabel = c.cnlabel;
    panes.fayinlabel = c.fayinlabel;
    panes.listlabel = c.listlabel;
    panes.listclabel = c.listclabel;
    panes.fayintext = c.fayintext;
    panes.richeck = c.richeck;
    panes.hancheck = c.hancheck;
    panes.fycheck = c.fycheck;
    panes.riyucheck = c.riyucheck;
    panes.cncheck = c.cncheck;
    panes.fycheck1 = c.fycheck1;
    m_panes = std::make_unique<content::TextPanes>(panes);

    // Each part below takes references to the parts made above it, so this construction order
    // cannot be changed freely.
    m_navigation = std::make_unique<content::Navigation>(
        content::Navigation::Controls { c.ListView1, c.indexlabel, c.soundlabel }, s.studyMode, *m_panes);
    m_part = std::make_unique<content::LessonPart>(
        m_data, *c.ListView1, m_io.messages, content::LessonPart::State { s.lessonQuery, s.lessonTable, s.newItem });

    m_passes = std::make_unique<study::PassCounter>(study::PassCounter::Controls { c.passlabel, c.passlabel1 });
    m_speed = std::make_unique<study::Speed>(study::Speed::Controls { c.speedlabel, c.risecheck }, *m_io.wmp, m_io.preferences);

    study::ItemAudio::Controls audio;
    audio.list = c.ListView1;
    audio.soundlabel = c.soundlabel;
    audio.zhengwentext = c.zhengwentext;
    audio.Timer1 = c.Timer1;
    audio.recordcount = c.recordcount;
    audio.playbar = c.playbar;
    audio.playlabel = c.playlabel;
    audio.stoprec = c.stoprec;
    // The State fields are references into m_state, shared with the study modes, menu and category
    // change, which read and write the same values.
    m_audio = std::make_unique<study::ItemAudio>(audio,
        study::ItemAudio::State { s.studyMode, s.autoItemIndex, s.pauseTicks, s.progressMode, s.repeatDone, s.repeatTimes }, *m_io.wmp,
        m_io.messages, m_io.programFolder, *m_navigation, *m_panes, *m_passes, *m_speed);
    // This callback uses m_review and m_takeList, which are only made further down, so no pane may
    // be shown before makeParts ends.
    m_panes->setOnShown([this] {
        m_audio->prepareSelected();
        m_review->itemShown();
        if (m_takeList)
            m_takeList->refresh();
    });

    content::CategoryChange::Controls category;
    category.ddanxuan = c.ddanxuan;
    category.startRun = c.jibenbtn[kStartRun];
    category.stopRun = c.jibenbtn[kStopRun];
    category.selmag = c.selmag;
    category.fayinframe = c.fayinframe;
    category.fayinframe1 = c.fayinframe1;
    category.fayinlabel = c.fayinlabel;
    category.fycheck1 = c.fycheck1;
    category.kechenglabel = c.kechenglabel;
    category.indexlabel = c.indexlabel;
    category.list = c.ListView1;
    category.Timer1 = c.Timer1;
    // A category change silences the item audio through this callback, without holding the audio
    // part itself.
    m_category = std::make_unique<content::CategoryChange>(category,
        content::CategoryChange::State { s.autoPlayState, s.loopIndex, s.lessonId, s.autoItemIndex }, *m_effects, *m_part, *m_panes,
        [this] { m_audio->halt(); });

    study::StudyModes::Controls modes;
    modes.jibenbtn = c.jibenbtn;
    modes.soundbtn = c.soundbtn;
    modes.previewbtn = c.previewbtn;
    modes.nextbtn = c.nextbtn;
    modes.selmag = c.selmag;
    modes.cishutext = c.cishutext;
    modes.miaotext = c.miaotext;
    modes.cishulabel = c.cishulabel;
    modes.miaoshulabel = c.miaoshulabel;
    modes.list = c.ListView1;
    modes.Timer1 = c.Timer1;
    m_modes = std::make_unique<study::StudyModes>(modes,
        study::StudyModes::State {
            s.studyMode, s.autoPlayState, s.autoItemIndex, s.repeatTimes, s.repeatDone, s.pauseSeconds, s.pauseTicks },
        *m_io.wmp, *m_effects, *m_audio, *m_navigation, *m_panes, *m_passes);

    // The take's length is counted by the same recordcount timer that the item audio is given.
    m_recording = std::make_unique<study::VoiceRecording>(
        study::VoiceRecording::Controls { c.startrec, c.stoprec, c.playrec, c.recordbar, c.recordlabel, c.lenlabel, c.recordcount },
        study::VoiceRecording::State { s.progressMode, s.recordFolder }, *m_io.mmc, m_io.programFolder);
    // The monitor drives the audio and recording parts on each recordcount tick (see wire).
    m_monitor = std::make_unique<study::ProgressMonitor>(s.progressMode, *m_audio, *m_recording);

    study::TakeReview::Outside review { m_io.programFolder, m_io.takesFolder, m_io.takes, m_io.history, m_io.analyser, m_io.messages,
        m_io.now };
    m_review = std::make_unique<study::TakeReview>(
        study::TakeReview::Controls { c.cmpview, c.cmplabel, c.historylabel1, c.kechenglabel, c.soundlabel }, s.lessonId, std::move(review),
        *m_io.mmc, *m_audio, *m_recording);
    // A stopped take is handed to the review, which may then keep it.
    m_recording->setOnTakeStopped([this] { m_review->takeStopped(); });
    if (m_io.takesForm) {
        const WindowControls::Takes& k = c.takes;
        // Rounded as the lesson window is.
        m_io.takesForm->setShape(platform::Region::roundRect(0, 0, platform::twipsToPixels(m_io.takesForm->width()),
            platform::twipsToPixels(m_io.takesForm->height()), kCornerEllipse, kCornerEllipse));
        m_takeList = std::make_unique<study::TakeList>(study::TakeList::Controls { m_io.takesForm, k.takelist, k.takeview, k.takeitem,
                                                           k.takesim, k.takeplay, k.takecmp, k.takedel, c.ListView1 },
            m_io.takes, m_io.messages, *m_review, *m_io.mmc, *m_recording);
        // This callback exists only with a takes list; without one, a kept take refreshes nothing.
        m_review->setOnTakeKept([this] { m_takeList->refresh(); });
    } else {
        // Without a takes window, the takes button is hidden, and wire never gives it a handler.
        c.takesbtn.setVisible(false);
    }
    // Each pass the counter reports starts a pass in the review, named by the item's sound.
    m_passes->setOnPass([this](const std::string& sound) { m_review->passStarted(sound); });

    Chrome::Controls chrome;
    chrome.genduframe = c.genduframe;
    chrome.selmag = c.selmag;
    chrome.startRun = c.jibenbtn[kStartRun];
    chrome.stopRun = c.jibenbtn[kStopRun];
    chrome.Timer1 = c.Timer1;
    // Chrome's unloadWindow is formUnload, so going back to the launcher ends the program through
    // the same guarded path as closing the window.
    m_chrome = std::make_unique<Chrome>(chrome, s.autoPlayState,
        Chrome::Outside { m_io.programFolder, m_io.launcher, m_io.messages, [this] { formUnload(); } }, *m_effects, *m_audio, m_main,
        m_mirrorForm);

    study::StudyMenu::Controls menu;
    menu.xuanxiang = c.xuanxiang;
    menu.xuanxiang1 = c.xuanxiang1;
    menu.jibenbtn = c.jibenbtn;
    menu.soundbtn = c.soundbtn;
    menu.previewbtn = c.previewbtn;
    menu.nextbtn = c.nextbtn;
    menu.controlframe1 = c.controlframe[1];
    menu.recordframe = c.recordframe;
    menu.genduframe = c.genduframe;
    menu.cishulabel = c.cishulabel;
    menu.miaoshulabel = c.miaoshulabel;
    menu.recordlabel = c.recordlabel;
    menu.Timer1 = c.Timer1;
    menu.recordcount = c.recordcount;
    // The menu starts sibling programs through Chrome, so its failures are logged and told the
    // same way.
    study::StudyMenu::Outside outside { m_io.programFolder, m_io.openProfile,
        [this](const char* name) { return m_chrome->startSibling(name); }, [this] { formUnload(); } };
    // Keys is made after the modes, recording and speed parts it holds references to.
    m_keys = std::make_unique<Keys>(c, *m_modes, *m_recording, *m_speed);
    m_menu = std::make_unique<study::StudyMenu>(menu,
        study::StudyMenu::State { s.studyMode, s.autoPlayState, s.loopIndex, s.profileBuffer, s.pauseSeconds, s.repeatTimes },
        std::move(outside), *m_effects, *m_audio, *m_recording, *m_panes);
}

void LessonWindow::wire()
{
    WindowControls& c = m_controls;
    // The Click of a plain control, or of a self-drawn one (raised by its place in the form).
    auto onClick = [](platform::Control* control, std::function<void()> handler) {
        // The handler is moved into the control's event callback and runs on every Click, whatever
        // the event carries.
        control->on("Click", [handler = std::move(handler)](const platform::ControlEvent&) { handler(); });
    };
    // A self-drawn button is wired through its host control, the one that raises Click.
    auto onButton = [&onClick](const auto& hosted, std::function<void()> handler) { onClick(hosted.host, std::move(handler)); };

    // Both background pictures start a drag of the window; mainmag and gendumag must be bound for
    // this.
    for (platform::Control* background : { c.mainmag, c.gendumag })
        background->on("MouseDown", [this](const platform::ControlEvent& e) { m_chrome->backgroundMouseDown(e.button); });

    onClick(c.ListView1, [this] { m_navigation->listClick(); });
    c.ListView1->on("KeyUp", [this](const platform::ControlEvent& e) { m_navigation->listKeyUp(e.keyCode); });
    c.ListView1->on("DblClick", [this](const platform::ControlEvent&) { m_audio->listDblClick(); });

    onButton(c.richeck, [this] { m_panes->richeckClick(); });
    onButton(c.hancheck, [this] { m_panes->hancheckClick(); });
    onButton(c.fycheck, [this] { m_panes->fycheckClick(); });
    onButton(c.riyucheck, [this] { m_panes->riyucheckClick(); });
    onButton(c.cncheck, [this] { m_panes->cncheckClick(); });
    onButton(c.fycheck1, [this] { m_panes->fycheck1Click(); });

    // GotFocus passes the control's index, 0 to 5, to the category change.
    for (int i = 0; i < 6; ++i)
        c.ddanxuan[static_cast<size_t>(i)].host->on("GotFocus", [this, i](const platform::ControlEvent&) { m_category->gotFocus(i); });
    for (int i = 1; i <= 5; ++i)
        onButton(c.xuanxiang[static_cast<size_t>(i)], [this, i] {
            // The takes window belongs to the repeat-read screen, which every menu click leaves.
            if (m_takeList)
                m_takeList->close();
            m_menu->xuanxiangClick(i);
            // Item 3 opens the repeat-read screen, so the review is told only after the menu has
            // switched.
            if (i == 3)
                m_review->screenOpened();
        });
    // A handler is wired for each index in kAll.
    for (int i : window::jiben::kAll)
        onButton(c.jibenbtn[static_cast<size_t>(i)], [this, i] { m_modes->jibenbtnClick(i); });
    onButton(c.soundbtn, [this] { m_modes->soundbtnClick(); });
    onButton(c.nextbtn, [this] { m_modes->nextbtnClick(); });
    onButton(c.previewbtn, [this] { m_modes->previewbtnClick(); });
    for (int i = 1; i <= 2; ++i) {
        onButton(c.cishubtn[static_cast<size_t>(i)], [this, i] { m_modes->cishubtnClick(i); });
        onButton(c.miaoshubtn[static_cast<size_t>(i)], [this, i] { m_modes->miaoshubtnClick(i); });
    }
    for (int i = 0; i < 4; ++i)
        onClick(c.selmag[static_cast<size_t>(i)], [this, i] { m_modes->selmagClick(i); });
    for (int i = 1; i <= 4; ++i)
        onButton(c.speedbtn[static_cast<size_t>(i)], [this, i] { m_speed->speedbtnClick(i); });
    for (int i = 0; i < 3; ++i)
        onButton(c.risecheck[static_cast<size_t>(i)], [this, i] { m_speed->risecheckClick(i); });
    onButton(c.cmpbtn, [this] { m_review->cmpbtnClick(); });
    // The takes window's handlers exist only with a takes list.
    if (m_takeList) {
        const WindowControls::Takes& k = c.takes;
        onButton(c.takesbtn, [this] { m_takeList->open(); });
        onClick(k.takelist, [this] { m_takeList->takelistClick(); });
        onButton(k.takeplay, [this] { m_takeList->takeplayClick(); });
        onButton(k.takecmp, [this] { m_takeList->takecmpClick(); });
        onButton(k.takedel, [this] { m_takeList->takedelClick(); });
        onButton(k.takeclose, [this] { m_takeList->close(); });
        onButton(k.takeexit, [this] { m_takeList->close(); });
        k.takesmag->on("MouseDown", [this](const platform::ControlEvent& e) {
            // Only the left button drags the takes window.
            if (e.button == platform::buttons::kLeft)
                m_io.takesForm->beginSystemMove();
        });
        // Unloading the takes window closes the list, as its two close buttons do.
        m_io.takesForm->on("Unload", [this](const platform::ControlEvent&) { m_takeList->close(); });
    }
    onButton(c.startrec, [this] { m_recording->startrecClick(); });
    onButton(c.stoprec, [this] { m_recording->stoprecClick(); });
    onButton(c.playrec, [this] { m_recording->playrecClick(); });

    for (int i = 0; i < 2; ++i) {
        // Both minimise buttons, and both help buttons, share one handler each.
        onButton(c.Minimize[static_cast<size_t>(i)], [this] { m_chrome->minimizeClick(); });
        onButton(c.helpbtn[static_cast<size_t>(i)], [this] { m_chrome->helpbtnClick(); });
    }
    // exit[0] and backbtn go back to the launcher, while exit[1] only closes the follow-read
    // screen.
    onButton(c.exit[0], [this] { m_chrome->backToLauncher(); });
    onButton(c.backbtn, [this] { m_chrome->backToLauncher(); });
    onButton(c.exit[1], [this] { m_chrome->exit1Click(); });
    onButton(c.backbtn1, [this] { m_chrome->backbtn1Click(); });

    // Timer1's ticks drive the pauses between clips, and recordcount's ticks drive the progress
    // monitor.
    c.Timer1->on("Timer", [this](const platform::ControlEvent&) { m_modes->pauseTick(); });
    c.recordcount->on("Timer", [this](const platform::ControlEvent&) { m_monitor->tick(); });
    m_io.wmp->setOnPlayStateChange([this](int, int) {
        // After either window has unloaded, state changes are ignored.
        if (m_unloaded)
            return;
        // A single play (the model before the take) ends without a repeat.
        if (m_io.wmp->playState() == platform::ItemPlayer::kStopped && m_audio->clipEnded())
            return;
        m_modes->playStateChange();
    });

    // Keys pressed anywhere in the window that no box being edited takes.
    m_main.setCommandKeys(Keys::commandKeys());
    m_main.on("KeyDown", [this](const platform::ControlEvent& e) { m_keys->keyDown(e.keyCode); });
    m_main.on("Unload", [this](const platform::ControlEvent&) { formUnload(); });
    // The proxy's unload sets m_unloaded itself, so a later formUnload, and any later player
    // change, does nothing.
    m_mirrorForm.on("Unload", [this](const platform::ControlEvent&) {
        m_unloaded = true;
        if (m_io.endProgram)
            m_io.endProgram();
    });
    // Every state change of the proxy runs a follow step, which acts only while following.
    m_mirrorForm.on("WindowStateChange", [this](const platform::ControlEvent&) { m_chrome->mirrorTick(); });
}

void LessonWindow::readSettings()
{
    WindowState& s = m_state;
    WindowControls& c = m_controls;
    const std::string path = m_io.programFolder + "/setting/system.ini";
    // Without a profile opener, or when it gives null, every value below is its fallback.
    std::unique_ptr<platform::ProfileFile> profile = m_io.openProfile ? m_io.openProfile(path) : nullptr;
    auto read = [&](const char* section, const char* key, const char* fallback) {
        std::string value = profile ? profile->read(section, key, fallback) : std::string(fallback);
        // The buffer holds the value followed by NUL characters.
        s.profileBuffer = value;
        // The buffer holds at least 255 characters; for example, "dext1" is followed by 250 NULs,
        // while a longer value keeps its own length.
        s.profileBuffer.resize(std::max<size_t>(value.size(), 255), '\0');
        return value;
    };
    c.kechenglabel->setText(read("study", "kecheng", "dext1"));
    const std::string title = read("setting", "kechengming", kDefaultTitle);
    c.kechengminglabel[1]->setText(title);
    c.kechengminglabel[0]->setText(title);
    c.keyilabel->setText(read("setting", "yinfou", "0"));
    // The compared text is the one just written to keyilabel, so the default "0" also hides
    // ddanxuan 5 and 2.
    if (c.keyilabel->text() == "0") {
        c.ddanxuan[5].setVisible(false);
        c.ddanxuan[2].setVisible(false);
    }
    c.tbktlabel->setText(read("study", "tbkt", "1"));
    // A study mode that is not 1, 2 or 3 (or not a number at all) starts in follow-read.
    const long mode = window::wholeNumber(c.tbktlabel->text(), window::studymode::kFollowRead);
    s.studyMode = (mode >= window::studymode::kFollowRead && mode <= window::studymode::kRepeatRead) ? static_cast<int>(mode)
                                                                                                     : window::studymode::kFollowRead;
    c.sslabel->setText(read("study", "kewen", "dext1"));
}

void LessonWindow::formLoad()
{
    WindowState& s = m_state;
    WindowControls& c = m_controls;

    // 1. The outline: a rounded rectangle with 28 × 28 corner ellipses, less an empty
    // ellipse, handed to the window, which keeps it.
    const int w = platform::twipsToPixels(m_main.width() > 0 ? m_main.width() : kDesignWidth);
    const int h = platform::twipsToPixels(m_main.height() > 0 ? m_main.height() : kDesignHeight);
    const platform::Region outline = platform::Region::roundRect(0, 0, w, h, kCornerEllipse, kCornerEllipse);
    // With right and bottom exclusive, this ellipse covers no pixels, so the subtraction leaves
    // the outline as it is.
    const platform::Region hole = platform::Region::ellipse(0, 0, 0, 0);
    m_main.setShape(outline.subtracted(hole));
    s.shapeRegion = s.outlineRegion = s.holeRegion = 0;

    // 2, 3. Effect sounds on; the proxy comes up (it shows this window once loading ends).
    s.effectSoundOn = true;
    // Only the proxy is shown here; the lesson window is shown by loadMirror at the end.
    m_mirrorForm.setVisible(true);

    // 4, 5.
    c.richeck->setValue(1);
    c.hancheck->setValue(1);
    m_data.setDatabaseName(m_io.programFolder + "/data/shuju.dat");

    // 6, 7.
    s.pauseSeconds = study::settingFrom(c.miaotext->text(), 1);
    s.repeatTimes = study::settingFrom(c.cishutext->text(), 1);
    s.repeatDone = 1;
    s.autoItemIndex = 1;
    s.autoPlayState = window::autoplay::kRunning;
    // The buffer starts as 255 NULs, and readSettings then overwrites it on each read.
    s.profileBuffer.assign(255, '\0');

    // 8-11. The settings, then the part chosen last.
    readSettings();
    // With the defaults, the lesson id is "dext1" + "dext1", that is "dext1dext1".
    s.lessonId = c.kechenglabel->text() + c.sslabel->text();
    s.lessonTable = "study";
    // m_part->load fills the list's rows, so the columns added below come after the rows are in.
    m_part->load(s.lessonId, false, false);

    // 12, 13. Columns, then the rows were filled by the query above.
    platform::ListView& list = *c.ListView1;
    // The two text columns each get half the list's width; "sound" and "fy" get the default width.
    list.addColumn("日文", list.width() / 2);
    list.addColumn("中文", list.width() / 2);
    list.addColumn("sound");
    list.addColumn("fy");

    // Every row shows small icon 3 of the image list (the rows were given it above).
    if (platform::Control* images = m_main.find("ImageList1"); images && m_io.loadPicture) {
        std::vector<platform::Picture> icons;
        std::istringstream names(images->attribute("images"));
        for (std::string name; names >> name;)
            icons.push_back(m_io.loadPicture(name));
        list.setIcons(std::move(icons));
    }

    // 14. Row 1 in the two large panes; indexlabel stays empty.
    list.select(1);
    c.zhengwentext[0]->setText(list.cell(1, 0));
    c.zhengwentext[1]->setText(list.cell(1, 1));
    c.soundlabel->setText(list.cell(1, 2));

    // 15-18. Menu and study buttons at rest, the player halted and set to play once.
    for (s.loopIndex = 1; s.loopIndex <= 4; ++s.loopIndex) {
        c.xuanxiang1[static_cast<size_t>(s.loopIndex)]->setVisible(false);
        c.xuanxiang[static_cast<size_t>(s.loopIndex)].setVisible(true);
    }
    c.jibenbtn[window::jiben::kListen].setVisible(false);
    c.jibenbtn[window::jiben::kStartRun].setVisible(true);
    c.jibenbtn[window::jiben::kStopRun].setVisible(false);
    // Pausing and auto-play are stopped before the halt, so no pending pause can start a clip.
    c.Timer1->setInterval(0);
    s.autoPlayState = window::autoplay::kStopped;
    m_audio->halt();
    m_io.wmp->setPlayCount(1);

    // The speed settings are loaded, the key names added to the tool tips (once, here), and the
    // review started, all after the list and buttons are set.
    m_speed->load();
    m_keys->nameKeysInToolTips();
    m_review->start();

    // The proxy's first tick finds it in its normal state and shows this window.
    m_chrome->loadMirror();
}

void LessonWindow::formUnload()
{
    // The guard turns any later call into a no-op, for example the main window's Unload after the
    // launcher button has already run formUnload.
    if (m_unloaded)
        return;
    m_unloaded = true;
    // The region handles in the state are cleared; the windows keep the shapes they were given.
    m_state.shapeRegion = m_state.outlineRegion = m_state.holeRegion = 0;
    if (m_io.endProgram)
        m_io.endProgram();
}

} // namespace shell
