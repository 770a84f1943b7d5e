// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A bare form holding only the controls one part of the lesson window works with, on the
// fakes (manual clock, scripted pointer, recorded notices): the parts are tested without the
// lesson window's description and without the shell that wires them in the program.

#include <memory>
#include <string>

#include "platform/window/CustomControl.h"
#include "platform/window/Form.h"
#include "platform/window/ListView.h"
#include "platform/window/TimerControl.h"
#include "tests/fakes/FakePointer.h"
#include "tests/fakes/ManualClock.h"
#include "window/Hosted.h"

namespace fakes {

struct PartForm {
    ManualClock clock;
    FakePointer pointer;
    RecordingAlerts alerts;
    platform::Form form { "parts", platform::FormServices { &clock, &pointer, &alerts } };

    platform::Control* label(const std::string& name, int index = -1)
    {
        return &form.add<platform::Control>(platform::ControlKind::Label, name, index);
    }
    platform::ListView* list() { return &form.add<platform::ListView>("ListView1"); }
    platform::TimerControl* timer(const std::string& name) { return &form.add<platform::TimerControl>(name); }
    // A self-drawn control with its design defaults.
    template <typename T> window::Hosted<T> hosted(const std::string& name, int index = -1)
    {
        auto& host = form.add<platform::CustomControl>(name, index, std::make_unique<T>());
        host.move(0, 0, 1200, 345);
        host.load(nullptr);
        return { &host, host.template as<T>() };
    }
    // A left click on a self-drawn control, as the view delivers it.
    template <typename T> void click(const window::Hosted<T>& control)
    {
        pointer.restOn(control.host, { 5, 5 });
        control.host->deliverMouseDown(1, 0, 5, 5);
        control.host->deliverMouseUp(1, 0, 5, 5, true);
    }
};

// List rows "<prefix>N jp" / "cn" / sound "<prefix>N" / reading "fyN", N from 1.
inline void fillRows(platform::ListView& list, const std::string& prefix, int n)
{
    for (int i = 1; i <= n; ++i) {
        const std::string name = prefix + std::to_string(i);
        const int row = list.addRow(name + " jp", 3);
        list.setSubItem(row, 1, name + " cn");
        list.setSubItem(row, 2, name);
        list.setSubItem(row, 3, "fy" + std::to_string(i));
    }
}

} // namespace fakes
