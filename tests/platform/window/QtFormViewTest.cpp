// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt view driven as the learner drives it, offscreen: clicks, keys and typing reach the
// form's controls, and the form's changes reach the widgets.

#include "platform/window/QtFormView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QWheelEvent>
#include <QTest>
#include <QTreeView>

#include "platform/window/CustomControl.h"
#include "platform/window/FormLoader.h"
#include "platform/window/ListView.h"

namespace {

// A self-drawn control that records what it is told and has a cut-out corner.
class Recorder : public platform::HostedControl {
public:
    std::string className() const override { return "Recorder"; }
    const platform::Surface& surface() const override { return m_surface; }
    // Paints the control red with a 4×4 blue corner and gives the site that surface with blue as
    // the key colour, so the widget's mask has a hole at the corner. With no site yet, only the
    // surface changes.
    void resized(int w, int h) override
    {
        m_surface.resize(w, h, platform::rgb(200, 0, 0));
        m_surface.fillRect({ 0, 0, 4, 4 }, platform::rgb(0, 0, 255));
        if (site())
            site()->setShape(&m_surface, platform::rgb(0, 0, 255));
    }
    void mouseDown(int b, int, int x, int y) override
    {
        log.push_back("down " + std::to_string(b) + " " + std::to_string(x) + "," + std::to_string(y));
    }
    void mouseUp(int b, int, int, int) override { log.push_back("up " + std::to_string(b)); }
    void click() override { log.push_back("click"); }
    void keyDown(int key, int) override { log.push_back("keydown " + std::to_string(key)); }
    void keyPress(int ascii) override { log.push_back("keypress " + std::to_string(ascii)); }
    void keyUp(int key, int) override { log.push_back("keyup " + std::to_string(key)); }
    void gotFocus() override { log.push_back("focus"); }
    void mouseWheel(int steps) override { log.push_back("wheel " + std::to_string(steps)); }
    std::vector<std::string> log;

private:
    platform::Surface m_surface;
};

// Places are in form units, 15 to a pixel (6000 × 4500 shows as 400 × 300). So probe is 40 × 20
// pixels at (200, 200), and (20, 10) is its centre. The hidden frame spans the whole form, with
// the label cover in its corner.
const char* kForm = R"({
 "name": "test", "caption": "Tovanel", "width": 6000, "height": 4500,
 "controls": [
  {"name": "list", "kind": "ListView", "place": [0, 0, 4500, 2250]},
  {"name": "box", "kind": "TextBox", "place": [0, 2400, 1500, 300], "text": "1"},
  {"name": "probe", "kind": "Recorder", "place": [3000, 3000, 600, 300]},
  {"name": "frame", "kind": "Frame", "place": [0, 0, 6000, 4500], "visible": false},
  {"name": "cover", "kind": "Label", "in": "frame", "place": [0, 0, 600, 300], "text": "over"}
 ]})";

// Loads kForm with the Qt services and makes a Recorder only for that kind. It fills the list with
// three rows of two columns and logs each list event with the selected row and any key code. Then
// it builds the view, shows the form and lets Qt handle pending events before a test sends input.
struct Shown {
    std::unique_ptr<platform::Form> form;
    std::unique_ptr<platform::QtFormView> view;
    std::vector<std::string> events;
    QWidget* window = nullptr;

