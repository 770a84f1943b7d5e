// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/MirrorForm.h"

#include "platform/window/TimerControl.h"

namespace shell {

std::unique_ptr<platform::Form> makeMirrorForm(const platform::FormServices& services, const platform::Picture& icon)
{
    // The form is named "mirror" and built on the caller's services; the caller owns it once it is
    // returned.
    auto mirror = std::make_unique<platform::Form>("mirror", services);
    mirror->setCaption("Tovanel");
    mirror->setIcon(icon);
    mirror->setSize(4680, 3090);
    // The timer is only added under its name; nothing here sets its interval or a handler for it.
    mirror->add<platform::TimerControl>("Timer1");
    return mirror;
}

} // namespace shell
