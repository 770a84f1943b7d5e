// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace platform {

// Tells the learner that something went wrong, without stopping the program: the real one
// shows a message box that does not block the window, and writes stderr and the action log.
class Notices {
public:
    virtual ~Notices() = default;
    virtual void tell(const std::string& title, const std::string& message) = 0;
    // Asks the learner to confirm something that cannot be undone (a yes/no question that waits
    // for the answer); true for yes. Without a way to ask, the answer is no.
    virtual bool confirm(const std::string& /*title*/, const std::string& /*question*/) { return false; }
};

// The real notices, on Qt message boxes.
Notices& qtNotices();

} // namespace platform
