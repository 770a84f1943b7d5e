// SPDX-License-Identifier: GPL-3.0-or-later
#include "companions/common/WindowChrome.h"

#include "platform/window/CustomControl.h"
#include "platform/window/Form.h"
#include "platform/window/Region.h"

namespace companions {
namespace {

// Width and height, in pixels, of the ellipse that rounds each corner.
constexpr int kCornerEllipse = 28;

} // namespace

platform::Control* ControlFinder::lookUp(const std::string& name) const
{
    return m_form.find(name);
}

platform::Control* ControlFinder::find(const std::string& name)
{
    // find and findAs differ only in the kind check; either way a name not found is added to the
    // list.
    platform::Control* control = lookUp(name);
    if (!control)
        note(name);
    return control;
}

void ControlFinder::note(const std::string& name)
{
    // Names are joined with ", ": note("a") then note("b") gives "a, b"; a name noted twice
    // appears twice.
    m_missing += (m_missing.empty() ? "" : ", ") + name;
}

platform::Status ControlFinder::result() const
{
    if (m_missing.empty())
        return platform::success();
    return platform::Error { platform::Error::Code::BadFormat, "the window \"" + m_form.name() + "\" lacks the controls " + m_missing };
}

void WindowChrome::bind(platform::Form& form, ControlFinder& finder, const std::string& background, const std::string& minimise,
    const std::string& close, std::function<void()> onClose)
{
    // Each control is optional here: one not found is noted in the finder and simply gets no
    // handler.
    if (platform::Control* picture = finder.find(background))
        picture->on("MouseDown", [&form](const platform::ControlEvent& e) {
            // Only the left button starts the move, which the system then carries out.
            if (e.button == 1)
                form.beginSystemMove();
        });
    if (auto* button = finder.findAs<platform::CustomControl>(minimise))
        button->on("Click", [&form](const platform::ControlEvent&) { form.setWindowState(platform::Form::WindowState::Minimized); });
    if (auto* button = finder.findAs<platform::CustomControl>(close))
        button->on("Click", [onClose = std::move(onClose)](const platform::ControlEvent&) { onClose(); });
}

void WindowChrome::shape(platform::Form& form)
{
    // The form's size is kept in twips and the outline is made in pixels, hence the conversion.
    const int width = platform::twipsToPixels(form.width());
    const int height = platform::twipsToPixels(form.height());
    form.setShape(platform::Region::roundRect(0, 0, width, height, kCornerEllipse, kCornerEllipse));
}

} // namespace companions
