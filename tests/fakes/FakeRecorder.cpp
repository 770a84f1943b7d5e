// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/fakes/FakeRecorder.h"

#include <algorithm>
#include <cctype>

namespace fakes {
namespace {

// Commands match without regard to case, as on the real device.
std::string canonical(const std::string& command)
{
    // These exact spellings are returned on a match, and command() compares against them.
    static const char* const kCommands[] = { "open", "close", "Prev", "Record", "Stop", "Play" };
    for (const char* known : kCommands) {
        const std::string k(known);
        // Checking the size first keeps std::equal, which walks K's length, from reading past
        // COMMAND. The casts keep negative char values out of tolower.
        if (k.size() == command.size() && std::equal(k.begin(), k.end(), command.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            }))
            return k;
    }
    // An unknown command comes back as sent, so the error message quotes it unchanged.
    return command;
}

} // namespace

using platform::Error;

void FakeRecorder::finishTake()
{
    // Only a take in progress stops; other modes are left as they are.
    if (m_mode == Mode::Recording)
        m_mode = Mode::Stopped;
}

void FakeRecorder::finishPlayback()
{
    if (m_mode != Mode::Playing)
        return;
    m_mode = Mode::Stopped;
    // Playback that ends by itself leaves the position at the end of the take.
    m_position = m_length;
}

void FakeRecorder::setTake(platform::TakeSamples take)
{
    m_take = std::move(take);
    m_length = static_cast<int>(m_take.length().count());
}

platform::Status FakeRecorder::loadTake(const platform::TakeSamples& take)
{
    // The call is recorded before any check, so refused loads still show in calls().
    m_calls.push_back("loadTake " + std::to_string(take.frames()) + " frames, " + std::to_string(take.rate) + " Hz, "
        + std::to_string(take.channels) + " ch");
    if (m_mode == Mode::NotOpen)
        return Error { Error::Code::DeviceUnavailable, "the recording device is not open" };
    if (take.samples.empty())
        return Error { Error::Code::BadFormat, "the take holds no samples" };
    m_mode = Mode::Stopped;
    setTake(take);
    m_position = 0;
    return platform::success();
}

// The string is recorded as sent, then acted on in its canonical spelling. "open" and "close" are
// handled before the closed-device check, since they decide whether the device is open.
platform::Status FakeRecorder::command(const std::string& sent)
{
    m_calls.push_back(sent);
    const std::string command = canonical(sent);
    if (command == "open") {
        if (m_openError) {
            // A failed open leaves the device closed, even if it was open before.
            m_mode = Mode::NotOpen;
            return *m_openError;
        }
        m_mode = Mode::Stopped;
        m_length = m_position = 0;
        m_take = {};
        return platform::success();
    }
    if (command == "close") {
        m_mode = Mode::NotOpen;
        m_length = m_position = 0;
        m_take = {};
        return platform::success();
    }
    // Unknown commands are refused before the open check, so on a closed device they report
    // Unsupported rather than DeviceUnavailable.
    if (command != "Prev" && command != "Record" && command != "Stop" && command != "Play")
        return Error { Error::Code::Unsupported, "unknown recording command \"" + command + "\"" };
    if (m_mode == Mode::NotOpen)
        return Error { Error::Code::DeviceUnavailable, "the recording device is not open" };
    if (command == "Prev") {
        m_mode = Mode::Stopped;
        m_position = 0;
    } else if (command == "Record") {
        m_mode = Mode::Recording;
    } else if (command == "Stop") {
        m_mode = Mode::Stopped;
    } else {
        m_mode = Mode::Playing;
    }
    return platform::success();
}

} // namespace fakes
