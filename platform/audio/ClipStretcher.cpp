// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/audio/ClipStretcher.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/audio/SoundFileReader.h"
#include "platform/audio/StretchedClip.h"

namespace platform {
namespace {

// At most 16 failures stay remembered, counted apart from the kKeptClips limit on clips.
constexpr std::size_t kKeptFailures = 16;

std::string seconds(double value)
{
    // Rounds to tenths: 2.46 gives 25 tenths, shown as "2.5 s".
    const long tenths = std::lround(value * 10);
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " s";
}

} // namespace

// The worker thread starts here and runs work() until the destructor sets m_quit and joins it.
ClipStretcher::ClipStretcher(Settings settings)
    : m_settings(settings)
    , m_worker([this] { work(); })
{
}

ClipStretcher::~ClipStretcher()
{
    {
        std::lock_guard lock(m_mutex);
        m_quit = true;
        // Cancelling the clip in progress lets join return without waiting for a whole stretch to
        // finish.
        if (m_runningClip)
            m_runningClip->cancel();
        m_runningCancelled = true;
    }
    m_wake.notify_all();
    m_worker.join();
}

std::optional<ClipStretcher::Key> ClipStretcher::keyOf(const std::string& path, int speedTenths)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path file(path);
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec)
        return std::nullopt;
    const auto modified = fs::last_write_time(file, ec);
    if (ec)
        return std::nullopt;
    // Size and modification time are part of the key, so a file changed at the same path misses
    // every entry kept for its old contents; a missing file gives no key.
    return Key { path, size, static_cast<std::int64_t>(modified.time_since_epoch().count()), speedTenths };
}

Result<std::unique_ptr<SoundFileReader>> ClipStretcher::openInput(const std::string& path) const
{
    auto input = SoundFileReader::open(path);
    if (!input)
        return input.error();
    const SoundFileReader& in = *input.value();
    // Only mono or stereo clips at 4000–192000 Hz and no longer than maxSeconds are accepted.
    if (in.channels() > 2)
        return Error { Error::Code::Unsupported,
            "the sound file " + path + " has " + std::to_string(in.channels()) + " channels: only mono and stereo clips are stretched" };
    if (in.rate() < 4000 || in.rate() > 192000)
        return Error { Error::Code::Unsupported, "the sound file " + path + " has a rate of " + std::to_string(in.rate()) + " Hz" };
    if (in.seconds() > m_settings.maxSeconds)
        return Error { Error::Code::Unsupported,
            "the sound file " + path + " lasts " + seconds(in.seconds()) + ": clips longer than " + seconds(m_settings.maxSeconds)
                + " are not stretched" };
    return input;
}

Result<std::shared_ptr<StretchedClip>> ClipStretcher::acquire(const std::string& path, int speedTenths)
{
    const auto key = keyOf(path, speedTenths);
    if (!key)
        return Error { Error::Code::NotFound, "the sound file " + path + " cannot be found" };
    {
        std::lock_guard lock(m_mutex);
        // A kept entry answers at once: its clip, or the failure message stored for it.
        if (const Kept* kept = findKept(*key)) {
            if (!kept->clip)
                return Error { Error::Code::Unsupported, kept->failure };
            return kept->clip;
        }
        if (m_runningKey == key && m_runningClip) {
            // The stretch already running for this key is adopted: marking it acquired stops a
            // later prepare() from cancelling it.
            m_runningAcquired = true;
            return m_runningClip;
        }
    }
    // The file is opened outside the lock so other callers are not held up by file I/O; the lock
    // is taken again before the result is used.
    auto input = openInput(path);
    std::lock_guard lock(m_mutex);
    if (!input) {
        keep(Kept { *key, nullptr, input.error().message });
        return input.error();
    }
    auto clip = std::make_shared<StretchedClip>(
        input.value()->rate(), input.value()->channels(), stretchedFrames(input.value()->frames(), speedTenths));
    // Whatever runs or waits is not wanted now: one clip plays at a time, and a hint given
    // before this play is stale.
    m_hint.reset();
    // Set only when some job is running, so run() gives up a hint's stretch before it starts
    // filling a clip.
    m_runningCancelled = m_runningKey.has_value();
    if (m_runningClip)
        m_runningClip->cancel();
    // An acquired job replaces any earlier one still waiting; work() takes it before any hint.
    m_acquired = Job { *key, std::move(input).value(), clip, true };
    m_wake.notify_all();
    return clip;
}

