// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/CustomControl.h"

#include "platform/log/EntryGuard.h"
#include "platform/window/Form.h"
#include "platform/window/PointerProbe.h"

namespace platform {

// The hosted control gets its focus rule, its site and its event sink here, before load() reads
// any property; every event it raises goes through raise() to the form's handlers under its own
// name.
CustomControl::CustomControl(Form& form, std::string name, int index, std::unique_ptr<HostedControl> hosted)
    : Control(form, ControlKind::Custom, std::move(name), index)
    , m_hosted(std::move(hosted))
{
    setTakesFocus(m_hosted->takesFocus());
    m_hosted->setSite(this);
    m_hosted->setEventSink([this](const ControlEvent& e) { raise(e); });
}

CustomControl::~CustomControl() = default;

void CustomControl::load(const PropertyBag* bag)
{
    if (bag)
        m_hosted->readProperties(*bag);
    else
        m_hosted->initProperties();
    // A control that sized itself while reading its properties has its size already; telling
    // it again would redraw over the state the properties left on screen.
    reportSize();
    // The hosted control may have drawn while reading or initialising its properties; this hands
    // that surface to the view.
    invalidate();
}

void CustomControl::resize(int width, int height)
{
    move(left(), top(), width, height);
    reportSize();
}

void CustomControl::reportSize()
{
    // The comparison is in pixels, so two twip sizes that convert to the same pixel count reach
    // the hosted control only once; the empty optional makes the first call report whatever the
    // size.
    const Size size { twipsToPixels(width()), twipsToPixels(height()) };
    if (m_reportedSize == size)
        return;
    // Storing the size before calling resized() means a resized() that asks for the same size
    // again through setSizeTwips stops at the comparison instead of re-entering.
    m_reportedSize = size;
    m_hosted->resized(size.width, size.height);
}

template <typename Work> void CustomControl::enter(const char* input, Work&& work)
{
    // The description is passed as a callable, so its string is built only when guardEntry asks
    // for it.
    guardEntry([&] { return std::string(input) + " on " + displayName(); }, work);
}

void CustomControl::deliverMouseDown(int button, int shift, int x, int y)
{
    if (!windowEnabled())
        return;
    // The focus moves before mouseDown() runs.
    if (takesFocus())
        Control::setFocus();
    enter("a mouse press", [&] { m_hosted->mouseDown(button, shift, x, y); });
}

void CustomControl::deliverMouseMove(int button, int shift, int x, int y)
{
    if (windowEnabled())
        enter("a mouse move", [&] { m_hosted->mouseMove(button, shift, x, y); });
}

void CustomControl::deliverMouseUp(int button, int shift, int x, int y, bool releasedInside)
{
    if (!windowEnabled())
        return;
    enter("a mouse release", [&] {
        m_hosted->mouseUp(button, shift, x, y);
        // The click follows the release over the control of a button the control clicks with.
        if (releasedInside && (button & m_hosted->clickButtons()) != 0 && windowEnabled())
            m_hosted->click();
    });
}

void CustomControl::deliverKeyDown(int keyCode, int shift)
{
    if (windowEnabled())
        enter("a key press", [&] { m_hosted->keyDown(keyCode, shift); });
}

void CustomControl::deliverKeyPress(int keyAscii)
{
    if (windowEnabled())
        enter("a key press", [&] { m_hosted->keyPress(keyAscii); });
}

void CustomControl::deliverKeyUp(int keyCode, int shift)
{
    if (windowEnabled())
        enter("a key release", [&] { m_hosted->keyUp(keyCode, shift); });
}

void CustomControl::deliverMouseWheel(int steps)
{
    if (windowEnabled() && steps != 0)
        enter("a wheel turn", [&] { m_hosted->mouseWheel(steps); });
}

void CustomControl::deliverAccessKey()
{
    // Unlike other input, the access key also needs the control to be shown.
    if (windowEnabled() && isShown())
        enter("its access key", [&] { m_hosted->accessKeyPressed(); });
}

void CustomControl::deliverPointerLeft()
{
    // Not gated on windowEnabled(): a window that becomes disabled or hidden counts as left, so
    // the hosted control must still hear it.
    enter("the pointer leaving", [&] { m_hosted->pointerLeft(); });
}

void CustomControl::invalidate()
{
    notify(ControlChange::Surface);
}

void CustomControl::setSizeTwips(int width, int height)
{
    resize(width, height);
}

void CustomControl::setShape(const Surface* mask, Argb key)
{
    // The mask is copied, so the caller's surface need not outlive the call; the key is stored
    // even when the mask is cleared.
    if (mask)
        m_shape = *mask;
    else
        m_shape.reset();
    m_shapeKey = key;
    notify(ControlChange::Shape);
}

FontInfo CustomControl::ambientFont() const
{
    // A default-constructed font, not the form's font.
    return FontInfo {};
}

Point CustomControl::pointerPosition() const
{
    const PointerProbe* probe = form().services().pointer;
    // Without a pointer probe the position lies far outside any control, so hit tests made with it
    // report outside.
    return probe ? probe->pointerIn(*this) : Point { -1000000, -1000000 };
}

bool CustomControl::isUnderPointer() const
{
    const PointerProbe* probe = form().services().pointer;
    // A hidden or disabled window is never under the pointer, whatever the probe reports.
    return probe && isShown() && windowEnabled() && probe->isUnderPointer(*this);
}

bool CustomControl::reportsPointerLeave() const
{
    const PointerProbe* probe = form().services().pointer;
    return probe && probe->reportsLeave();
}

std::unique_ptr<Timer> CustomControl::createTimer()
{
    TimerFactory* timers = form().services().timers;
    if (timers)
        return timers->createTimer();
    // Without a timer service the control still gets a timer object; it never ticks.
    class Inert : public Timer {
    public:
        void setInterval(int ms) override { m_ms = ms > 0 ? ms : 0; }
        int interval() const override { return m_ms; }

    private:
        int m_ms = 0;
    };
    return std::make_unique<Inert>();
}

void CustomControl::showAlert(const std::string& message, const std::string& title)
{
    // Without an alert service the message is dropped and the call returns at once.
    if (AlertSink* alerts = form().services().alerts)
        alerts->alert(message, title);
}

void CustomControl::setWindowEnabled(bool enabled)
{
    // windowEnabled() needs both this flag and the effective enabled state, so a control enabled
    // here still counts as disabled inside a disabled container.
    m_windowEnabled = enabled;
    Control::setEnabled(enabled);
}

const void* CustomControl::containerId() const
{
    // Controls placed directly on the window have no container and share the form's address, so
    // they compare equal.
    return container() ? static_cast<const void*>(container()) : static_cast<const void*>(&form());
}

std::vector<HostedControl*> CustomControl::windowControls() const
{
    return form().hostedControls();
}

} // namespace platform
