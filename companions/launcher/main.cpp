// SPDX-License-Identifier: GPL-3.0-or-later
// Tovanel: the launcher of a course folder, the learner's home window.

#include <memory>

#include "companions/common/CompanionControls.h"
#include "companions/common/CompanionMain.h"
#include "companions/launcher/HomeWindow.h"

// The open callback never reads its third argument. It returns the home window as a type-erased
// shared pointer, so the window lives for as long as its caller keeps that pointer.
int main(int argc, char** argv)
{
    companions::CompanionProgram program;
    program.name = "Tovanel";
    program.purpose = "The launcher: the home window of the course folder, which starts the lesson player, the course\n"
                      "chooser and the help.";
    program.description = companions::launcherWindowDescription;
    program.open = [](platform::Form& form, const companions::CompanionServices& services,
                       const std::shared_ptr<void>&) -> platform::Result<std::shared_ptr<void>> {
        auto home = std::make_shared<companions::HomeWindow>(form, services);
        // If binding fails, its error is returned before load runs, so a window that lacks a named
        // control is never loaded or shown.
        if (platform::Status bound = home->bind(); !bound)
            return bound.error();
        home->load();
        return std::shared_ptr<void>(home);
    };
    return companions::runCompanion(argc, argv, program);
}