void ClipStretcher::prepare(const std::string& path, int speedTenths)
{
    const auto key = keyOf(path, speedTenths);
    if (!key)
        return;
    std::lock_guard lock(m_mutex);
    // Nothing is queued when the key is already kept, running, waiting as acquired or already
    // hinted.
    if (findKept(*key) || m_runningKey == key || (m_acquired && m_acquired->key == *key) || (m_hint && m_hint->key == *key))
        return;
    // A running hint is cancelled, but a running acquired stretch is left to finish.
    if (m_runningKey && !m_runningAcquired) {
        // An older hint: its stretch gives way.
        m_runningCancelled = true;
        if (m_runningClip)
            m_runningClip->cancel();
    }
    m_hint = Job { *key, nullptr, nullptr, false };
    m_wake.notify_all();
}

bool ClipStretcher::isPrepared(const std::string& path, int speedTenths) const
{
    const auto key = keyOf(path, speedTenths);
    std::lock_guard lock(m_mutex);
    const Kept* kept = key ? findKept(*key) : nullptr;
    // True only for a kept successful clip; isKnownFailure below is true only for a kept failure,
    // and both are false when the file cannot be found.
    return kept && kept->clip;
}

bool ClipStretcher::isKnownFailure(const std::string& path, int speedTenths) const
{
    const auto key = keyOf(path, speedTenths);
    std::lock_guard lock(m_mutex);
    const Kept* kept = key ? findKept(*key) : nullptr;
    return kept && !kept->clip;
}

const ClipStretcher::Kept* ClipStretcher::findKept(const Key& key) const
{
    const auto it = std::find_if(m_kept.begin(), m_kept.end(), [&](const Kept& kept) { return kept.key == key; });
    return it == m_kept.end() ? nullptr : &*it;
}

void ClipStretcher::keep(Kept kept)
{
    // Any older entry for the same key is dropped first, so each key appears at most once, newest
    // at the front.
    m_kept.erase(std::remove_if(m_kept.begin(), m_kept.end(), [&](const Kept& k) { return k.key == kept.key; }), m_kept.end());
    m_kept.push_front(std::move(kept));
    std::size_t clips = 0;
    std::size_t failures = 0;
    // Counting from the front removes the oldest entries beyond each limit: a 17th kept failure
    // drops the oldest failure and leaves the clips alone.
    m_kept.erase(std::remove_if(m_kept.begin(), m_kept.end(),
                     [&](const Kept& k) { return k.clip ? ++clips > kKeptClips : ++failures > kKeptFailures; }),
        m_kept.end());
}

void ClipStretcher::work()
{
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_quit || m_acquired || m_hint; });
            if (m_quit)
                return;
            // An acquired job is taken before a hint.
            std::optional<Job>& next = m_acquired ? m_acquired : m_hint;
            job = std::move(*next);
            next.reset();
            m_runningKey = job.key;
            m_runningClip = job.clip;
            m_runningAcquired = job.acquired;
            m_runningCancelled = false;
        }
        // The stretch runs without the lock, so acquire() and prepare() can cancel it meanwhile.
        run(job);
        std::lock_guard lock(m_mutex);
        m_runningKey.reset();
        m_runningClip.reset();
        m_runningAcquired = false;
    }
}

void ClipStretcher::run(Job& job)
{
    // A hinted job has no input yet: it is opened here, and an open failure is kept like one from
    // acquire().
    if (!job.input) {
        auto input = openInput(job.key.path);
        std::lock_guard lock(m_mutex);
        if (!input) {
            keep(Kept { job.key, nullptr, input.error().message });
            return;
        }
        // A hint cancelled while its file was opening is dropped without being kept.
        if (m_runningCancelled)
            return;
        job.input = std::move(input).value();
        job.clip = std::make_shared<StretchedClip>(
            job.input->rate(), job.input->channels(), stretchedFrames(job.input->frames(), job.key.speedTenths));
        // Publishing the new clip lets a later cancel reach it and lets acquire() adopt it.
        m_runningClip = job.clip;
    }
    const Status stretched = timeStretch(*job.input, job.key.speedTenths, m_settings.engine, *job.clip);
    job.input.reset();
    std::lock_guard lock(m_mutex);
    if (!stretched) {
        job.clip->endEarly(); // a play under way ends where the stretch got to
        keep(Kept { job.key, nullptr, stretched.error().message });
    } else if (job.clip->isComplete()) {
        keep(Kept { job.key, job.clip, {} });
    }
}

} // namespace platform
