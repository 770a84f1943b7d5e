// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/fs/WriteFully.h"

#include <cerrno>

#include <unistd.h>

namespace platform {

bool writeFully(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0) {
            errno = EIO; // a write that moves nothing would never end
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace platform
