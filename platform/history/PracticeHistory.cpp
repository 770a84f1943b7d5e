// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/history/PracticeHistory.h"

namespace platform {

// Starts from the path and adds a clause for the kind. For Damaged it also says where the file
// went, or that it stayed put when movedTo is empty.
std::string HistoryProblem::describe() const
{
    std::string text = path;
    switch (kind) {
    case Kind::Damaged:
        text += " is damaged (" + detail + ")";
        text += movedTo.empty() ? "; it could not be moved aside and is left as it is" : "; it was moved to " + movedTo;
        return text;
    case Kind::Locked: return text + " is in use by another program (" + detail + ")";
    case Kind::Unwritable: return text + " cannot be written (" + detail + ")";
    case Kind::Newer: return text + " was made by a later version of the program (" + detail + ")";
    // Failed, like any value outside the listed kinds, falls through to the general "cannot be
    // used" text.
    case Kind::Failed: break;
    }
    return text + " cannot be used (" + detail + ")";
}

} // namespace platform
