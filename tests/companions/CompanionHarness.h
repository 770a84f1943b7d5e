// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A companion window on fakes: its real description and controls, a manual clock, a pointer
// that rests nowhere, recorded alerts and notices, a recording launcher and settings in
// memory. Input goes in as the view would deliver it.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "companions/common/CompanionControls.h"
#include "companions/common/CompanionServices.h"
#include "platform/draw/Artwork.h"
#include "platform/window/CustomControl.h"
#include "platform/window/Form.h"
#include "platform/window/FormLoader.h"
#include "platform/window/ListView.h"
#include "tests/companions/CompanionFakes.h"
#include "tests/fakes/FakePointer.h"
#include "tests/fakes/ManualClock.h"
#include "tests/fakes/RecordingLauncher.h"

namespace companionharness {

inline const std::string kFolder = "/course";

struct Services {
    fakes::ManualClock clock;
    fakes::FakePointer pointer;
    fakes::RecordingAlerts alerts;
    fakes::RecordingLauncher launcher;
    companionfakes::MemorySettings settings;
    int ended = 0;

    companions::CompanionServices io()
    {
        companions::CompanionServices services;
        services.folder = kFolder;
        services.launcher = &launcher;
        services.notices = &alerts;
        services.settings = &settings;
        services.endProgram = [this] { ++ended; };
        return services;
    }

    std::unique_ptr<platform::Form> load(const std::string& description)
    {
        auto loaded = platform::loadForm(description, platform::FormServices { &clock, &pointer, &alerts },
            companions::makeCompanionControl, [](const std::string& name) { return platform::loadArtwork(name); });
        EXPECT_TRUE(loaded.ok()) << (loaded.ok() ? "" : loaded.error().message);
        return loaded.ok() ? std::move(loaded).value() : nullptr;
    }
};

// Clicks the self-drawn control NAME: press and release over it, as the view delivers them.
inline void click(platform::Form& form, const std::string& name)
{
    auto* control = form.findAs<platform::CustomControl>(name);
    ASSERT_NE(control, nullptr) << name;
    control->deliverMouseDown(1, 0, 2, 2);
    control->deliverMouseUp(1, 0, 2, 2, true);
}

// A key pressed on the self-drawn control NAME.
inline void keyDown(platform::Form& form, const std::string& name, int keyCode)
{
    auto* control = form.findAs<platform::CustomControl>(name);
    ASSERT_NE(control, nullptr) << name;
    control->deliverKeyDown(keyCode, 0);
}

} // namespace companionharness
