// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/core/Result.h"

#include <string>

namespace window {

// What the learner reads about a failure: a short Chinese phrase for the kind of fault. The
// technical detail (paths, library messages) goes to the action log where the fault happens,
// never into a message box.
std::string fileFaultText(platform::Error::Code code); // a data file: 文件不存在, 文件已损坏……
std::string programFaultText(platform::Error::Code code); // a program the window starts
std::string recorderFaultText(platform::Error::Code code); // the recording device and its file

} // namespace window
