// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/core/Result.h"
#include "platform/store/MdbLessonSource.h"

#include <functional>
#include <string>

namespace platform {

// Runs READ, a read of the lesson file at PATH that returns its result encoded as bytes, in
// a child process with the time and memory limits of OPTIONS (see ChildProcess.h), and
// hands back the bytes it returned. A child that crashes, runs past the time limit or
// returns nothing whole gives an Error saying that the file is damaged; one that cannot be
// started gives an Error saying why. Every message names the file.
Result<std::string> runIsolatedRead(
    const std::string& path, const std::function<std::string()>& read, const MdbLessonSourceOptions& options);

// The error for bytes that came back whole but cannot be decoded.
Error unreadableResult(const std::string& path);

} // namespace platform
