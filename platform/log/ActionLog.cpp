// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/log/ActionLog.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>

namespace platform::actionlog {
namespace {

// One mutex guards both the file and the sink. The start time is set when state() first runs, so
// the times count from the first call into the log.
struct State {
    std::mutex mutex;
    std::FILE* file = nullptr;
    std::function<void(std::string_view, std::string_view)> sink;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

State& state()
{
    static State s;
    return s;
}

// Escapes line breaks so each entry stays on one line. For example, a detail of a, newline, b is
// written as a\nb; other bytes pass unchanged.
std::string oneLine(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

} // namespace

bool openFile(const std::string& path)
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    // Opening again closes the earlier file first. If the new one cannot be opened, the file log
    // stays off.
    if (s.file)
        std::fclose(s.file);
    s.file = std::fopen(path.c_str(), "w");
    return s.file != nullptr;
}

void setSink(std::function<void(std::string_view, std::string_view)> sink)
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.sink = std::move(sink);
}

bool enabled()
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.file || s.sink;
}

void write(std::string_view kind, std::string_view detail)
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    // The sink gets the detail as it is, unescaped and without a time, and it runs while the lock
    // is held.
    if (s.sink)
        s.sink(kind, detail);
    if (!s.file)
        return;
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - s.start).count();
    const std::string line = oneLine(detail);
    std::fprintf(s.file, "%6lld %.*s %s\n", static_cast<long long>(ms), static_cast<int>(kind.size()), kind.data(), line.c_str());
    // Each line is flushed as it is written, so what was logged reaches the file even if the
    // program stops right after.
    std::fflush(s.file);
}

} // namespace platform::actionlog
