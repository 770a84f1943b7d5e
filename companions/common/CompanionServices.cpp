// SPDX-License-Identifier: GPL-3.0-or-later
#include "companions/common/CompanionServices.h"

namespace companions {

bool CompanionServices::start(const std::string& name, const std::string& title) const
{
    const std::string path = programPath(name);
    // With no launcher set, start still fails with an Other error, so the learner is told and
    // false comes back, just as when a real start fails.
    const platform::Status started
        = launcher ? launcher->start(path) : platform::Status(platform::Error { platform::Error::Code::Other, "no launcher" });
    if (!started)
        tell(title, "程序无法启动：" + path + "\n" + started.error().message);
    return started.ok();
}

void CompanionServices::tell(const std::string& title, const std::string& message) const
{
    // The count rises even when no notices sink is set, so toldCount() counts every attempt to
    // tell the learner.
    ++m_told;
    if (notices)
        notices->tell(title, message);
}

} // namespace companions
