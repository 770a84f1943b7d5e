// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/core/Result.h"

#include <string>

namespace platform {

// What decoding a whole clip found.
struct ClipFacts {
    double decodedSeconds = 0; // the length of the sound the clip decodes to
    double headerSeconds = -1; // the length its header gives (-1: none given)
};

// Decodes the clip at PATH (MP3, WAV, or another format the players take) in full, as the
// item and effect players would play it, in a child process of its own, so that a decoder
// that crashes, hangs or prints its complaints touches neither this process nor its output.
// Fails with a message naming the file when it is missing or not a regular file (NotFound,
// Unreadable), cannot be decoded, holds no sound, or decodes to less than nine tenths of the
// length its header gives, as a file cut short does (BadFormat).
Result<ClipFacts> decodeClip(const std::string& path);

} // namespace platform
