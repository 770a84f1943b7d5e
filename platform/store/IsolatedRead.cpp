// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/store/IsolatedRead.h"

#include <cstring>

#include "platform/store/ChildProcess.h"

namespace platform {
namespace {

// Every outcome passed through here carries Error::Code::BadFormat, the same code as a file whose
// format is wrong.
Error damaged(const std::string& path, const std::string& why)
{
    return Error { Error::Code::BadFormat, "The lesson file " + path + " is damaged (" + why + ")." };
}

} // namespace

Error unreadableResult(const std::string& path)
{
    return damaged(path, "its reader returned no readable result");
}

Result<std::string> runIsolatedRead(
    const std::string& path, const std::function<std::string()>& read, const MdbLessonSourceOptions& options)
{
    ChildOutcome outcome = runInChild(read, options.timeout, options.memoryLimit);
    // Only NotStarted leaves the switch, and it becomes Error::Code::Other with the reason
    // runInChild gave. For a crash, strsignal names the signal when the child died of one.
    switch (outcome.kind) {
    case ChildOutcome::Kind::Finished: return std::move(outcome.bytes);
    case ChildOutcome::Kind::Crashed:
        return damaged(
            path, outcome.signal ? std::string("reading it failed with ") + ::strsignal(outcome.signal) : std::string("reading it failed"));
    case ChildOutcome::Kind::TimedOut:
        // The limit is reported as it was given in OPTIONS, in milliseconds.
        return damaged(path, "reading it did not end within " + std::to_string(options.timeout.count()) + " ms");
    case ChildOutcome::Kind::NotStarted: break;
    }
    return Error { Error::Code::Other, "The lesson file " + path + " could not be read: " + outcome.why + "." };
}

} // namespace platform
