// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/log/EntryGuard.h"

#include "platform/log/ActionLog.h"

namespace platform {

void writeEntryFailure(const std::string& where, std::string_view what) noexcept
{
    try {
        actionlog::write("window.error", (where.empty() ? std::string("an event") : where) + " failed: " + std::string(what));
    } catch (...) {
        // Nothing more can be said: the log itself failed.
    }
}

} // namespace platform
