// SPDX-License-Identifier: GPL-3.0-or-later
// Selvorn: the course chooser of a course folder.

#include <memory>

#include "companions/chooser/CourseChooser.h"
#include "companions/common/CompanionControls.h"
#include "companions/common/CompanionMain.h"
#include "platform/store/LessonCatalog.h"

namespace {

// The chooser and the lesson file it lists, kept while the program runs.
struct Chooser {
    Chooser(platform::Form& form, const companions::CompanionServices& services)
        : catalog(services.folder + "/data/shuju.dat")
        , window(form, services, catalog)
    {
    }
    platform::MdbLessonCatalog catalog;
    companions::CourseChooser window;
};

} // namespace

int main(int argc, char** argv)
{
    companions::CompanionProgram program;
    program.name = "Selvorn";
    program.purpose = "The course chooser: lists the lessons of the course folder's lesson file and starts the lesson\n"
                      "player on the lesson chosen (Enter), or goes back unchanged (Esc).";
    program.description = companions::chooserWindowDescription;
    program.open = [](platform::Form& form, const companions::CompanionServices& services) -> platform::Result<std::shared_ptr<void>> {
        auto chooser = std::make_shared<Chooser>(form, services);
        if (platform::Status bound = chooser->window.bind(); !bound)
            return bound.error();
        chooser->window.load();
        return std::shared_ptr<void>(chooser);
    };
    return companions::runCompanion(argc, argv, program);
}
