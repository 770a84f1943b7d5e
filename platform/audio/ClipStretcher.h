// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/audio/TimeStretch.h"
#include "platform/core/Result.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace platform {

class SoundFileReader;
class StretchedClip;

// Stretches clips on one worker thread of its own and keeps the last few results, for the
// item player. Two kinds of request, both from one thread (the UI thread):
// - acquire: the clip is needed now. It comes from the kept results, from the stretch under
//   way, or from a stretch begun at once, cancelling the stretch of another clip and any
//   hint given before (a hint is about the next play: this is it). What makes a clip impossible to stretch (a file libsndfile cannot
//   decode, more than two channels, longer than the limit) is found before it returns; the stretched clip is then filled from its start
//   while the caller plays what is ready.
// - prepare: a hint. It replaces an older hint and cancels its stretch, never the stretch
//   of a clip acquired; nothing is done for a clip kept or under way at that speed.
// A clip is known by its path, size and modification time, and the speed: a file changed
// since is stretched anew. Failures are kept too, so a clip is not tried again and again.
// The worker sleeps while there is nothing to do.
class ClipStretcher {
public:
    struct Settings {
        StretchEngine engine = StretchEngine::Finer;
        double maxSeconds = 120; // longer clips are not stretched (memory)
    };
    static constexpr std::size_t kKeptClips = 4;

    explicit ClipStretcher(Settings settings);
    ~ClipStretcher(); // cancels the stretch under way and waits for the worker
    ClipStretcher(const ClipStretcher&) = delete;
    ClipStretcher& operator=(const ClipStretcher&) = delete;

    // The clip at PATH stretched to SPEED (in tenths), or why it cannot be.
    Result<std::shared_ptr<StretchedClip>> acquire(const std::string& path, int speedTenths);
    void prepare(const std::string& path, int speedTenths);
    // A complete stretch of PATH at SPEED is kept.
    bool isPrepared(const std::string& path, int speedTenths) const;
    // Stretching PATH at SPEED is known to fail.
    bool isKnownFailure(const std::string& path, int speedTenths) const;

private:
    struct Key {
        std::string path;
        std::uintmax_t size = 0;
        std::int64_t modified = 0;
        int speedTenths = 0;
        bool operator==(const Key&) const = default;
    };
    struct Kept {
        Key key;
        std::shared_ptr<StretchedClip> clip; // null for a failure
        std::string failure;
    };
    struct Job {
        Key key;
        std::unique_ptr<SoundFileReader> input; // opened by the requester, or else by the worker
        std::shared_ptr<StretchedClip> clip; // made with the input
        bool acquired = false;
    };

    static std::optional<Key> keyOf(const std::string& path, int speedTenths);
    Result<std::unique_ptr<SoundFileReader>> openInput(const std::string& path) const;
    const Kept* findKept(const Key& key) const;
    void keep(Kept kept);
    void work();
    void run(Job& job);

    const Settings m_settings;
    mutable std::mutex m_mutex; // guards everything below
    std::condition_variable m_wake;
    std::deque<Kept> m_kept; // most recent first
    std::optional<Job> m_acquired; // waits for the worker
    std::optional<Job> m_hint; // waits for the worker, after m_acquired
    std::optional<Key> m_runningKey; // the stretch under way
    std::shared_ptr<StretchedClip> m_runningClip;
    bool m_runningAcquired = false;
    bool m_runningCancelled = false; // also before the worker has made the clip
    bool m_quit = false;
    std::thread m_worker; // last: started once everything above is ready
};

} // namespace platform
