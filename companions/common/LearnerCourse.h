// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/core/Result.h"

#include <string>
#include <vector>

namespace companions {

// Where the installed course and programs lie (read only for the learner).
struct InstalledCourse {
    std::string course; // the sample course: setting/, data/, music/, Recorder.wav
    std::string programs; // the lesson player `main` and the companions
};

// The programs a course folder holds: the lesson player and the three companions.
const std::vector<std::string>& courseProgramNames();

// The folder for the learner's data: $XDG_DATA_HOME when it is an absolute path, else
// $HOME/.local/share; empty when neither is known.
std::string dataHomeOf(const char* xdgDataHome, const char* home);

// The learner's own course folder under DATA_HOME.
std::string learnerCourseFolder(const std::string& dataHome);

// The small script that stands in the learner's course folder for the installed program
// PROGRAM: it runs PROGRAM on the folder the script lies in (--folder), passing its own
// arguments on, so that a program started by path from the course folder runs on it.
std::string programScript(const std::string& program);

// Makes FOLDER the learner's course folder and keeps it usable:
// - when FOLDER does not exist, the installed course is copied (every file writable by the
//   learner, the installed programs left out) into a new folder beside it, which is renamed
//   into place only when complete: FOLDER is never half made;
// - an existing FOLDER is kept as it is (the learner's settings, choices and takes stay);
// - in both cases the program scripts (main, Selvorn, Tovanel, Nuvessa) are written where they
//   are missing or differ, each replaced atomically.
// Fails, naming the folder or file and leaving no partial copy behind, when the installed
// course is missing, FOLDER is not a folder, or something cannot be created or written.
platform::Status prepareLearnerCourse(const InstalledCourse& installed, const std::string& folder);

} // namespace companions
