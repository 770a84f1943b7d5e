// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/core/Result.h"

#include <functional>
#include <string>

namespace platform {
class Control;
class Form;
} // namespace platform

namespace companions {

// Finds a form's controls by name while a window binds them, collecting the names of those
// it lacks, so that one error lists every missing control.
class ControlFinder {
public:
    explicit ControlFinder(platform::Form& form)
        : m_form(form)
    {
    }

    platform::Control* find(const std::string& name);
    template <typename T> T* findAs(const std::string& name)
    {
        T* control = dynamic_cast<T*>(lookUp(name));
        if (!control)
            note(name);
        return control;
    }
    // Notes NAME as missing (a control of the wrong kind).
    void note(const std::string& name);
    // Success, or an error naming the form and every control that was not found.
    platform::Status result() const;

private:
    platform::Control* lookUp(const std::string& name) const;
    platform::Form& m_form;
    std::string m_missing;
};

// What a companion window does in place of a window frame, as the lesson window does: a
// rounded outline, dragging by its background picture (left button), a minimise button and a
// close button.
class WindowChrome {
public:
    // Binds the controls BACKGROUND (a picture), MINIMISE and CLOSE (skinned buttons) of FORM;
    // a click on CLOSE runs ONCLOSE. Missing controls are noted in FINDER.
    static void bind(platform::Form& form, ControlFinder& finder, const std::string& background, const std::string& minimise,
        const std::string& close, std::function<void()> onClose);
    // Gives FORM its outline: a rectangle of its size with corners of 28 × 28 pixel ellipses.
    static void shape(platform::Form& form);
};

} // namespace companions
