// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/window/PointerProbe.h"

namespace platform {

// The modal message box with the error icon and one OK button, over the active window; it
// returns when the learner has answered it.
class QtAlertSink : public AlertSink {
public:
    void alert(const std::string& message, const std::string& title) override;
};

} // namespace platform