    Shown()
    {
        auto loaded = platform::loadForm(kForm, platform::QtFormView::services(),
            [](const std::string& kind) -> std::unique_ptr<platform::HostedControl> {
                return kind == "Recorder" ? std::make_unique<Recorder>() : nullptr;
            },
            {});
        EXPECT_TRUE(loaded) << (loaded ? "" : loaded.error().message);
        form = std::move(loaded).value();
        auto& list = *form->findAs<platform::ListView>("list");
        list.addColumn("日文", 2250);
        list.addColumn("中文", 2250);
        for (const char* text : { "一", "二", "三" }) {
            // Rows count from 1: rowCentre subtracts 1 for the model, and the selected row before
            // any click is 0.
            const int row = list.addRow(text, 0);
            list.setSubItem(row, 1, std::string(text) + "cn");
        }
        for (const char* e : { "Click", "DblClick", "KeyUp", "GotFocus" })
            list.on(e, [this, &list](const platform::ControlEvent& ev) {
                events.push_back(
                    ev.name + " row " + std::to_string(list.selectedRow()) + (ev.keyCode ? " key " + std::to_string(ev.keyCode) : ""));
            });
        view = std::make_unique<platform::QtFormView>(*form);
        form->setVisible(true);
        window = static_cast<QWidget*>(view->window());
        QApplication::processEvents();
    }
    // The cast is unchecked, so T must be the widget type the view made for that control.
    template <typename T> T* widget(const char* name) const { return static_cast<T*>(view->widgetOf(*form->find(name))); }
    QPoint rowCentre(int row) const
    {
        auto* tree = widget<QTreeView>("list");
        return tree->visualRect(tree->model()->index(row - 1, 0)).center();
    }
};

} // namespace

// Down moves the selection from row 2 to row 3 before KeyUp is raised, so that event reports row
// 3. The double click on row 1 adds a single DblClick.
TEST(QtFormView, ListClicksKeysAndDoubleClicksReachTheFormAfterTheSelectionMoved)
{
    Shown s;
    auto* tree = s.widget<QTreeView>("list");
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, s.rowCentre(2));
    QTest::keyClick(tree, Qt::Key_Down);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, s.rowCentre(1));
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, s.rowCentre(1));
    // The click's focus comes first, before the click moves the selection.
    EXPECT_EQ(
        s.events, (std::vector<std::string> { "GotFocus row 0", "Click row 2", "KeyUp row 3 key 40", "Click row 1", "DblClick row 1" }));
    // The form's own selection reaches the widget.
    s.form->findAs<platform::ListView>("list")->select(2);
    // The form's row 2 is the model's row 1.
    EXPECT_EQ(tree->currentIndex().row(), 1);
}

TEST(QtFormView, SelfDrawnControlGetsPressesKeysAndItsOutline)
{
    Shown s;
    auto* custom = s.form->findAs<platform::CustomControl>("probe");
    auto& probe = static_cast<Recorder&>(custom->hosted());
    QWidget* w = s.widget<QWidget>("probe");
    EXPECT_FALSE(w->mask().contains(QPoint(1, 1))); // the key-coloured corner is a hole
    EXPECT_TRUE(w->mask().contains(QPoint(20, 10)));
    // A left click at the centre gives focus, down, up and click. A right click gives down and up
    // with button 2 but no click. Space gives keydown, keypress and keyup, all with code 32.
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(20, 10));
    QTest::mouseClick(w, Qt::RightButton, {}, QPoint(20, 10));
    QTest::keyClick(w, Qt::Key_Space);
    EXPECT_EQ(probe.log,
        (std::vector<std::string> {
            "focus", "down 1 20,10", "up 1", "click", "down 2 20,10", "up 2", "keydown 32", "keypress 32", "keyup 32" }));
    // A disabled control's window gets nothing.
    probe.log.clear();
    // The control's window is disabled, so the click reaches the control neither as a press nor as
    // a click.
    custom->setWindowEnabled(false);
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_TRUE(probe.log.empty());
}

