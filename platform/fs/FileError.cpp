// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/fs/FileError.h"

#include <cerrno>
#include <cstring>

namespace platform {

// Maps common errno values to a few plain words, each with strerror's own text added in brackets.
// Any value not listed returns strerror's text alone, without brackets.
std::string describeFileError(int error)
{
    const std::string system = std::string(" (") + std::strerror(error) + ")";
    switch (error) {
    // EACCES and EPERM share one message, as ENOSPC and EDQUOT do below.
    case EACCES:
    case EPERM: return "permission denied: the folder or file is read-only" + system;
    case EROFS: return "the file system is read-only" + system;
    case ENOSPC:
    case EDQUOT: return "the disk is full" + system;
    case EFBIG: return "the file is larger than allowed" + system;
    case ENOTDIR: return "a part of the path is not a folder" + system;
    case ENOENT: return "the file or its folder does not exist" + system;
    case ENAMETOOLONG: return "the name is too long" + system;
    case EEXIST: return "a file of that name already exists" + system;
    case EISDIR: return "it is a folder" + system;
    case EIO: return "the disk could not be read or written" + system;
    default: return std::strerror(error);
    }
}

} // namespace platform
