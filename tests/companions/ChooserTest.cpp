// SPDX-License-Identifier: GPL-3.0-or-later
#include "companions/chooser/CourseChooser.h"

#include <gtest/gtest.h>

#include "controls/button/ButtonEx.h"
#include "tests/companions/CompanionHarness.h"

namespace companions {
namespace {

using companionharness::kFolder;
using platform::CourseLesson;
using platform::CourseLessons;

// These are the Enter and Escape key codes as the chooser's key handlers receive them.
constexpr int kEnter = 13;
constexpr int kEscape = 27;

// The third lesson has an empty title and only one nonzero count. It exercises the untitled label
// and a parts cell that omits zero counts.
CourseLessons threeLessons()
{
    return { { { "dext1", "Lesson1  家庭问候", { 9, 6, 12 } }, { "dext2", "Lesson2  学校生活", { 8, 6, 13 } },
                 { "dext3", "", { 0, 0, 4 } } },
        true };
}

// The chooser on fakes, loaded: the settings say the learner is on dext2 and came from the player.
struct Chooser {
    // LESSONS is a Result, so a case can hand the catalog an error instead. A failed bind is
    // reported with EXPECT rather than ASSERT, so load still runs and the test goes on.
    explicit Chooser(platform::Result<CourseLessons> lessons = threeLessons(), const std::string& current = "dext2")
        : catalog(std::move(lessons))
    {
        // Current lesson, text part, lesson title, and tongji/xuanze, which names the place the
        // learner came from ("main", the player).
        services.settings = companionfakes::MemorySettings { { "study", "kecheng", current }, { "study", "kewen", "单词" },
            { "setting", "kechengming", "Lesson2  学校生活" }, { "tongji", "xuanze", "main" } };
        form = services.load(chooserWindowDescription());
        window = std::make_unique<CourseChooser>(*form, services.io(), catalog);
        const platform::Status bound = window->bind();
        EXPECT_TRUE(bound.ok()) << (bound.ok() ? "" : bound.error().message);
        window->load();
    }
    platform::ListView& list() { return *form->findAs<platform::ListView>("lessonlist"); }
    controls::ButtonEx& ok() { return *form->findAs<platform::CustomControl>("okbtn")->as<controls::ButtonEx>(); }
    // The list's key release after the view moved the selection to ROW.
    void keyUp(int keyCode, int row)
    {
        // The view moves the selection before the list raises its key release. This mirrors that
        // order.
        list().selectedByUser(row);
        platform::ControlEvent e { "KeyUp" };
        e.keyCode = keyCode;
        list().raise(e);
    }

