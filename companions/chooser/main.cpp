// SPDX-License-Identifier: GPL-3.0-or-later
// Selvorn: the course chooser of a course folder.

#include <memory>

#include "companions/chooser/CourseChooser.h"
#include "companions/common/CompanionControls.h"
#include "companions/common/CompanionMain.h"
#include "platform/store/LessonCatalog.h"

namespace {

// The lessons of the course folder's lesson file, read once before the window system starts
// (the read runs in a child process: see CompanionProgram::prepare).
class LessonsReadAhead : public platform::LessonCatalog {
public:
    explicit LessonsReadAhead(const std::string& folder)
        : m_lessons(platform::MdbLessonCatalog(folder + "/data/shuju.dat").lessons())
    {
    }
    platform::Result<platform::CourseLessons> lessons() override { return m_lessons; }

private:
    platform::Result<platform::CourseLessons> m_lessons;
};

// The chooser and the lessons it lists, kept while the program runs.
struct Chooser {
    Chooser(platform::Form& form, const companions::CompanionServices& services, const std::shared_ptr<void>& lessons)
        : catalog(std::static_pointer_cast<LessonsReadAhead>(lessons))
        , window(form, services, *catalog)
    {
    }
    std::shared_ptr<LessonsReadAhead> catalog;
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
    program.prepare = [](const std::string& folder) -> std::shared_ptr<void> { return std::make_shared<LessonsReadAhead>(folder); };
    program.open = [](platform::Form& form, const companions::CompanionServices& services,
                       const std::shared_ptr<void>& prepared) -> platform::Result<std::shared_ptr<void>> {
        auto chooser = std::make_shared<Chooser>(form, services, prepared);
        if (platform::Status bound = chooser->window.bind(); !bound)
            return bound.error();
        chooser->window.load();
        return std::shared_ptr<void>(chooser);
    };
    return companions::runCompanion(argc, argv, program);
}
