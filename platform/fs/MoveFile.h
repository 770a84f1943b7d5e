// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/core/Result.h"

#include <string>

namespace platform {

// Renames FROM to TO within one file system, never over an existing file: a file already at
// TO makes the call fail and both stay as they were. The error (WriteFailed; NotFound when
// FROM is missing) names both and says why. The folder of TO is flushed afterwards.
Status moveFile(const std::string& from, const std::string& to);

} // namespace platform
