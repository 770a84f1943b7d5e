// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/core/Result.h"
#include "platform/voice/module/AubioFeatures.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace platform::voice {

// The functions of an opened aubio module (module/AubioFeatures.h).
struct AubioFunctions {
    voice_aubio_pitch_fn pitch = nullptr;
    voice_aubio_mfcc_fn mfcc = nullptr;
    voice_aubio_cleanup_fn cleanup = nullptr;
};

// The voice analysis's aubio module (voice-aubio.so), opened the first time its functions are
// asked for, or ahead of that on a worker thread after warmUp(): loading aubio and the FFmpeg
// libraries it links (some 90 shared libraries the program does not load otherwise, about
// 40 ms) then never delays the program's start.
//
// The module is opened at most once per AubioModule: a use that comes while the warm-up opens
// it waits for the warm-up, and the answer, the functions or the Error, holds from then on (a
// module that cannot be opened is not tried again). An opened module stays loaded until the
// program ends: FFmpeg's libraries are not made to be unloaded. Safe to use from any thread.
class AubioModule {
public:
    // Opens the module file at PATH: its functions, or an Error naming the file and why.
    using Opener = std::function<Result<AubioFunctions>(const std::string& path)>;

    static constexpr const char* kFileName = "voice-aubio.so";

    explicit AubioModule(std::string path, Opener open = openFile);
    // Waits for a warm-up under way.
    ~AubioModule();
    AubioModule(const AubioModule&) = delete;
    AubioModule& operator=(const AubioModule&) = delete;

    // Starts opening the module on a worker thread unless it is open or being opened, and
    // returns at once. When no thread can be started, the first use opens it instead.
    void warmUp();
    // The module's functions, opened now if no one has opened them: waits for a warm-up under way.
    Result<AubioFunctions> functions();
    const std::string& path() const { return m_path; }

    // The real opener: loads the file with dlopen, every symbol bound at once, and finds the
    // functions by name. A missing file, a file that is not a module of this program's
    // version, and one whose libraries cannot be loaded each give an Error.
    static Result<AubioFunctions> openFile(const std::string& path);
    // kFileName in the folder of the running program's file (/proc/self/exe, so the real
    // folder whatever link started it): build/course/ for the lesson player, build/tools/ for
    // voicecompare, lib/japanese-lesson-player/ when installed. Empty when /proc/self/exe
    // cannot be read.
    static std::string besideProgram();

private:
    Result<AubioFunctions> openOnce();

    const std::string m_path;
    const Opener m_open;
    std::mutex m_openMutex; // held while the module is opened
    std::optional<Result<AubioFunctions>> m_opened;
    std::atomic<bool> m_isSettled = false; // m_opened holds the answer
    std::mutex m_warmUpMutex;
    std::thread m_warmUp;
};

} // namespace platform::voice