    // These are declared before form and window, so they are built first and destroyed after the
    // window that holds references to them.
    companionharness::Services services;
    companionfakes::SetCatalog catalog;
    std::unique_ptr<platform::Form> form;
    std::unique_ptr<CourseChooser> window;
};

// Rows are numbered from 1. The parts column lists only nonzero counts, so {0, 0, 4} shows as "单词
// 4". An empty title shows as "（无标题）".
TEST(ChooserTest, ListsEveryLessonWithItsPartsAndSelectsTheCurrentOne)
{
    Chooser c;
    ASSERT_EQ(c.list().rowCount(), 3);
    const std::vector<std::vector<std::string>> expected = { { "dext1", "Lesson1  家庭问候", "基本 9 · 应用 6 · 单词 12" },
        { "dext2", "Lesson2  学校生活", "基本 8 · 应用 6 · 单词 13" }, { "dext3", "（无标题）", "单词 4" } };
    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ((std::vector<std::string> { c.list().cell(row, 0), c.list().cell(row, 1), c.list().cell(row, 2) }), expected[row - 1]);
    // The settings name dext2, which is the second row.
    EXPECT_EQ(c.list().selectedRow(), 2);
    EXPECT_EQ(c.form->focus(), &c.list());
    EXPECT_TRUE(c.form->visible());
    EXPECT_TRUE(c.ok().Enabled());
    EXPECT_FALSE(c.form->shape().isEmpty());
}

TEST(ChooserTest, ALessonNotInTheFileLeavesTheFirstSelected)
{
    Chooser c(threeLessons(), "dext9");
    // A lesson code absent from the catalog leaves row 1 selected.
    EXPECT_EQ(c.list().selectedRow(), 1);
}

// Each way of choosing must write all three values in a single batch and start the player. The
// text part is reset to 基本课文 even though the settings held 单词. An untitled lesson stores its code
// as its title.
TEST(ChooserTest, ChoosingWritesTheLessonInOneWriteThenStartsThePlayerAndEnds)
{
    struct Case {
        const char* name;
        std::function<void(Chooser&)> choose;
        std::string code, title;
    };
    const std::vector<Case> cases = {
        { "Enter on a row", [](Chooser& c) { c.keyUp(kEnter, 1); }, "dext1", "Lesson1  家庭问候" },
        { "double click",
            [](Chooser& c) {
                c.list().select(2);
                c.list().raise("DblClick");
            },
            "dext2", "Lesson2  学校生活" },
        { "start button, untitled lesson",
            [](Chooser& c) {
                c.list().select(3);
                companionharness::click(*c.form, "okbtn");
            },
            "dext3", "dext3" },
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        Chooser c;
        t.choose(c);
        // Exactly one write call is expected, so the values must not be split over several writes.
        ASSERT_EQ(c.services.settings.writes.size(), 1u);
        const std::vector<platform::ProfileValue>& written = c.services.settings.writes[0];
        ASSERT_EQ(written.size(), 3u);
        EXPECT_EQ((std::vector<std::string> { written[0].section + "/" + written[0].key + "=" + written[0].value,
                      written[1].section + "/" + written[1].key + "=" + written[1].value,
                      written[2].section + "/" + written[2].key + "=" + written[2].value }),
            (std::vector<std::string> { "study/kecheng=" + t.code, "study/kewen=基本课文", "setting/kechengming=" + t.title }));
        EXPECT_EQ(c.services.launcher.started, std::vector<std::string> { kFolder + "/main" });
        EXPECT_EQ(c.services.ended, 1);
        EXPECT_TRUE(c.services.alerts.notices.empty());
    }
}

TEST(ChooserTest, UnwritableSettingsAreToldAndNothingIsWrittenOrStarted)
{
    Chooser c;
    // After a failed write, the settings keep their old values, nothing starts, the window stays,
    // and one notice carries the error's text.
    c.services.settings.failWrites({ platform::Error::Code::WriteFailed,
        "The settings file /course/setting/system.ini could not be written: the file is read-only." });
    c.keyUp(kEnter, 1);
    EXPECT_EQ(c.services.settings.value("study", "kecheng"), "dext2");
    EXPECT_EQ(c.services.settings.value("setting", "kechengming"), "Lesson2  学校生活");
    EXPECT_TRUE(c.services.launcher.started.empty());
    EXPECT_EQ(c.services.ended, 0);
    ASSERT_EQ(c.services.alerts.notices.size(), 1u);
    EXPECT_EQ(c.services.alerts.notices[0].title, "无法保存课程选择");
    EXPECT_NE(c.services.alerts.notices[0].message.find("the file is read-only"), std::string::npos);
}

// The Enter that answers the message box is released over the list: it does not choose again;
// the next Enter does.
TEST(ChooserTest, TheKeyThatAnswersAMessageBoxDoesNotActAgain)
{
    Chooser c;
    c.services.settings.failWrites({ platform::Error::Code::WriteFailed, "read-only" });
    c.keyUp(kEnter, 1);
    // This release stands for the Enter that dismissed the message box. It must neither write nor
    // raise a second notice.
    c.keyUp(kEnter, 1);
    EXPECT_EQ(c.services.settings.writes.size(), 1u);
    EXPECT_EQ(c.services.alerts.notices.size(), 1u);
    // The following Enter acts normally again: a second write attempt and a second notice.
    c.keyUp(kEnter, 1);
    EXPECT_EQ(c.services.settings.writes.size(), 2u);
    EXPECT_EQ(c.services.alerts.notices.size(), 2u);
}

TEST(ChooserTest, APlayerThatCannotStartIsToldAndTheChooserStays)
{
    Chooser c;
    // Only the player fails to start. The settings are still written (dext3), but the window does
    // not end.
    c.services.launcher.failFor(kFolder + "/main");
    c.keyUp(kEnter, 3);
    EXPECT_EQ(c.services.settings.value("study", "kecheng"), "dext3");
    EXPECT_EQ(c.services.ended, 0);
    ASSERT_EQ(c.services.alerts.notices.size(), 1u);
    EXPECT_EQ(c.services.alerts.notices[0].title, "无法开始学习");
}

TEST(ChooserTest, GoingBackChangesNothingAndReturnsWhereTheLearnerCameFrom)
{
    struct Case {
        const char* name;
        const char* from; // tongji/xuanze
        std::function<void(Chooser&)> back;
        std::string started;
    };
    const std::vector<Case> cases = {
        { "Esc in the list, from the player", "main", [](Chooser& c) { c.keyUp(kEscape, 1); }, kFolder + "/main" },
        { "back button, from the launcher", "Tovanel", [](Chooser& c) { companionharness::click(*c.form, "backbtn"); },
            kFolder + "/Tovanel" },
        { "close button, no key", "", [](Chooser& c) { companionharness::click(*c.form, "exitbtn"); }, kFolder + "/Tovanel" },
        { "Esc on a button, from the player", "main", [](Chooser& c) { companionharness::keyDown(*c.form, "okbtn", kEscape); },
            kFolder + "/main" },
        { "the window closed", "main", [](Chooser& c) { c.form->raise("Unload"); }, kFolder + "/main" },
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        Chooser c;
        // Setting the origin counts as a write, so the list is cleared afterwards. Only writes
        // made by going back are then checked.
        c.services.settings.writeAll({ { "tongji", "xuanze", t.from } });
        c.services.settings.writes.clear();
        t.back(c);
        EXPECT_TRUE(c.services.settings.writes.empty());
        EXPECT_EQ(c.services.launcher.started, std::vector<std::string> { t.started });
        EXPECT_EQ(c.services.ended, 1);
    }
}

TEST(ChooserTest, AWayBackThatCannotOpenKeepsTheChooserUnlessItIsClosed)
{
    Chooser c;
    // When no program can start, Esc gives a notice and the window stays. Unload still ends it.
    c.services.launcher.failAll();
    c.keyUp(kEscape, 1);
    EXPECT_EQ(c.services.ended, 0);
    ASSERT_EQ(c.services.alerts.notices.size(), 1u);
    EXPECT_EQ(c.services.alerts.notices[0].title, "无法返回");
    c.form->raise("Unload");
    EXPECT_EQ(c.services.ended, 1);
}

TEST(ChooserTest, AnUnreadableLessonFileIsToldAndLeavesOnlyTheWayBack)
{
    // The note shows only the path taken from the error message, while the notice carries the full
    // message.
    Chooser c(platform::Error { platform::Error::Code::NotFound, "The lesson file /course/data/shuju.dat is missing." });
    EXPECT_EQ(c.list().rowCount(), 0);
    EXPECT_FALSE(c.ok().Enabled());
    const platform::Control* note = c.form->find("notelabel");
    EXPECT_TRUE(note->visible());
    EXPECT_EQ(note->text(), "无法读取课程文件：/course/data/shuju.dat");
    ASSERT_EQ(c.services.alerts.notices.size(), 1u);
    EXPECT_EQ(c.services.alerts.notices[0].title, "无法读取课程");
    EXPECT_NE(c.services.alerts.notices[0].message.find("is missing"), std::string::npos);

    // With no rows, Enter writes nothing. Esc still returns to the player named in the settings.
    c.keyUp(kEnter, 0);
    EXPECT_TRUE(c.services.settings.writes.empty());
    c.keyUp(kEscape, 0);
    EXPECT_EQ(c.services.launcher.started, std::vector<std::string> { kFolder + "/main" });
}

TEST(ChooserTest, AFileWithoutLessonsSaysSo)
{
    // An empty lesson list shows the note but raises no notice, and the start button stays
    // disabled.
    Chooser c(CourseLessons { {}, true });
    EXPECT_EQ(c.form->find("notelabel")->text(), "课程文件里没有课文。");
    EXPECT_TRUE(c.services.alerts.notices.empty());
    EXPECT_FALSE(c.ok().Enabled());
}

} // namespace
} // namespace companions
