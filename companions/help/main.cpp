// SPDX-License-Identifier: GPL-3.0-or-later
// Nuvessa: the help viewer of a course folder.

#include <memory>

#include "companions/common/CompanionControls.h"
#include "companions/common/CompanionMain.h"
#include "companions/help/HelpWindow.h"

int main(int argc, char** argv)
{
    companions::CompanionProgram program;
    program.name = "Nuvessa";
    program.purpose = "The help viewer: how to study with the lesson player, in Chinese.";
    program.description = companions::helpWindowDescription;
    // The HelpWindow lives in the shared_ptr<void> returned here, which its handlers need, since
    // they capture its this; the third parameter is not used.
    program.open = [](platform::Form& form, const companions::CompanionServices& services,
                       const std::shared_ptr<void>&) -> platform::Result<std::shared_ptr<void>> {
        auto help = std::make_shared<companions::HelpWindow>(form, services, platform::makeTextPage, companions::helpPageHtml());
        // A window that lacks controls is never loaded; its error is returned in place of the
        // window.
        if (platform::Status bound = help->bind(); !bound)
            return bound.error();
        help->load();
        return std::shared_ptr<void>(help);
    };
    return companions::runCompanion(argc, argv, program);
}
