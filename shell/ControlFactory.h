// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/window/HostedControl.h"

#include <memory>
#include <string>

namespace shell {

// The self-drawn controls the lesson window's description names: "ButtonEx", "XpCheckBox",
// "XpRadioButton", "Xp_ProgressBar" and "ContourView"; nullptr for any other class name.
std::unique_ptr<platform::HostedControl> makeHostedControl(const std::string& className);

// The lesson window's description (JSON), built into the program.
const std::string& lessonWindowDescription();
// The description of the window of an item's kept takes.
const std::string& takesWindowDescription();

} // namespace shell
