// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson content parts on their own: each made with only the controls and state it
// declares, on a bare form of fakes.

#include <gtest/gtest.h>

#include "content/CategoryChange.h"
#include "content/LessonData.h"
#include "content/LessonPart.h"
#include "content/Navigation.h"
#include "content/TextPanes.h"
#include "controls/xp/XpCheckBox.h"
#include "controls/xp/XpRadioButton.h"
#include "controls/button/ButtonEx.h"
#include "platform/window/ControlEvent.h"
#include "tests/fakes/InMemoryLessonSource.h"
#include "tests/fakes/RecordingEffects.h"
#include "tests/support/PartForm.h"
#include "window/EffectSounds.h"
#include "window/StudyNames.h"

namespace {

using fakes::PartForm;

// The panes and switches of both screens.
struct Panes {
    // Collects the TextPanes controls from the form: the list, two zhengwentext labels, six
    // fayintext labels, the other labels and the six check boxes.
    PartForm& f;
    content::TextPanes::Controls c;
    explicit Panes(PartForm& form)
        : f(form)
    {
        c.list = f.list();
        for (int i = 0; i < 2; ++i)
            c.zhengwentext[static_cast<size_t>(i)] = f.label("zhengwentext", i);
        for (int i = 0; i < 6; ++i)
            c.fayintext[static_cast<size_t>(i)] = f.label("fayintext", i);
        c.jptext = f.label("jptext");
        c.cntext = f.label("cntext");
        c.jplabel = f.label("jplabel");
        c.cnlabel = f.label("cnlabel");
        c.fayinlabel = f.label("fayinlabel");
        c.listlabel = f.label("listlabel");
        c.listclabel = f.label("listclabel");
        c.richeck = f.hosted<controls::XpCheckBox>("richeck");
        c.hancheck = f.hosted<controls::XpCheckBox>("hancheck");
        c.fycheck = f.hosted<controls::XpCheckBox>("fycheck");
        c.riyucheck = f.hosted<controls::XpCheckBox>("riyucheck");
        c.cncheck = f.hosted<controls::XpCheckBox>("cncheck");
        c.fycheck1 = f.hosted<controls::XpCheckBox>("fycheck1");
    }
};

} // namespace

TEST(TextPanes, ShowsTheSelectedRowEverywhereAndEmptiesWithoutOne)
{
    PartForm f;
    Panes p(f);
    content::TextPanes panes(p.c);
    // Three rows with the prefix "b"; row 2 is then selected.
    fakes::fillRows(*p.c.list, "b", 3);
    p.c.list->select(2);
    panes.xiantext();
    const auto& c = p.c;
    // The selected row's Japanese text goes to five places, its Chinese text to five others, and
    // its bracketed fayin text to three.
    EXPECT_EQ((std::vector<std::string> {
                  c.zhengwentext[0]->text(), c.jptext->text(), c.jplabel->text(), c.fayintext[0]->text(), c.fayintext[3]->text() }),
        std::vector<std::string>(5, "b2 jp"));
    EXPECT_EQ((std::vector<std::string> {
                  c.zhengwentext[1]->text(), c.cntext->text(), c.cnlabel->text(), c.fayintext[2]->text(), c.fayintext[5]->text() }),
        std::vector<std::string>(5, "b2 cn"));
    EXPECT_EQ((std::vector<std::string> { c.fayintext[1]->text(), c.fayintext[4]->text(), c.fayinlabel->text() }),
        std::vector<std::string>(3, "[fy2]"));
    // listlabel and listclabel show the selected row over the row count.
    EXPECT_EQ(c.listlabel->text() + "/" + c.listclabel->text(), "2/3");
    p.c.list->clear();
    panes.xiantext();
    // With the list emptied, the texts are cleared and the count reads 0/0.
    EXPECT_EQ(c.zhengwentext[0]->text() + c.fayinlabel->text(), "");
    EXPECT_EQ(c.listlabel->text() + "/" + c.listclabel->text(), "0/0");
}

