// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/core/Result.h"

#include <string>

namespace platform {

// Makes the folder PATH and every missing folder above it; the new ones get MODE (0700: the
// learner's own folders are private). Folders that exist keep their mode. Fails, naming the
// folder and why, when a part of the path is a file or a folder cannot be made.
Status makeFolders(const std::string& path, unsigned mode = 0700);

// The folder part of PATH ("." when it has none, "/" for a file at the root).
std::string folderOf(const std::string& path);

// Flushes a folder's entries to disk (after a rename or an unlink in it). Best effort: a
// folder that cannot be flushed only makes the change less durable.
void syncFolder(const std::string& path);

} // namespace platform
