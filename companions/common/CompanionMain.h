// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "companions/common/CompanionServices.h"
#include "platform/core/Result.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {
class Form;
}

namespace companions {

// What makes one companion program: its name, its command line's help, its window and the
// logic that runs the window.
struct CompanionProgram {
    std::string name; // "Selvorn" ...
    std::string purpose; // one line for --help
    const std::string& (*description)() = nullptr;
    // Runs first, on the course folder, while the program has no thread but its own (before
    // the window system and the artwork's decoding start): reads that run in a child process
    // of their own belong here, since a process forked while another thread holds a lock of
    // the memory allocator can hang. May be empty; what it returns is handed to open().
    std::function<std::shared_ptr<void>(const std::string& folder)> prepare;
    // Binds the window's logic to FORM and loads it (the window shows); what it returns is
    // kept until the program ends. A failure ends the program with its message.
    std::function<platform::Result<std::shared_ptr<void>>(
        platform::Form& form, const CompanionServices& services, const std::shared_ptr<void>& prepared)>
        open;
};

// The main() of a companion: reads the command line ([--folder DIR] [--log FILE] [--help]),
// opens the log, finds the course folder (--folder, else the folder of the path the program
// was started by), runs PROGRAM's preparation, starts the platform, builds the window from its
// description with the real launcher, notices and settings file, runs PROGRAM's logic on it
// and the event loop.
// Returns the exit status: 0, 1 when the window cannot be built, 2 for a wrong command line.
int runCompanion(int argc, char** argv, const CompanionProgram& program);

} // namespace companions