TEST(QtFormView, TypingChangesTheTextBoxAndFormChangesReachTheWidgets)
{
    Shown s;
    // The text box's widget holds a QLineEdit, which takes the typing.
    auto* edit = s.widget<QWidget>("box")->findChild<QLineEdit*>();
    ASSERT_TRUE(edit);
    // Selecting the "1" first makes the typed keys replace it, giving "12".
    edit->selectAll();
    QTest::keyClicks(edit, "12");
    EXPECT_EQ(s.form->find("box")->text(), "12");
    // And the other way: the form's new text shows in the line edit.
    s.form->find("box")->setText("7");
    EXPECT_EQ(edit->text(), QStringLiteral("7"));
    // A frame shown later covers what lies under it; hiding it hides its children.
    QWidget* cover = s.widget<QWidget>("cover");
    // The label is hidden because its frame is loaded with visible false.
    EXPECT_FALSE(cover->isVisible());
    s.form->find("frame")->setVisible(true);
    EXPECT_TRUE(cover->isVisible());
    // The frame takes the pointer over what it covers (its label lets it through).
    EXPECT_EQ(QApplication::widgetAt(s.window->mapToGlobal(QPoint(5, 5))), s.widget<QWidget>("frame"));
}

TEST(QtFormView, WindowTakesTheFormsOutlineCaptionAndSize)
{
    Shown s;
    EXPECT_EQ(s.window->windowTitle(), QStringLiteral("Tovanel"));
    // 6000 × 4500 form units at 15 to a pixel.
    EXPECT_EQ(s.window->size(), QSize(400, 300));
    // A rounded outline with corners of 28 cuts (0, 0) out but keeps the centre; the window is
    // also frameless.
    s.form->setShape(platform::Region::roundRect(0, 0, 400, 300, 28, 28));
    EXPECT_FALSE(s.window->mask().contains(QPoint(0, 0)));
    EXPECT_TRUE(s.window->mask().contains(QPoint(200, 150)));
    EXPECT_TRUE(s.window->windowFlags().testFlag(Qt::FramelessWindowHint));
}

namespace {

// Controls that take the focus on a window, two screens of them shown over the first row, a
// disabled one and a hidden one; every focus event the form raises is logged.
const char* kFocusForm = R"({
 "name": "focus", "caption": "Tovanel", "width": 6000, "height": 4500,
 "controls": [
  {"name": "a", "kind": "Recorder", "place": [0, 0, 600, 300]},
  {"name": "b", "kind": "Recorder", "place": [900, 0, 600, 300]},
  {"name": "off", "kind": "Recorder", "place": [1800, 0, 600, 300], "enabled": false},
  {"name": "gone", "kind": "Recorder", "place": [2700, 0, 600, 300], "visible": false},
  {"name": "box", "kind": "TextBox", "place": [0, 1200, 1500, 300], "text": "1"},
  {"name": "screen", "kind": "Frame", "place": [0, 0, 6000, 900], "visible": false},
  {"name": "c", "kind": "Recorder", "in": "screen", "place": [3600, 0, 600, 300]},
  {"name": "panel", "kind": "Frame", "place": [0, 3000, 6000, 900], "visible": false},
  {"name": "d", "kind": "Recorder", "in": "panel", "place": [0, 0, 600, 300]}
 ]})";

// Loads kFocusForm with a Recorder for every hosted kind and logs both focus events of each
// focusable control. It then shows the window and makes it the active window, so its widgets can
// hold the keyboard focus.
struct FocusWindow {
    std::unique_ptr<platform::Form> form;
    std::unique_ptr<platform::QtFormView> view;
    QWidget* window = nullptr;
    std::vector<std::string> events;

    FocusWindow()
    {
        auto loaded = platform::loadForm(kFocusForm, platform::QtFormView::services(),
            [](const std::string&) -> std::unique_ptr<platform::HostedControl> { return std::make_unique<Recorder>(); }, {});
        EXPECT_TRUE(loaded) << (loaded ? "" : loaded.error().message);
        form = std::move(loaded).value();
        for (const char* name : { "a", "b", "off", "gone", "box", "c", "d" })
            for (const char* e : { "GotFocus", "LostFocus" })
                form->find(name)->on(
                    e, [this, name](const platform::ControlEvent& ev) { events.push_back(std::string(name) + " " + ev.name); });
        view = std::make_unique<platform::QtFormView>(*form);
        form->setVisible(true);
        window = static_cast<QWidget*>(view->window());
        QApplication::processEvents();
        QApplication::setActiveWindow(window);
        QApplication::processEvents();
    }
    // Tab (or Shift+Tab) pressed where the keyboard is; returns the events it raised.
    std::vector<std::string> tab(bool back = false)
    {
        events.clear();
        // Before any widget has the focus, the key goes to the window itself.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
        QTest::keyClick(target, back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
        return events;
    }
    // Reads the form's own focus, not Qt's, and gives "none" when no control has it.
    std::string focusName() const { return form->focus() ? form->focus()->name() : "none"; }
};

using Events = std::vector<std::string>;

} // namespace

