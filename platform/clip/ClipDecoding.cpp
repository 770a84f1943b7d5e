// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/clip/ClipDecoding.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/store/ChildProcess.h"

namespace platform {
namespace {

// The mixer is opened mono, 16-bit, at this rate, so one second of decoded sound takes kRate × 2
// bytes; that is the divisor used to turn the decoded byte count into seconds.
constexpr int kRate = 22050;
// Reported in whole seconds when a decode runs over: 20000 ms shows as "20 s".
constexpr std::chrono::milliseconds kTimeLimit { 20000 };
// 512u << 20 is 512 MiB, passed to runInChild as the memory headroom of the decoding child.
constexpr std::size_t kMemoryHeadroom = 512u << 20;

// Every message has the form "The clip PATH WHY.", e.g. "The clip a.mp3 is missing.".
Error clipError(Error::Code code, const std::string& path, const std::string& why)
{
    return Error { code, "The clip " + path + " " + why + "." };
}

// Runs in the child: "O decoded header" (seconds) or "E message".
std::string decodeInChild(const std::string& path)
{
    // The decoders' complaints about a damaged file go nowhere: the caller reports it.
    if (const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC); devNull >= 0) {
        ::dup2(devNull, STDERR_FILENO);
        ::close(devNull);
    }
    if (std::FILE* quiet = std::fopen("/dev/null", "w"))
        stderr = quiet;
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Keeps SDL from installing its own signal handlers in the child, so signals reach it with
    // their default action.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The dummy driver chosen above lets audio start without any sound device being present.
    if (SDL_Init(SDL_INIT_AUDIO) != 0)
        return std::string("Eno decoder could be started (") + SDL_GetError() + ")";
    // Mix_LoadWAV converts what it decodes to this opened format, which is why the chunk length
    // maps directly to seconds.
    if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 1, 1024) != 0)
        return std::string("Eno decoder could be started (") + Mix_GetError() + ")";
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk)
        return std::string("Ecannot be decoded (") + Mix_GetError() + ")";
    // The chunk length is in bytes. For example, 441000 bytes / (22050 × 2) = 10.0 s.
    const double decoded = static_cast<double>(chunk->alen) / (kRate * 2.0);
    Mix_FreeChunk(chunk);
    // Stays -1 when the clip cannot also be opened as music; the parent then skips the header
    // comparison.
    double header = -1;
    if (Mix_Music* music = Mix_LoadMUS(path.c_str())) {
        header = Mix_MusicDuration(music);
        Mix_FreeMusic(music);
    }
    char text[64];
    // The reply looks like "O10.000000 -1.000000": the decoded length, then the header length.
    std::snprintf(text, sizeof text, "O%.6f %.6f", decoded, header);
    return text;
}

} // namespace

Result<ClipFacts> decodeClip(const std::string& path)
{
    struct stat st { };
    // ENOENT or ENOTDIR gives NotFound ("is missing"). Any other stat failure gives Unreadable
    // with the system's error text.
    if (::stat(path.c_str(), &st) != 0)
        return clipError(errno == ENOENT || errno == ENOTDIR ? Error::Code::NotFound : Error::Code::Unreadable, path,
            errno == ENOENT || errno == ENOTDIR ? "is missing" : std::string("cannot be read: ") + std::strerror(errno));
    if (!S_ISREG(st.st_mode))
        return clipError(Error::Code::Unreadable, path, "is not a regular file");
    // Checked here, in this process, so that a permission problem is reported as Unreadable rather
    // than as a decoder failure.
    if (::access(path.c_str(), R_OK) != 0)
        return clipError(Error::Code::Unreadable, path, std::string("cannot be read: ") + std::strerror(errno));

    // The lambda runs in the child. Its returned string comes back as outcome.bytes, which is read
    // below.
    const ChildOutcome outcome = runInChild([&] { return decodeInChild(path); }, kTimeLimit, kMemoryHeadroom);
    switch (outcome.kind) {
    case ChildOutcome::Kind::Finished: break;
    // A crash counts against the file. The signal is named only when one is given, e.g. "makes the
    // decoder fail with Segmentation fault".
    case ChildOutcome::Kind::Crashed:
        return clipError(Error::Code::BadFormat, path,
            outcome.signal ? std::string("makes the decoder fail with ") + ::strsignal(outcome.signal)
                           : std::string("makes the decoder fail"));
    case ChildOutcome::Kind::TimedOut:
        return clipError(Error::Code::BadFormat, path, "is not decoded within " + std::to_string(kTimeLimit.count() / 1000) + " s");
    // Nothing was learnt about the file, so this case is Other rather than BadFormat, and it
    // carries runInChild's own reason.
    case ChildOutcome::Kind::NotStarted:
        return Error { Error::Code::Other, "The clip " + path + " could not be decoded: " + outcome.why + "." };
    }
    const std::string& answer = outcome.bytes;
    // An "E" reply passes on its text after the letter, e.g. "Ecannot be decoded (x)" becomes
    // "cannot be decoded (x)". An empty or one-letter reply falls back to a generic message.
    if (answer.empty() || answer.front() != 'O')
        return clipError(Error::Code::BadFormat, path, answer.size() > 1 ? answer.substr(1) : std::string("cannot be decoded"));
    ClipFacts facts;
    if (std::sscanf(answer.c_str() + 1, "%lf %lf", &facts.decodedSeconds, &facts.headerSeconds) != 2)
        return clipError(Error::Code::BadFormat, path, "cannot be decoded");
    // A clip that decodes to zero seconds is refused even though the decode itself succeeded.
    if (facts.decodedSeconds <= 0)
        return clipError(Error::Code::BadFormat, path, "holds no sound");
    // Applied only when the header gives a length. For example, with a header of 10 s, a decode of
    // 8.5 s (below 9) fails, while 9.5 s passes.
    if (facts.headerSeconds > 0 && facts.decodedSeconds < 0.9 * facts.headerSeconds) {
        char why[128];
        std::snprintf(
            why, sizeof why, "decodes to %.2f s of the %.2f s its header gives (cut short?)", facts.decodedSeconds, facts.headerSeconds);
        return clipError(Error::Code::BadFormat, path, why);
    }
    return facts;
}

} // namespace platform
