// SPDX-License-Identifier: GPL-3.0-or-later
// Exceptions thrown where the event loop enters the logic stop there and are logged: from a
// control's event handler, from a self-drawn control's reaction to input, from a timer tick,
// and through the real Qt view.

#include "platform/log/EntryGuard.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include "platform/window/CustomControl.h"
#include "platform/window/FormLoader.h"
#include "platform/window/QtFormView.h"
#include "tests/fakes/ManualClock.h"
#include "tests/support/LogCapture.h"

namespace {

using Lines = std::vector<std::string>;

// A self-drawn control that fails on a mouse press.
class Failing : public platform::HostedControl {
public:
    std::string className() const override { return "Failing"; }
    const platform::Surface& surface() const override { return m_surface; }
    void resized(int w, int h) override { m_surface.resize(w, h); }
    // mouseDown throws a std::runtime_error, and the guard logs it as "a mouse press on probe
    // failed: no room to draw", so the message text reaches the log unchanged.
    void mouseDown(int, int, int, int) override { throw std::runtime_error("no room to draw"); }
    // mouseUp raises an event named MouseUp through the inherited raise; the test expects this
    // event to reach the MouseUp handler set on probe even after the press before it threw.
    void mouseUp(int, int, int, int) override { raise({ "MouseUp" }); }

private:
    platform::Surface m_surface;
};

// The form holds two controls side by side: "picture" of a built-in kind, and "probe" of kind
// Failing, which only the factory passed to loadForm can build.
const char* kForm = R"({
 "name": "guard", "caption": "Tovanel", "width": 3000, "height": 1500,
 "controls": [
  {"name": "picture", "kind": "Image", "place": [0, 0, 1500, 750]},
  {"name": "probe", "kind": "Failing", "place": [1500, 0, 1500, 750]}
 ]})";

std::unique_ptr<platform::Form> loadGuardForm(const platform::FormServices& services)
{
    // The factory ignores the kind name it is given and returns a Failing for any name.
    auto loaded = platform::loadForm(
        kForm, services, [](const std::string&) -> std::unique_ptr<platform::HostedControl> { return std::make_unique<Failing>(); }, {});
    // EXPECT, not ASSERT, because gtest's ASSERT macros can only be used in functions that return
    // void; the streamed text shows the loader's error message.
    EXPECT_TRUE(loaded) << (loaded ? "" : loaded.error().message);
    return std::move(loaded).value();
}

} // namespace

TEST(EntryGuard, AFailingHandlerOrControlIsLoggedAndTheNextEventStillComes)
{
    testpaths::LogCapture log;
    auto form = loadGuardForm({});
    platform::Control& picture = *form->find("picture");
    Lines handled;
    // The Click handler throws; the guard catches it and logs the event name, the control name and
    // the exception's message.
    picture.on("Click", [](const platform::ControlEvent&) { throw std::runtime_error("the lesson file vanished"); });
    picture.on("MouseUp", [&handled](const platform::ControlEvent& e) { handled.push_back(e.name); });
    auto& probe = *form->findAs<platform::CustomControl>("probe");
    probe.on("MouseUp", [&handled](const platform::ControlEvent& e) { handled.push_back("probe " + e.name); });

    // The throwing Click comes first, so the MouseUp that follows shows that events still arrive
    // after a handler has failed.
    picture.raise("Click");
    picture.raise("MouseUp");
    // This reaches Failing::mouseDown, which throws; deliverMouseUp then still raises MouseUp, and
    // probe's handler records "probe MouseUp".
    probe.deliverMouseDown(1, 0, 5, 5);
    probe.deliverMouseUp(1, 0, 5, 5, true);
    form->raise("Unload"); // no handler: nothing to guard
    // The Click handler records nothing, so only the two MouseUp handlers appear, in the order
    // they were raised.
    EXPECT_EQ(handled, (Lines { "MouseUp", "probe MouseUp" }));
    // There is one error line for each exception thrown; Unload has no handler, so it adds no
    // line.
    EXPECT_EQ(log.lines,
        (Lines { "window.error Click of picture failed: the lesson file vanished",
            "window.error a mouse press on probe failed: no room to draw" }));
}

TEST(EntryGuard, AFailingTimerTickIsLoggedAndTheTimerGoesOn)
{
    testpaths::LogCapture log;
    fakes::ManualClock clock;
    auto timer = clock.createTimer();
    int ticks = 0;
    // Only the first tick throws, and ticks still counts it, because the increment happens before
    // the throw.
    timer->setOnTick([&ticks] {
        if (++ticks == 1)
            throw 42; // not even a std::exception
    });
    timer->setInterval(10);
    // With an interval of 10, advancing the manual clock by 30 should fire three ticks, so the
    // timer keeps running after its first tick threw.
    clock.advance(30);
    EXPECT_EQ(ticks, 3);
    // An int is not a std::exception and has no what() text, so the guard logs a fixed phrase in
    // place of a message.
    EXPECT_EQ(log.lines, (Lines { "window.error a timer tick failed: an exception of no known type" }));
}

TEST(EntryGuard, NoExceptionCrossesTheViewsEventHandlers)
{
    testpaths::LogCapture log;
    // The Qt view's services are used here, so the controls get real widgets that QTest can click.
    auto form = loadGuardForm(platform::QtFormView::services());
    form->find("picture")->on("MouseDown", [](const platform::ControlEvent&) { throw std::runtime_error("down"); });
    platform::QtFormView view(*form);
    // processEvents handles the events queued by showing the form before the synthetic clicks are
    // sent.
    form->setVisible(true);
    QApplication::processEvents();
    QTest::mouseClick(static_cast<QWidget*>(view.widgetOf(*form->find("picture"))), Qt::LeftButton, {}, QPoint(10, 10));
    // A click on probe's widget reaches Failing::mouseDown, so the view has to guard self-drawn
    // controls as well as plain handlers.
    QTest::mouseClick(static_cast<QWidget*>(view.widgetOf(*form->find("probe"))), Qt::LeftButton, {}, QPoint(10, 10));
    // Only lines that start with "window.error " are kept, because other log lines may come from
    // the view; rfind(prefix, 0) == 0 tests for a prefix.
    Lines errors;
    for (const std::string& line : log.lines)
        if (line.rfind("window.error ", 0) == 0)
            errors.push_back(line);
    EXPECT_EQ(errors,
        (Lines { "window.error MouseDown of picture failed: down", "window.error a mouse press on probe failed: no room to draw" }));
}
