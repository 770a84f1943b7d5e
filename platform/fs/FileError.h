// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace platform {

// Says in a few words why a file operation failed with ERROR (an errno value), for messages
// to people: "its folder is read-only", "the disk is full", "a part of the path is not a
// folder", ... with the system's own text in brackets.
std::string describeFileError(int error);

} // namespace platform
