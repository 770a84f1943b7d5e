// SPDX-License-Identifier: GPL-3.0-or-later
#include "companions/launcher/HomeWindow.h"

#include <gtest/gtest.h>

#include "tests/companions/CompanionHarness.h"

namespace companions {
namespace {

using companionharness::kFolder;

// Builds the launcher on fakes: the settings are seeded, the form comes from the real description,
// then bind and load run in that order. By default the settings hold a lesson name under section
// "setting", key "kechengming".
struct Home {
    explicit Home(std::initializer_list<platform::ProfileValue> settings = { { "setting", "kechengming", "Lesson2  学校生活" } })
    {
        // The settings are replaced before io() is called. The window's pointer therefore goes to
        // this object, and later value() checks see exactly what the window wrote.
        services.settings = companionfakes::MemorySettings(settings);
        form = services.load(launcherWindowDescription());
        window = std::make_unique<HomeWindow>(*form, services.io());
        // A bind error shows up as a failed expectation, not an abort, so load() still runs after
        // it.
        const platform::Status bound = window->bind();
        EXPECT_TRUE(bound.ok()) << (bound.ok() ? "" : bound.error().message);
        window->load();
    }
    companionharness::Services services;
    std::unique_ptr<platform::Form> form;
    std::unique_ptr<HomeWindow> window;
};

TEST(HomeWindowTest, ShowsTheCurrentLessonOrSaysThereIsNone)
{
    Home home;
    EXPECT_EQ(home.form->find("titlelabel")->text(), "Lesson2  学校生活");
    EXPECT_TRUE(home.form->visible());
    EXPECT_EQ(home.form->focus(), home.form->find("studybtn"));
    // The empty list replaces the default, so "kechengming" is absent and the placeholder title is
    // shown instead.
    Home fresh({});
    EXPECT_EQ(fresh.form->find("titlelabel")->text(), "还没有选择课文：请点「课程选择」");
}

TEST(HomeWindowTest, EachButtonHandsOverAsItSays)
{
    struct Case {
        const char* button;
        std::vector<std::string> started;
        int ended;
        std::optional<std::string> xuanze;
    };
    // Study and choose each start one program and end the launcher. Help starts one but keeps the
    // launcher open. Quit and exit start nothing. Only choosebtn writes "xuanze" under "tongji",
    // with the value "Tovanel".
    const std::vector<Case> cases = {
        { "studybtn", { kFolder + "/main" }, 1, std::nullopt },
        { "choosebtn", { kFolder + "/Selvorn" }, 1, "Tovanel" },
        { "helpbtn", { kFolder + "/Nuvessa" }, 0, std::nullopt },
        { "quitbtn", {}, 1, std::nullopt },
        { "exitbtn", {}, 1, std::nullopt },
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.button);
        // A fresh Home for each case keeps the launcher's record, the ended count and the notices
        // from leaking between buttons.
        Home home;
        companionharness::click(*home.form, t.button);
        EXPECT_EQ(home.services.launcher.started, t.started);
        EXPECT_EQ(home.services.ended, t.ended);
        EXPECT_EQ(home.services.settings.value("tongji", "xuanze"), t.xuanze);
        EXPECT_TRUE(home.services.alerts.notices.empty());
    }
}

TEST(HomeWindowTest, AProgramThatCannotStartIsToldAndTheLauncherStays)
{
    for (const auto& [button, title] : { std::pair { "studybtn", "无法开始学习" }, std::pair { "choosebtn", "无法打开课程选择" },
             std::pair { "helpbtn", "无法打开帮助" } }) {
        SCOPED_TRACE(button);
        Home home;
        // With every start refused, each of the three buttons must leave the launcher running and
        // give exactly one notice, titled for that button.
        home.services.launcher.failAll();
        companionharness::click(*home.form, button);
        EXPECT_EQ(home.services.ended, 0);
        ASSERT_EQ(home.services.alerts.notices.size(), 1u);
        EXPECT_EQ(home.services.alerts.notices[0].title, title);
    }
}

TEST(HomeWindowTest, TheChooserStartsEvenWhenTheSettingsCannotBeWritten)
{
    Home home;
    // A refused settings write must not block the start: the chooser still starts and the launcher
    // still ends.
    home.services.settings.failWrites({ platform::Error::Code::WriteFailed, "read-only" });
    companionharness::click(*home.form, "choosebtn");
    EXPECT_EQ(home.services.launcher.started, std::vector<std::string> { kFolder + "/Selvorn" });
    EXPECT_EQ(home.services.ended, 1);
}

TEST(HomeWindowTest, F1OnAButtonOpensTheHelp)
{
    Home home;
    // Key code 112 on quitbtn opens the help instead of quitting, so nothing ends.
    companionharness::keyDown(*home.form, "quitbtn", 112);
    EXPECT_EQ(home.services.launcher.started, std::vector<std::string> { kFolder + "/Nuvessa" });
    EXPECT_EQ(home.services.ended, 0);
}

} // namespace
} // namespace companions
