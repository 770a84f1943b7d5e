// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/shell/WindowHarness.h"

#include <gtest/gtest.h>

#include "platform/draw/Artwork.h"
#include "platform/window/FormLoader.h"
#include "shell/ControlFactory.h"
#include "shell/MirrorForm.h"

namespace harness {
namespace {

// Forwards every read and write to the fixture's in-memory profile, so the window can own and
// destroy each proxy that openProfile hands out while the values written stay in the one profile
// the tests inspect.
class ProfileProxy : public platform::ProfileFile {
public:
    explicit ProfileProxy(fakes::InMemoryProfile& p)
        : m_p(p)
    {
    }
    std::string read(std::string_view s, std::string_view k, std::string_view f) const override { return m_p.read(s, k, f); }
    platform::Status write(std::string_view s, std::string_view k, std::string_view v) override { return m_p.write(s, k, v); }

private:
    // Held by reference, so the fixture's profile must outlive every proxy made from it.
    fakes::InMemoryProfile& m_p;
};

// Forwards each query to the fixture's in-memory lesson store; a new proxy is made for each
// openStore call, all sharing the one store.
class StoreProxy : public platform::LessonSource {
public:
    explicit StoreProxy(fakes::InMemoryLessonSource& s)
        : m_s(s)
    {
    }
    platform::Result<std::vector<platform::LessonRow>> query(const std::string& t, const std::string& id) override
    {
        return m_s.query(t, id);
    }

private:
    fakes::InMemoryLessonSource& m_s;
};

// Returned by openStore when hasStore is false: opening still succeeds, and the failure only shows
// when a query is made, as a NotFound error that names the path asked for.
class MissingStore : public platform::LessonSource {
public:
    explicit MissingStore(std::string path)
        : m_path(std::move(path))
    {
    }
    platform::Result<std::vector<platform::LessonRow>> query(const std::string&, const std::string&) override
    {
        return platform::Error { platform::Error::Code::NotFound, "the lesson data file \"" + m_path + "\" does not exist" };
    }

private:
    std::string m_path;
};

} // namespace

// Order matters: the main form is loaded first because the mirror is built from its icon, and the
// takes form is loaded before its pointer goes into io; the lesson window is made last, from both
// forms and the filled io.
Window::Window()
{
    // All three forms share the fixture's clock, pointer and alerts, so advancing the clock or
    // reading alerts covers every form at once.
    const platform::FormServices services { &clock, &pointer, &alerts };
    auto loaded = platform::loadForm(shell::lessonWindowDescription(), services, shell::makeHostedControl,
        [](const std::string& name) { return platform::loadArtwork(name); });
    if (!loaded)
        ADD_FAILURE() << loaded.error().message;
    main = std::move(loaded).value();
    mirror = shell::makeMirrorForm(services, main->icon());
    auto takes = platform::loadForm(shell::takesWindowDescription(), services, shell::makeHostedControl,
        [](const std::string& name) { return platform::loadArtwork(name); });
    if (!takes)
        ADD_FAILURE() << takes.error().message;
    takesWindow = std::move(takes).value();
    shell::WindowServices io;
    io.programFolder = kFolder;
    io.wmp = &player;
    io.effects = &effects;
    io.mmc = &recorder;
    io.launcher = &launcher;
    io.messages = &alerts;
    // Each path asked for is recorded even when hasProfile is false, and in that case the window
    // gets nullptr instead of a profile.
    io.openProfile = [this](const std::string& path) -> std::unique_ptr<platform::ProfileFile> {
        profilePaths.push_back(path);
        if (!hasProfile)
            return nullptr;
        return std::make_unique<ProfileProxy>(profile);
    };
    // Each path is recorded before the hasStore choice, so storePaths lists every attempt to open
    // the store.
    io.openStore = [this](const std::string& path) -> std::unique_ptr<platform::LessonSource> {
        storePaths.push_back(path);
        if (!hasStore)
            return std::make_unique<MissingStore>(path);
        return std::make_unique<StoreProxy>(store);
    };
    // Ending the program only counts the request, so a test can check `ended` and keep using the
    // window.
    io.endProgram = [this] { ++ended; };
    io.loadPicture = [](const std::string& name) { return platform::loadArtwork(name); };
    io.takesForm = takesWindow.get();
    window = std::make_unique<shell::LessonWindow>(*main, *mirror, io);
}

Window::~Window() = default;

// If bind fails, ASSERT_TRUE returns from start, so formLoad never runs on an unbound window.
void Window::start()
{
    const platform::Status bound = window->bind();
    ASSERT_TRUE(bound) << bound.error().message;
    window->formLoad();
}

// The pointer is placed on the host at the same point the events carry, then a move, a press and a
// release of button 1 follow in that order.
void Window::click(const shell::Button& button)
{
    // A skinned button's visible face: its middle pixel.
    const int x = platform::twipsToPixels(button.host->width()) / 2, y = platform::twipsToPixels(button.host->height()) / 2;
    pointer.restOn(button.host, { x, y });
    button.host->deliverMouseMove(0, 0, x, y);
    button.host->deliverMouseDown(1, 0, x, y);
    button.host->deliverMouseUp(1, 0, x, y, true);
}

// A check box gets no move, only press and release at a fixed point near its top-left corner.
void Window::click(const shell::CheckBox& box)
{
    pointer.restOn(box.host, { 5, 8 });
    box.host->deliverMouseDown(1, 0, 5, 8);
    box.host->deliverMouseUp(1, 0, 5, 8, true);
}

void Window::click(const shell::RadioButton& radio)
{
    pointer.restOn(radio.host, { 5, 8 });
    radio.host->deliverMouseDown(1, 0, 5, 8);
    radio.host->deliverMouseUp(1, 0, 5, 8, true);
}

// Raises the events by name on the control itself instead of delivering mouse input through a
// host; Click is raised on its own after the release.
void Window::click(platform::Control* image)
{
    image->raise(platform::ControlEvent { "MouseDown", 1 });
    image->raise(platform::ControlEvent { "MouseUp", 1 });
    image->raise("Click");
}

void Window::mouseDown(platform::Control* image, int button)
{
    image->raise(platform::ControlEvent { "MouseDown", button });
}

// Focus comes first, then the user-made selection, then Click, so the window's Click handler
// already sees the new row selected.
void Window::clickRow(int row)
{
    c().ListView1->setFocus();
    c().ListView1->selectedByUser(row);
    c().ListView1->raise("Click");
}

// The double click runs a full single click first, so the row is selected before DblClick is
// raised.
void Window::doubleClickRow(int row)
{
    clickRow(row);
    c().ListView1->raise("DblClick");
}

// The selection moves before the KeyUp event is raised, and the event carries only the key code.
void Window::keyUp(int keyCode, int rowAfter)
{
    c().ListView1->selectedByUser(rowAfter);
    platform::ControlEvent e { "KeyUp" };
    e.keyCode = keyCode;
    c().ListView1->raise(e);
}

// Drains the player's log, so each call returns only what was asked since the previous call.
std::vector<std::string> Window::playerCalls()
{
    std::vector<std::string> calls = player.calls();
    player.clearCalls();
    return calls;
}

// The index is cast without a check, so i must be a valid slot of zhengwentext.
std::string Window::pane(int i) const
{
    return window->controls().zhengwentext[static_cast<size_t>(i)]->text();
}

} // namespace harness
