// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace platform {

// Writes the action log's line for a failed entry into the logic: "window.error WHERE failed:
// WHAT". Never throws.
void writeEntryFailure(const std::string& where, std::string_view what) noexcept;

// The line for a failed entry, WHERE asked for its description. Never throws.
template <typename Where> void entryFailed(Where& where, std::string_view what) noexcept
{
    try {
        writeEntryFailure(std::string(where()), what);
    } catch (...) {
        writeEntryFailure({}, what);
    }
}

// Where the event loop enters the program's logic (an event raised to a control's handler, a
// control's reaction to the learner's input, a timer tick), exceptions stop: one that WORK
// throws is caught here and logged, so none crosses a Qt event handler; the event loop goes
// on with the next event. WHERE is a callable giving a description of the entry, asked only
// on failure. Returns whether WORK ran to its end.
template <typename Where, typename Work> bool guardEntry(Where&& where, Work&& work) noexcept
{
    try {
        work();
        return true;
    } catch (const std::exception& e) {
        entryFailed(where, e.what());
    } catch (...) {
        entryFailed(where, "an exception of no known type");
    }
    return false;
}

} // namespace platform
