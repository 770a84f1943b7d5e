// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/window/HostedControl.h"

#include <memory>
#include <string>

namespace companions {

// The self-drawn controls the companion windows' descriptions name: "ButtonEx" (the lesson
// window's skinned button) and "PageView" (the help page); nullptr for any other class name.
std::unique_ptr<platform::HostedControl> makeCompanionControl(const std::string& className);

// The window descriptions built into the companions (resources/forms/<name>.json).
const std::string& launcherWindowDescription();
const std::string& chooserWindowDescription();
const std::string& helpWindowDescription();

} // namespace companions
