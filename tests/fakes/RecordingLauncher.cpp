// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/fakes/RecordingLauncher.h"

namespace fakes {

platform::Status RecordingLauncher::start(const std::string& path)
{
    // Recorded before the failure check, so failed starts are listed too.
    started.push_back(path);
    // failAll() fails every path; failFor() matches the exact path text only.
    if (m_failAll || m_failing.count(path))
        return platform::Error { platform::Error::Code::NotFound, "The program " + path + " cannot be started: it is missing." };
    return platform::success();
}

} // namespace fakes
