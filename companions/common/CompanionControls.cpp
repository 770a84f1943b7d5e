// SPDX-License-Identifier: GPL-3.0-or-later
#include "companions/common/CompanionControls.h"

#include "companions/help/PageView.h"
#include "controls/button/ButtonEx.h"

namespace companions {

// Matches the class name exactly and case-sensitively, creating a new control each call; any other
// name yields nullptr.
std::unique_ptr<platform::HostedControl> makeCompanionControl(const std::string& className)
{
    if (className == "ButtonEx")
        return std::make_unique<controls::ButtonEx>();
    if (className == "PageView")
        return std::make_unique<PageView>();
    return nullptr;
}

} // namespace companions