// Tab follows the form's list order and skips off (disabled), gone (hidden) and the controls of
// hidden frames, wrapping from box back to a. Once screen is shown, its area covers a and b, so
// only c and box remain. Showing panel then adds d, which Shift+Tab reaches from box before c.
TEST(QtFormViewFocus, TabPassesOverHiddenDisabledAndCoveredControls)
{
    FocusWindow w;
    EXPECT_EQ(w.tab(), (Events { "a GotFocus" }));
    EXPECT_EQ(w.tab(), (Events { "a LostFocus", "b GotFocus" }));
    // The third Tab goes from b to box, passing over off and gone.
    w.tab();
    EXPECT_EQ(w.focusName(), "box");
    EXPECT_EQ(w.tab(), (Events { "box LostFocus", "a GotFocus" }));
    EXPECT_EQ(w.tab(true), (Events { "a LostFocus", "box GotFocus" }));
    // A screen shown over the first row covers a and b; its own control takes their turn.
    w.form->find("screen")->setVisible(true);
    EXPECT_EQ(w.tab(), (Events { "box LostFocus", "c GotFocus" }));
    EXPECT_EQ(w.tab(), (Events { "c LostFocus", "box GotFocus" }));
    w.form->find("panel")->setVisible(true);
    EXPECT_EQ(w.tab(true), (Events { "box LostFocus", "d GotFocus" }));
    EXPECT_EQ(w.tab(true), (Events { "d LostFocus", "c GotFocus" }));
}

