// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace platform {

// Writes every byte of BYTES to the open file or pipe FD, going on after partial writes and
// interruptions; false (errno says why) when the system refuses a write.
bool writeFully(int fd, std::string_view bytes);

} // namespace platform
