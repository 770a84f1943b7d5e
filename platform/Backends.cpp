// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Backends.h"

#include "platform/process/PosixProgramLauncher.h"
#include "platform/settings/IniProfileFile.h"
#include "platform/store/MdbLessonSource.h"

namespace platform {

// Each factory returns a new object that the caller owns; nothing is shared between calls, so two
// calls on the same path give two independent objects.
std::unique_ptr<ProfileFile> makeProfileFile(const std::string& path)
{
    return std::make_unique<IniProfileFile>(path);
}

std::unique_ptr<LessonSource> makeLessonSource(const std::string& path)
{
    return std::make_unique<MdbLessonSource>(path);
}

std::unique_ptr<ProgramLauncher> makeProgramLauncher()
{
    return std::make_unique<PosixProgramLauncher>();
}

} // namespace platform