TEST(TextPanes, EachSwitchGovernsItsOwnScreensTexts)
{
    PartForm f;
    Panes p(f);
    content::TextPanes panes(p.c);
    const auto& c = p.c;
    struct Case {
        const char* name;
        window::CheckBox box;
        // A pointer to the member handler for each box, called on the one panes object.
        void (content::TextPanes::*click)();
        std::vector<platform::Control*> governed;
    } cases[] = {
        { "richeck", c.richeck, &content::TextPanes::richeckClick, { c.zhengwentext[0], c.fayintext[0] } },
        { "hancheck", c.hancheck, &content::TextPanes::hancheckClick, { c.zhengwentext[1], c.fayintext[2] } },
        { "fycheck", c.fycheck, &content::TextPanes::fycheckClick, { c.fayintext[1] } },
        { "riyucheck", c.riyucheck, &content::TextPanes::riyucheckClick, { c.jplabel, c.jptext, c.fayintext[3] } },
        { "cncheck", c.cncheck, &content::TextPanes::cncheckClick, { c.cntext, c.cnlabel, c.fayintext[5] } },
        { "fycheck1", c.fycheck1, &content::TextPanes::fycheck1Click, { c.fayintext[4], c.fayinlabel } },
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        // The handler runs before the box flips: a box at 1 is being cleared.
        t.box->setValue(1);
        (panes.*t.click)();
        for (platform::Control* governed : t.governed)
            EXPECT_FALSE(governed->visible()) << governed->displayName();
        t.box->setValue(0);
        (panes.*t.click)();
        for (platform::Control* governed : t.governed)
            EXPECT_TRUE(governed->visible()) << governed->displayName();
    }
}

TEST(Navigation, StepsCountFromTheRecordedRowAndKeysFollowOnlyWhenListening)
{
    PartForm f;
    Panes p(f);
    content::TextPanes panes(p.c);
    platform::Control* indexlabel = f.label("indexlabel");
    platform::Control* soundlabel = f.label("soundlabel");
    // A plain int read by nav. Changing it later, as the test does, changes how nav follows the
    // list.
    int studyMode = window::studymode::kFollowRead;
    content::Navigation nav({ p.c.list, indexlabel, soundlabel }, studyMode, panes);
    fakes::fillRows(*p.c.list, "b", 4);
    p.c.list->select(1);

    // No row has been recorded yet, and row 1 has no previous row, so the index stays empty.
    nav.prei(); // before any row was reached: row 1, the row shown, has no previous
    EXPECT_EQ(indexlabel->text(), "");
    nav.nexti();
    EXPECT_EQ(p.c.list->selectedRow(), 2);
    // The list moves by itself; in follow-read the record stays, so next counts from it.
    p.c.list->selectedByUser(4);
    nav.listKeyUp(platform::keys::kEnd);
    EXPECT_EQ(indexlabel->text(), "2");
    nav.nexti();
    EXPECT_EQ(indexlabel->text(), "3");
    // Listening: the key is followed, panes and sound name included.
    studyMode = window::studymode::kListenRead;
    p.c.list->selectedByUser(1);
    nav.listKeyUp(platform::keys::kHome);
    EXPECT_EQ(indexlabel->text() + " " + soundlabel->text() + " " + p.c.jptext->text(), "1 b1 b1 jp");
    // At row 1, prei stays on row 1.
    nav.prei();
    EXPECT_EQ(indexlabel->text(), "1");
    EXPECT_FALSE(nav.reachFirstRow()); // a row was reached already
}

TEST(LessonPart, FillsTheListAndNamesWhatIsMissingInChinese)
{
    PartForm f;
    platform::ListView* list = f.list();
    // One table with two rows of four fields each.
    fakes::InMemoryLessonSource store { { { "dext1基本课文", { { "a jp", "a cn", "a", "fa" }, { "b jp", "b cn", "b", "fb" } } } } };
    bool opens = true;
    // The source factory returns nullptr once opens is false, which lets the test show an
    // unreadable data file.
    content::LessonData data([&](const std::string&) -> std::unique_ptr<platform::LessonSource> {
        if (!opens)
            return nullptr;
        return std::make_unique<fakes::InMemoryLessonSource>(store);
    });
    data.setDatabaseName("/c/data/shuju.dat");
    std::string query;
    const std::string table = "study";
    int newItem = 0;
    // The part writes the query and newItem through the references given here.
    content::LessonPart part(data, *list, &f.alerts, { query, table, newItem });

    // The query is built from the table name and the lesson id. Both rows load with the row icon,
    // and newItem ends at 2.
    part.load("dext1基本课文", true, true);
    EXPECT_EQ(query, "SELECT * FROM study WHERE id = 'dext1基本课文'");
    ASSERT_EQ(list->rowCount(), 2);
    EXPECT_EQ(list->cell(2, 2), "b");
    EXPECT_EQ(list->row(2).icon, content::LessonPart::kRowIcon);
    EXPECT_EQ(newItem, 2);
    EXPECT_TRUE(f.alerts.notices.empty());

    // An id with no content empties the list and gives one notice naming the id and the data file.
    part.load("dext1单词", true, true);
    EXPECT_EQ(list->rowCount(), 0);
    ASSERT_EQ(f.alerts.notices.size(), 1u);
    EXPECT_EQ(f.alerts.notices[0].title, "没有课程内容");
    EXPECT_EQ(f.alerts.notices[0].message, "课程数据文件中没有“dext1单词”的内容：\n/c/data/shuju.dat");

    opens = false;
    data.setDatabaseName("/c/data/other.dat");
    // A source that cannot be opened gives a second notice, naming the new data file and the
    // reason in brackets.
    part.load("dext1基本课文", true, true);
    ASSERT_EQ(f.alerts.notices.size(), 2u);
    EXPECT_EQ(f.alerts.notices[1].message, "课程数据文件无法读取（文件无法读取）：\n/c/data/other.dat");
}