// setFocus on a disabled control, a hidden one or one in a hidden frame leaves the focus on a and
// raises nothing.
TEST(QtFormViewFocus, HiddenAndDisabledControlsRefuseTheFocusAndLoseIt)
{
    FocusWindow w;
    w.form->find("a")->setFocus();
    w.events.clear();
    w.form->find("off")->setFocus();
    w.form->find("gone")->setFocus();
    w.form->find("c")->setFocus(); // its screen is hidden
    EXPECT_EQ(w.focusName(), "a");
    EXPECT_TRUE(w.events.empty());
    // A click on a disabled control leaves the focus where it was.
    QTest::mouseClick(static_cast<QWidget*>(w.view->widgetOf(*w.form->find("off"))), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(w.focusName(), "a");
    // Hiding the screen that holds the focus takes it away; no other control gets it.
    w.form->find("panel")->setVisible(true);
    w.form->find("d")->setFocus();
    w.events.clear();
    w.form->find("panel")->setVisible(false);
    EXPECT_EQ(w.events, (Events { "d LostFocus" }));
    EXPECT_EQ(w.focusName(), "none");
    // So does disabling the focused control.
    w.form->find("b")->setFocus();
    w.events.clear();
    w.form->find("b")->setEnabled(false);
    EXPECT_EQ(w.events, (Events { "b LostFocus" }));
    EXPECT_EQ(w.focusName(), "none");
    EXPECT_EQ(QApplication::focusWidget(), w.window); // the window holds the keyboard
}

// Clicking a gives it the focus. The two rounds of leaving and reactivating the window must raise
// no form event and no gotFocus on the recorder, and must return the keyboard to a's widget.
TEST(QtFormViewFocus, LeavingAndComingBackToTheWindowRaisesNoFocusEvents)
{
    FocusWindow w;
    QWidget* a = static_cast<QWidget*>(w.view->widgetOf(*w.form->find("a")));
    QTest::mouseClick(a, Qt::LeftButton, {}, QPoint(20, 10));
    auto& recorder = static_cast<Recorder&>(w.form->findAs<platform::CustomControl>("a")->hosted());
    recorder.log.clear();
    w.events.clear();
    for (int round = 0; round < 2; ++round) {
        QApplication::setActiveWindow(nullptr); // another program is activated
        QApplication::processEvents();
        QApplication::setActiveWindow(w.window);
        QApplication::processEvents();
    }
    EXPECT_TRUE(w.events.empty());
    EXPECT_TRUE(recorder.log.empty());
    EXPECT_EQ(w.focusName(), "a");
    EXPECT_EQ(QApplication::focusWidget(), a);
}

// Command keys raise the form's KeyDown wherever the focus is, and the focused widget does not act
// on them, so Right leaves the list's scroll where it was. Down is not a command, so the list
// moves from row 2 to 3.
TEST(QtFormViewKeys, CommandKeysReachTheFormWhateverHasTheFocusButEditingKeysStayInTheBox)
{
    Shown s;
    std::vector<int> commands;
    s.form->setCommandKeys({ platform::keys::kSpace, platform::keys::kLeft, platform::keys::kRight, 'R', platform::keys::kEscape });
    s.form->on("KeyDown", [&commands](const platform::ControlEvent& e) { commands.push_back(e.keyCode); });
    s.window->activateWindow();
    auto* tree = s.widget<QTreeView>("list");
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, s.rowCentre(2));
    const int scrolled = tree->horizontalScrollBar()->value();
    QTest::keyClick(tree, Qt::Key_Right);
    QTest::keyClick(tree, Qt::Key_R, Qt::ShiftModifier); // letters count with Shift too
    QTest::keyClick(tree, Qt::Key_Down); // not a command: the list moves
    EXPECT_EQ(commands, (std::vector<int> { platform::keys::kRight, 'R' }));
    EXPECT_EQ(tree->horizontalScrollBar()->value(), scrolled);
    EXPECT_EQ(s.form->findAs<platform::ListView>("list")->selectedRow(), 3);
    // A box being edited keeps the keys that edit it; other commands still reach the form.
    commands.clear();
    auto* box = s.widget<QWidget>("box")->findChild<QLineEdit*>();
    ASSERT_TRUE(box);
    box->setFocus();
    // With the cursor after "1", Left moves it to the start, R types "r" there and Space adds a
    // blank after it, giving "r 1". Escape edits nothing and reaches the form.
    box->setCursorPosition(1);
    QTest::keyClick(box, Qt::Key_Left);
    QTest::keyClick(box, Qt::Key_R);
    QTest::keyClick(box, Qt::Key_Space);
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(box->text(), u"r 1"_qs);
    EXPECT_EQ(commands, (std::vector<int> { platform::keys::kEscape }));
}

// Wheel deltas are in eighths of a degree, 120 to a notch, and the view keeps what is left over.
// So 120 gives 1, −60 leaves −60 pending, and −180 makes −240, which is −2.
TEST(QtFormView, TheWheelReachesASelfDrawnControlInWholeNotches)
{
    Shown s;
    auto& probe = static_cast<Recorder&>(s.form->findAs<platform::CustomControl>("probe")->hosted());
    QWidget* w = s.widget<QWidget>("probe");
    auto turn = [w](int eighths) {
        QWheelEvent e(
            QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, eighths), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // sendEvent delivers at once, so each turn is handled before the next.
        QApplication::sendEvent(w, &e);
    };
    turn(120); // a notch away from the learner
    turn(-60); // half a notch back: nothing yet
    turn(-180); // with the half before, two notches back
    EXPECT_EQ(probe.log, (std::vector<std::string> { "wheel 1", "wheel -2" }));
}
