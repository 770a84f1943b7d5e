// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/core/Result.h"

#include <string>
#include <string_view>

namespace platform {

// How writeFileAtomically treats a file already at the path.
struct AtomicWrite {
    unsigned mode = 0644; // permission bits of the new file
    bool replace = true; // false: an existing file stays and the write fails
};

// Writes BYTES to PATH so that readers see the old file or the new one, never a part: the
// bytes go to a new hidden temporary file in the same folder (".NAME.tmp-XXXXXX"), which is
// flushed to disk and renamed over PATH; then the folder is flushed, so the rename itself
// survives a crash. The folder must exist. PATH itself is replaced, not a file a symbolic
// link at PATH points to: callers that keep links resolve them first.
//
// On any failure the temporary file is removed and PATH is left as it was. The error
// (Error::Code::WriteFailed) names PATH and says why ("its folder is read-only", "the disk is
// full", ...). With replace = false the rename never overwrites: a file already at PATH, even
// one made a moment before by another process, makes the call fail and stays as it was.
Status writeFileAtomically(const std::string& path, std::string_view bytes, const AtomicWrite& options = {});

} // namespace platform