TEST(CategoryChange, EndsPlaybackReloadsAndShowsTheWordFramesOnlyForWords)
{
    PartForm f;
    Panes p(f);
    content::TextPanes panes(p.c);
    content::CategoryChange::Controls c;
    for (int i = 0; i < 6; ++i)
        c.ddanxuan[static_cast<size_t>(i)] = f.hosted<controls::XpRadioButton>("ddanxuan", i);
    c.startRun = f.hosted<controls::ButtonEx>("jibenbtn", 0);
    c.stopRun = f.hosted<controls::ButtonEx>("jibenbtn", 3);
    for (int i = 0; i < 4; ++i)
        c.selmag[static_cast<size_t>(i)] = f.label("selmag", i);
    c.fayinframe = f.label("fayinframe");
    c.fayinframe1 = f.label("fayinframe1");
    c.fayinlabel = p.c.fayinlabel;
    c.fycheck1 = p.c.fycheck1;
    c.kechenglabel = f.label("kechenglabel");
    c.kechenglabel->setText("dext2");
    c.indexlabel = f.label("indexlabel");
    c.list = p.c.list;
    c.Timer1 = f.timer("Timer1");

    fakes::InMemoryLessonSource store { { { "dext2单词", { { "w jp", "w cn", "w", "fw" } } },
        { "dext2基本课文", { { "s jp", "s cn", "s", "" } } } } };
    content::LessonData data([&](const std::string&) { return std::make_unique<fakes::InMemoryLessonSource>(store); });
    std::string query, lessonId;
    const std::string table = "study";
    // Playback starts as running, and the item index starts at 7, so the reset to 1 can be seen.
    int newItem = 0, autoPlayState = window::autoplay::kRunning, loopIndex = 0, autoItemIndex = 7;
    content::LessonPart part(data, *c.list, &f.alerts, { query, table, newItem });
    fakes::RecordingEffects effectPlayer;
    const bool effectsOn = true;
    window::EffectSounds effects(effectsOn, &effectPlayer, "/c");
    int halts = 0;
    // The halt callback only counts how often playback is ordered to stop.
    content::CategoryChange category(c, { autoPlayState, loopIndex, lessonId, autoItemIndex }, effects, part, panes, [&] { ++halts; });

    // The timer, selmag[1] and fycheck1 are preset so that gotFocus can be seen resetting them.
    c.Timer1->setInterval(500);
    c.selmag[1]->setEnabled(false);
    c.fycheck1->setValue(1);
    // Category 5 stops playback once and zeroes the timer. The lesson id becomes kechenglabel's
    // dext2 plus the words suffix, its row is shown, and the click sound plays from the music
    // folder.
    category.gotFocus(5);
    EXPECT_EQ(halts, 1);
    EXPECT_EQ(c.Timer1->interval(), 0);
    EXPECT_EQ(autoPlayState, window::autoplay::kStopped);
    EXPECT_TRUE(c.selmag[1]->enabled());
    EXPECT_EQ(lessonId, "dext2单词");
    EXPECT_EQ(p.c.jptext->text(), "w jp");
    EXPECT_EQ(autoItemIndex, 1);
    EXPECT_TRUE(c.ddanxuan[2]->Value());
    EXPECT_FALSE(c.ddanxuan[5]->Value()); // the clicked button marks itself by its own click
    EXPECT_TRUE(c.fayinframe->visible() && c.fayinframe1->visible() && c.fayinlabel->visible());
    EXPECT_EQ(effectPlayer.paths(), (std::vector<std::string> { "/c/music/Clique.wav" }));

    // Category 0 loads the text lesson, hides the word frames, disables fycheck1 and sets
    // ddanxuan[3].
    category.gotFocus(0);
    EXPECT_EQ(lessonId, "dext2基本课文");
    EXPECT_FALSE(c.fayinframe->visible() || c.fayinframe1->visible() || c.fayinlabel->visible());
    EXPECT_FALSE(c.fycheck1->Enabled());
    EXPECT_TRUE(c.ddanxuan[3]->Value());
}
