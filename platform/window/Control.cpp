// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/Control.h"

#include "platform/log/EntryGuard.h"
#include "platform/window/Form.h"

namespace platform {

// The form is held by reference, so it must outlive the control; index is -1 for a control outside
// a control array.
Control::Control(Form& form, ControlKind kind, std::string name, int index)
    : m_form(form)
    , m_kind(kind)
    , m_name(std::move(name))
    , m_index(index)
{
}

Control::~Control() = default;

std::string Control::displayName() const
{
    // A control "Text1" at index 3 shows as "Text1(3)".
    return m_index < 0 ? m_name : m_name + "(" + std::to_string(m_index) + ")";
}

void Control::notify(ControlChange what)
{
    // With no observer, the change stays only in the control's state.
    if (ControlObserver* o = m_form.observer())
        o->changed(*this, what);
}

void Control::move(int left, int top, int width, int height)
{
    // An unchanged value sends no notification; setVisible, setEnabled and setText do the same,
    // while the other setters always notify.
    if (left == m_left && top == m_top && width == m_width && height == m_height)
        return;
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
    notify(ControlChange::Geometry);
}

void Control::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    // The form rechecks the focus before the view is told of the change.
    m_form.dropFocusIfUnfit();
    notify(ControlChange::Visible);
}

bool Control::isShown() const
{
    // Walks the container chain up to nullptr (the form). A visible control inside a hidden Frame
    // is not shown.
    for (const Control* c = this; c; c = c->m_container)
        if (!c->m_visible)
            return false;
    return true;
}

void Control::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    m_form.dropFocusIfUnfit();
    notify(ControlChange::Enabled);
}

bool Control::isEffectivelyEnabled() const
{
    // Same walk as isShown: any disabled container disables everything inside it.
    for (const Control* c = this; c; c = c->m_container)
        if (!c->m_enabled)
            return false;
    return true;
}

void Control::setText(const std::string& text)
{
    if (text == m_text)
        return;
    m_text = text;
    notify(ControlChange::Text);
}

void Control::setFont(const FontInfo& font)
{
    m_font = font;
    notify(ControlChange::Font);
}

void Control::setLanguage(const std::string& language)
{
    m_language = language;
    // A new language is reported as a Font change, since it changes which glyph forms are drawn.
    notify(ControlChange::Font);
}

void Control::setColours(OleColour back, OleColour fore, bool backTransparent)
{
    m_backColour = back;
    m_foreColour = fore;
    m_backTransparent = backTransparent;
    notify(ControlChange::Colours);
}

void Control::setPicture(const Picture& picture)
{
    m_picture = picture;
    notify(ControlChange::Picture);
}

void Control::setToolTip(const std::string& text)
{
    m_toolTip = text;
    notify(ControlChange::ToolTip);
}

void Control::setPointer(int mousePointer, const Picture& icon)
{
    m_mousePointer = mousePointer;
    m_mouseIcon = icon;
    notify(ControlChange::Pointer);
}

std::string Control::attribute(const std::string& key) const
{
    auto it = m_attributes.find(key);
    // Uses find rather than operator[], so a missing key gives "" and adds no entry.
    return it == m_attributes.end() ? std::string() : it->second;
}

void Control::setFocus()
{
    // The form decides whether the control may take the focus.
    m_form.setFocus(this);
}

bool Control::hasFocus() const
{
    // Focus is compared by identity: true only when the form's focused pointer is this control.
    return m_form.focus() == this;
}

void Control::on(const std::string& event, std::function<void(const ControlEvent&)> handler)
{
    // One handler per event name: a later on() replaces the earlier handler, and passing an empty
    // function disables the event.
    m_handlers[event] = std::move(handler);
}

void Control::raise(const ControlEvent& event)
{
    auto it = m_handlers.find(event.name);
    // An event with no handler, or with an empty one, is ignored without error.
    if (it == m_handlers.end() || !it->second)
        return;
    // The handler gets a copy; changes it makes to its arguments are dropped. Copy the
    // handler too: it may replace itself while it runs.
    const auto handler = it->second;
    // guardEntry receives a callable that names the entry, e.g. "Click of Command1(2)", along with
    // the call to the handler.
    guardEntry([&] { return event.name + " of " + displayName(); }, [&] { handler(ControlEvent(event)); });
}

} // namespace platform
