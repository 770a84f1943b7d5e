// SPDX-License-Identifier: GPL-3.0-or-later
#include "companions/help/PageView.h"

#include <gtest/gtest.h>

#include "companions/help/HelpWindow.h"
#include "controls/button/ButtonEx.h"
#include "tests/companions/CompanionHarness.h"
#include "tests/fakes/FakeSite.h"

namespace companions {
namespace {

// The Escape key code.
constexpr int kEscape = 27;

// A view 300 × 200 pixels on a page 1000 pixels tall: 800 pixels to scroll.
struct View {
    // A 300 × 200 view whose events and page draw tops are all recorded.
    View()
    {
        view.setEventSink([this](const platform::ControlEvent& e) { events.push_back(e); });
        site.host(view, 300, 200);
        view.setPage(std::make_unique<companionfakes::TallPage>(1000, &tops));
    }
    fakes::ManualClock clock;
    fakes::FakeSite site { clock };
    PageView view;
    std::vector<platform::ControlEvent> events;
    std::vector<int> tops;
};

TEST(PageViewTest, KeysScrollByLineAndPageAndStopAtTheEnds)
{
    struct Step {
        int key;
        int top;
    };
    // Down, PgDn, Space, End, Down (stays), Up, Home, Up (stays), PgUp (stays).
    const std::vector<Step> steps
        = { { 40, 40 }, { 34, 200 }, { 32, 360 }, { 35, 800 }, { 40, 800 }, { 38, 760 }, { 36, 0 }, { 38, 0 }, { 33, 0 } };
    View v;
    // The maximum top is the page height minus the view height: 1000 − 200 = 800.
    EXPECT_EQ(v.view.maxTop(), 800);
    // Each line key moves 40 and each page key 160. Space pages like PgDn (200 → 360). End goes to
    // 800, and Up from there gives 760.
    EXPECT_EQ(v.view.pageStep(), 160);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.key);
        v.view.keyDown(s.key, 0);
        EXPECT_EQ(v.view.top(), s.top);
    }
    // The view redraws after moving, and the last draw is at top 0.
    EXPECT_EQ(v.tops.back(), 0);
    // One "Scroll" per move, none for the keys that found the end.
    EXPECT_EQ(std::count_if(v.events.begin(), v.events.end(), [](const auto& e) { return e.name == "Scroll"; }), 6);
}

TEST(PageViewTest, TheWheelScrollsALineStepANotchWithinTheEnds)
{
    View v;
    // Negative steps scroll down 40 per notch. From 80, +5 would reach −120 and is clamped to 0;
    // from 0, −30 would reach 1200 and is clamped to 800.
    const std::vector<std::pair<int, int>> turns { { -1, 40 }, { -3, 160 }, { 2, 80 }, { 5, 0 }, { -30, 800 } };
    for (const auto& [steps, top] : turns) {
        SCOPED_TRACE(steps);
        v.view.mouseWheel(steps);
        EXPECT_EQ(v.view.top(), top);
    }
}

TEST(PageViewTest, KeysItDoesNotUseGoToTheWindow)
{
    View v;
    // Esc, and key 112 with shift 1, are passed on as KeyDown events carrying their key code and
    // shift; the view does not move.
    v.view.keyDown(kEscape, 0);
    v.view.keyDown(112, 1);
    ASSERT_EQ(v.events.size(), 2u);
    EXPECT_EQ(v.events[0].name, "KeyDown");
    EXPECT_EQ(v.events[0].keyCode, kEscape);
    EXPECT_EQ(v.events[1].keyCode, 112);
    EXPECT_EQ(v.events[1].shift, 1);
    EXPECT_EQ(v.view.top(), 0);
}

TEST(PageViewTest, TheThumbFollowsThePositionAndCanBeDragged)
{
    View v;
    // The thumb is as tall as the view's share of the page: 200 × 200 / 1000 = 40 pixels.
    EXPECT_EQ(v.view.thumb(), (platform::Rect { 288, 0, 12, 40 }));
    // At top 400 the thumb's top is 400 / 800 × (200 − 40) = 80.
    v.view.scrollTo(400);
    EXPECT_EQ(v.view.thumb(), (platform::Rect { 288, 80, 12, 40 }));
    // Taken 10 pixels below its top and moved 40 pixels down: a quarter of the travel further.
    v.view.mouseDown(1, 0, 294, 90);
    // The 40-pixel drag is a quarter of the 160-pixel travel: 800 / 4 = 200 further, which gives
    // 600.
    v.view.mouseMove(1, 0, 294, 130);
    EXPECT_EQ(v.view.top(), 600);
    // A drag far below the track stops at the maximum top.
    v.view.mouseMove(1, 0, 294, 1000);
    EXPECT_EQ(v.view.top(), 800);
    v.view.mouseUp(1, 0, 294, 1000);
    // After release, a move with no button pressed no longer drags.
    v.view.mouseMove(0, 0, 294, 90);
    EXPECT_EQ(v.view.top(), 800);
}

TEST(PageViewTest, TheTrackPagesAndThePageItselfDoesNot)
{
    View v;
    // The thumb spans 0–40, so y 150 is below it and pages down by 160.
    v.view.mouseDown(1, 0, 294, 150); // below the thumb
    EXPECT_EQ(v.view.top(), 160);
    // At top 160 the thumb spans 32–72, so y 2 is above it and pages up to 0.
    v.view.mouseDown(1, 0, 294, 2); // above it
    EXPECT_EQ(v.view.top(), 0);
    v.view.mouseDown(1, 0, 100, 150); // on the text
    EXPECT_EQ(v.view.top(), 0);
}

