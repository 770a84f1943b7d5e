// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/ControlFactory.h"

#include "controls/button/ButtonEx.h"
#include "controls/xp/XpCheckBox.h"
#include "controls/xp/XpRadioButton.h"
#include "controls/voice/ContourView.h"
#include "controls/xp/Xp_ProgressBar.h"

namespace shell {

// The class name must match exactly, case included; each call makes a new control, owned by the
// caller through the unique_ptr.
std::unique_ptr<platform::HostedControl> makeHostedControl(const std::string& className)
{
    if (className == "ButtonEx")
        return std::make_unique<controls::ButtonEx>();
    if (className == "XpCheckBox")
        return std::make_unique<controls::XpCheckBox>();
    if (className == "XpRadioButton")
        return std::make_unique<controls::XpRadioButton>();
    if (className == "Xp_ProgressBar")
        return std::make_unique<controls::Xp_ProgressBar>();
    if (className == "ContourView")
        return std::make_unique<controls::ContourView>();
    // Any other name, such as "buttonex" or an empty string, gives nullptr.
    return nullptr;
}

} // namespace shell