TEST(PageViewTest, APageThatFitsHasNoThumbAndDoesNotScroll)
{
    View v;
    // A 150-pixel page is shorter than the 200-pixel view: nothing to scroll and an empty thumb.
    v.view.setPage(std::make_unique<companionfakes::TallPage>(150));
    EXPECT_EQ(v.view.maxTop(), 0);
    EXPECT_EQ(v.view.thumb(), platform::Rect {});
    v.view.keyDown(34, 0);
    EXPECT_EQ(v.view.top(), 0);
}

TEST(PageViewTest, ThePageIsLaidOutBesideTheBarAtEveryWidth)
{
    fakes::ManualClock clock;
    fakes::FakeSite site(clock);
    PageView view;
    site.host(view, 300, 200);
    auto page = std::make_unique<companionfakes::TallPage>(1000);
    companionfakes::TallPage* seen = page.get();
    view.setPage(std::move(page));
    // The page is laid out at the view width minus the bar.
    EXPECT_EQ(seen->width(), 300 - PageView::kBarWidth);
    view.scrollTo(800);
    site.resize(400, 600); // taller: less to scroll, the position is kept inside it
    EXPECT_EQ(seen->width(), 400 - PageView::kBarWidth);
    // At 600 pixels tall the maximum top becomes 1000 − 600 = 400, so the old top of 800 is
    // clamped to it.
    EXPECT_EQ(view.top(), 400);
}

struct Help {
    Help()
    {
        form = services.load(helpWindowDescription());
        // The page factory checks that it receives the given HTML and returns a 2000-pixel page.
        window = std::make_unique<HelpWindow>(
            *form, services.io(),
            [](const std::string& html) {
                EXPECT_EQ(html, "<p>help</p>");
                return std::make_unique<companionfakes::TallPage>(2000);
            },
            "<p>help</p>");
        const platform::Status bound = window->bind();
        EXPECT_TRUE(bound.ok()) << (bound.ok() ? "" : bound.error().message);
        window->load();
    }
    // Reads the Enabled state of the ButtonEx hosted by the named self-drawn control.
    bool enabled(const char* name) { return form->findAs<platform::CustomControl>(name)->as<controls::ButtonEx>()->Enabled(); }

    companionharness::Services services;
    std::unique_ptr<platform::Form> form;
    std::unique_ptr<HelpWindow> window;
};

TEST(HelpWindowTest, PageButtonsMoveThePageAndAreOffAtItsEnds)
{
    Help h;
    EXPECT_TRUE(h.form->visible());
    EXPECT_EQ(h.form->focus(), h.form->find("pageview"));
    EXPECT_FALSE(h.enabled("prevbtn"));
    EXPECT_TRUE(h.enabled("nextbtn"));
    companionharness::click(*h.form, "nextbtn");
    // At top 0 prev is off. Next moves by exactly one page step.
    EXPECT_EQ(h.window->page().top(), h.window->page().pageStep());
    EXPECT_TRUE(h.enabled("prevbtn"));
    companionharness::keyDown(*h.form, "pageview", 35); // End
    EXPECT_FALSE(h.enabled("nextbtn"));
    companionharness::click(*h.form, "prevbtn");
    // From the end, prev moves back one page step and turns next on again.
    EXPECT_EQ(h.window->page().top(), h.window->page().maxTop() - h.window->page().pageStep());
    EXPECT_TRUE(h.enabled("nextbtn"));
}

TEST(HelpWindowTest, EscCloseAndTheWindowManagerEndItAndStartNothing)
{
    // Every one of the five ways must end the program once and start nothing. "Unload" is raised
    // on the form directly.
    const std::vector<std::pair<const char*, std::function<void(Help&)>>> ways = {
        { "Esc on the page", [](Help& h) { companionharness::keyDown(*h.form, "pageview", kEscape); } },
        { "Esc on a button", [](Help& h) { companionharness::keyDown(*h.form, "nextbtn", kEscape); } },
        { "close button", [](Help& h) { companionharness::click(*h.form, "closebtn"); } },
        { "close mark", [](Help& h) { companionharness::click(*h.form, "exitbtn"); } },
        { "window closed", [](Help& h) { h.form->raise("Unload"); } },
    };
    for (const auto& [name, close] : ways) {
        SCOPED_TRACE(name);
        Help h;
        close(h);
        EXPECT_EQ(h.services.ended, 1);
        EXPECT_TRUE(h.services.launcher.started.empty());
    }
}

TEST(HelpWindowTest, TheBuiltInPageCoversWhatTheLearnerNeeds)
{
    const std::string& html = helpPageHtml();
    // The built-in page must contain each listed topic text.
    for (const char* topic : { "日语跟读", "日语听读", "语音复读", "0.5 倍到 1.5 倍", "音高不变", "渐快", "第 2/3 遍", "半音", "0 到 100",
             "已听 12 遍 · 录音 3 次", "课程选择", "课程文件夹", "最新的在最上面", "F1", "Esc" })
        EXPECT_NE(html.find(topic), std::string::npos) << topic;
}

} // namespace
} // namespace companions
