// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/record/SdlRecordingDevice.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <new>
#include <optional>
#include <system_error>
#include <utility>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include "platform/audio/SdlMixer.h"
#include "platform/log/ActionLog.h"
#include "platform/record/SampleConversion.h"

namespace platform {
namespace {

bool sameWord(const std::string& a, const char* b)
{
    const std::size_t n = std::strlen(b);
    if (a.size() != n)
        return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

Error notOpen()
{
    return Error { Error::Code::DeviceUnavailable, "the recording device is not open" };
}

std::string describe(const RecordingFormat& f)
{
    return std::to_string(f.frequency) + " Hz, " + std::to_string(f.channels) + (f.channels == 1 ? " channel, " : " channels, ")
        + std::to_string(f.bits) + (f.isFloat ? " bits float" : " bits");
}

// Capture buffers of about 20 ms, a power of two as SDL prefers.
int captureFrames(int frequency)
{
    int frames = 256;
    while (frames < 4096 && frames * 50 < frequency)
        frames *= 2;
    return frames;
}

// The buffer of the device "open" opens only to see that it can be: a few milliseconds, so
// that its close (which waits for a buffer) is as short.
int checkFrames(int frequency)
{
    int frames = 16;
    while (frames < 512 && frames * 500 < frequency)
        frames *= 2;
    return frames;
}

} // namespace

SdlRecordingDevice::SdlRecordingDevice(std::shared_ptr<SdlMixer> mixer, int maxTakeMilliseconds)
    : m_mixer(std::move(mixer))
    , m_maxTakeMilliseconds(std::max(1, maxTakeMilliseconds))
{
    // The mixer's own check sees the take channel sounding; before the output rests, a
    // play-back that has ended lets go of its chunk, and a capture device's close ends (the
    // output's close may not run beside it, nor its opening again).
    m_mixer->addUser(this,
        SdlMixer::User { {},
            [this] {
                finishClosing();
                if (m_playChunk || m_mode == Mode::Playing)
                    stopPlayback();
            },
            [this] { finishClosing(); } });
}

SdlRecordingDevice::~SdlRecordingDevice()
{
    m_mixer->removeUser(this);
    m_mixer->settle();
    close();
    finishClosing();
}

Status SdlRecordingDevice::command(const std::string& command)
{
    m_mixer->settle(); // the capture device is never opened or closed beside the output's close
    settle();
    Status result = run(command);
    std::string detail = sameWord(command, "open") ? "open " + m_fileName : command;
    if (result.ok())
        detail += sameWord(command, "open") ? ": ok (" + describe(m_format) + ")" : ": ok";
    else
        detail += ": failed: " + result.error().message;
    actionlog::write("record.command", detail);
    return result;
}

Status SdlRecordingDevice::run(const std::string& command)
{
    if (sameWord(command, "open"))
        return open();
    if (sameWord(command, "close")) {
        close();
        return success();
    }
    const bool known = sameWord(command, "Prev") || sameWord(command, "Record") || sameWord(command, "Stop") || sameWord(command, "Play");
    if (!known)
        return Error { Error::Code::Unsupported, "unknown recording command \"" + command + "\"" };
    if (m_mode == Mode::NotOpen)
        return notOpen();
    if (sameWord(command, "Prev")) {
        rewind();
        return success();
    }
    if (sameWord(command, "Record"))
        return record();
    if (sameWord(command, "Stop")) {
        stop();
        return success();
    }
    return play();
}

Status SdlRecordingDevice::open()
{
    close();
    if (!m_deviceType.empty() && !sameWord(m_deviceType, "WaveAudio"))
        return Error { Error::Code::Unsupported, "the device type \"" + m_deviceType + "\" is not a wave-audio device" };
    if (!m_mixer->hasSound())
        return Error { Error::Code::DeviceUnavailable, "no audio device: recording is not available" };
    auto format = readRecordingFormat(m_fileName);
    if (!format)
        return format.error();
    // A microphone is there if it can be opened now; it is opened again for each take. The
    // check's buffer is short: its close waits for no more than one.
    const auto check = openCapture(format.value(), checkFrames(format.value().frequency));
    if (!check)
        return check.error();
    letGoOfCapture(check.value());

    m_format = format.value();
    const std::int64_t frame = m_format.bytesPerFrame();
    m_maxBytes = std::int64_t { m_maxTakeMilliseconds } * m_format.bytesPerSecond() / 1000 / frame * frame;
    m_positionBytes = 0;
    m_full = false;
    m_mode = Mode::Stopped;
    return success();
}

// Opens the default capture device, paused, in FORMAT with buffers of FRAMES, once the close of
// an earlier one has ended (the disk and dummy drivers open one capture device at a time).
Result<std::uint32_t> SdlRecordingDevice::openCapture(const RecordingFormat& format, int frames)
{
    m_mixer->settle();
    finishClosing();
    SDL_AudioSpec want {};
    want.freq = format.frequency;
    want.format = format.sdlFormat;
    want.channels = static_cast<Uint8>(format.channels);
    want.samples = static_cast<Uint16>(frames);
    want.callback = &SdlRecordingDevice::captureThunk;
    want.userdata = this;
    SDL_AudioSpec have {};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 1, &want, &have, 0); // opens paused
    if (device == 0)
        return Error { Error::Code::DeviceUnavailable, std::string("no microphone can be opened: ") + SDL_GetError() };
    return std::uint32_t { device };
}

// Closes DEVICE on a worker: SDL's close waits for the capture thread to finish its current
// buffer (up to one buffer's time). The device must be paused or capturing into nothing.
void SdlRecordingDevice::letGoOfCapture(std::uint32_t device)
{
    m_mixer->settle(); // never beside the output's close
    finishClosing();
    m_closing = true;
    try {
        m_closer = std::thread([this, device] {
            SDL_CloseAudioDevice(device);
            m_closing = false;
        });
    } catch (const std::system_error&) {
        SDL_CloseAudioDevice(device);
        m_closing = false;
    }
}

void SdlRecordingDevice::finishClosing()
{
    if (m_closer.joinable())
        m_closer.join();
}

void SdlRecordingDevice::close()
{
    m_full = false; // a take that reached its bound just ends with the device
    if (m_mode == Mode::Recording)
        stopRecording();
    stopPlayback();
    {
        std::lock_guard lock(m_takeMutex);
        m_capturing = false;
        std::vector<std::uint8_t>().swap(m_take);
    }
    m_positionBytes = 0;
    m_format = {};
    m_mode = Mode::NotOpen;
}

void SdlRecordingDevice::rewind()
{
    stop();
    m_positionBytes = 0;
}

Status SdlRecordingDevice::record()
{
    if (m_mode == Mode::Recording)
        return success();
    // The microphone is opened before anything changes: when it cannot be, nothing has.
    const std::int64_t from = m_mode == Mode::Playing ? playbackPositionBytes() : m_positionBytes;
    std::uint32_t device = 0;
    if (from < m_maxBytes) {
        const auto opened = openCapture(m_format, captureFrames(m_format.frequency));
        if (!opened)
            return opened.error();
        device = opened.value();
    }
    stop();
    bool fits = false;
    {
        std::lock_guard lock(m_takeMutex);
        m_take.resize(static_cast<std::size_t>(m_positionBytes)); // what follows the position is replaced
        fits = static_cast<std::int64_t>(m_take.size()) < m_maxBytes;
        if (fits) {
            try {
                m_take.reserve(static_cast<std::size_t>(m_maxBytes)); // the capture thread never reallocates
            } catch (const std::bad_alloc&) {
                // then the take grows as it goes
            }
            m_capturing = true;
        }
    }
    if (!fits) {
        if (device != 0)
            letGoOfCapture(device);
        return success(); // already at the bound: nothing more fits
    }
    m_device = device;
    m_full = false;
    m_mode = Mode::Recording;
    SDL_PauseAudioDevice(m_device, 0);
    return success();
}

void SdlRecordingDevice::stop()
{
    if (m_mode == Mode::Recording)
        stopRecording();
    else if (m_mode == Mode::Playing)
        stopPlayback();
}

Status SdlRecordingDevice::play()
{
    stop();
    const std::int64_t size = takeBytes();
    if (m_positionBytes >= size)
        return success(); // at the end: nothing to play
    finishClosing(); // the output may open now: never beside a capture device's close
    if (!m_mixer->wake())
        return Error { Error::Code::DeviceUnavailable, "no audio output for playing the take" };

    // Converted whole, to the take's last sample.
    std::optional<std::vector<std::uint8_t>> converted;
    {
        std::lock_guard lock(m_takeMutex);
        converted = convertSamples(m_take.data() + m_positionBytes, static_cast<std::size_t>(size - m_positionBytes),
            { m_format.sdlFormat, m_format.channels, m_format.frequency }, { AUDIO_S16SYS, m_mixer->channels(), m_mixer->frequency() });
    }
    if (!converted)
        return Error { Error::Code::Other, std::string("the take cannot be converted for play-back: ") + SDL_GetError() };
    m_playSamples = std::move(*converted);
    if (m_playSamples.empty())
        return success();

    m_playChunk = Mix_QuickLoad_RAW(m_playSamples.data(), static_cast<Uint32>(m_playSamples.size()));
    if (!m_playChunk)
        return Error { Error::Code::Other, std::string("the take cannot be played: ") + Mix_GetError() };
    m_playStartBytes = m_positionBytes;
    m_playedBytes = 0;
    Mix_HaltChannel(SdlMixer::kTakeChannel); // drops the counter of an earlier play-back
    Mix_RegisterEffect(SdlMixer::kTakeChannel, &SdlRecordingDevice::countPlayedThunk, nullptr, this);
    if (Mix_PlayChannel(SdlMixer::kTakeChannel, m_playChunk, 0) < 0) {
        const std::string problem = Mix_GetError();
        stopPlayback();
        return Error { Error::Code::Other, "the take cannot be played: " + problem };
    }
    m_mode = Mode::Playing;
    return success();
}

// Brings the mode up to date with what happened on the audio threads.
void SdlRecordingDevice::settle()
{
    if (m_mode == Mode::Recording && m_full)
        stopRecording();
    if (m_mode == Mode::Playing && !Mix_Playing(SdlMixer::kTakeChannel))
        stopPlayback();
}

void SdlRecordingDevice::stopRecording()
{
    SDL_PauseAudioDevice(m_device, 1); // waits for a running capture callback
    {
        std::lock_guard lock(m_takeMutex);
        m_capturing = false;
        m_positionBytes = static_cast<std::int64_t>(m_take.size());
        m_mode = Mode::Stopped;
    }
    if (m_device != 0)
        letGoOfCapture(std::exchange(m_device, 0));
    // Whoever stops a take that reached its bound first (a command, a state query, the posted
    // notice) logs it, once.
    if (m_full.exchange(false))
        actionlog::write("record.bound", "the take reached " + std::to_string(m_maxTakeMilliseconds) + " ms and stopped");
}

void SdlRecordingDevice::stopPlayback()
{
    if (m_mode == Mode::Playing) {
        m_positionBytes = playbackPositionBytes(); // where play-back stopped, or the end
        m_mode = Mode::Stopped;
    }
    if (m_playChunk) {
        Mix_HaltChannel(SdlMixer::kTakeChannel);
        Mix_FreeChunk(m_playChunk);
        m_playChunk = nullptr;
    }
    std::vector<std::uint8_t>().swap(m_playSamples);
}

std::int64_t SdlRecordingDevice::playbackPositionBytes() const
{
    const std::int64_t size = takeBytes();
    if (!Mix_Playing(SdlMixer::kTakeChannel))
        return size;
    const std::int64_t frame = std::max(1, m_format.bytesPerFrame());
    const std::int64_t played = m_playedBytes.load() * m_format.bytesPerSecond() / std::max(1, m_mixer->bytesPerSecond()) / frame * frame;
    return std::min(size, m_playStartBytes + played);
}

void SdlRecordingDevice::onCaptured(const std::uint8_t* data, int length)
{
    std::lock_guard lock(m_takeMutex);
    if (!m_capturing || length <= 0)
        return;
    const std::int64_t room = m_maxBytes - static_cast<std::int64_t>(m_take.size());
    const std::int64_t taken = std::min<std::int64_t>(room, length);
    m_take.insert(m_take.end(), data, data + taken);
    if (static_cast<std::int64_t>(m_take.size()) >= m_maxBytes) {
        m_capturing = false;
        m_full = true;
        m_queue.post([this] { onBoundReached(); });
    }
}

void SdlRecordingDevice::onBoundReached()
{
    if (m_mode == Mode::Recording && m_full)
        stopRecording();
}

std::int64_t SdlRecordingDevice::takeBytes() const
{
    std::lock_guard lock(m_takeMutex);
    return static_cast<std::int64_t>(m_take.size());
}

int SdlRecordingDevice::millisecondsOf(std::int64_t bytes) const
{
    const int rate = m_format.bytesPerSecond();
    return rate > 0 ? static_cast<int>(bytes * 1000 / rate) : 0;
}

int SdlRecordingDevice::length() const
{
    return millisecondsOf(takeBytes());
}

int SdlRecordingDevice::position() const
{
    switch (m_mode) {
    case Mode::NotOpen: return 0;
    case Mode::Recording: return length();
    case Mode::Playing: return millisecondsOf(playbackPositionBytes());
    case Mode::Stopped: break;
    }
    return millisecondsOf(m_positionBytes);
}

RecordingDevice::Mode SdlRecordingDevice::mode() const
{
    if (m_mode == Mode::Recording && m_full)
        return Mode::Stopped;
    if (m_mode == Mode::Playing && !Mix_Playing(SdlMixer::kTakeChannel))
        return Mode::Stopped;
    return m_mode;
}

std::vector<std::uint8_t> SdlRecordingDevice::takeSamples() const
{
    std::lock_guard lock(m_takeMutex);
    return m_take;
}

void SdlRecordingDevice::captureThunk(void* self, std::uint8_t* stream, int length)
{
    try {
        static_cast<SdlRecordingDevice*>(self)->onCaptured(stream, length);
    } catch (...) {
        // nothing may cross SDL's capture thread (a full memory drops the samples)
    }
}

void SdlRecordingDevice::countPlayedThunk(int, void*, int length, void* self)
{
    static_cast<SdlRecordingDevice*>(self)->m_playedBytes += length;
}

TakeSamples SdlRecordingDevice::take() const
{
    TakeSamples out;
    if (m_mode == Mode::NotOpen)
        return out;
    out.rate = m_format.frequency;
    out.channels = m_format.channels;
    std::lock_guard lock(m_takeMutex);
    if (m_format.sdlFormat == AUDIO_S16SYS) {
        out.samples.resize(m_take.size() / sizeof(std::int16_t));
        std::memcpy(out.samples.data(), m_take.data(), out.samples.size() * sizeof(std::int16_t));
        return out;
    }
    const auto converted = convertSamples(m_take.data(), m_take.size(), { m_format.sdlFormat, m_format.channels, m_format.frequency },
        { AUDIO_S16SYS, m_format.channels, m_format.frequency });
    if (converted) {
        out.samples.resize(converted->size() / sizeof(std::int16_t));
        std::memcpy(out.samples.data(), converted->data(), out.samples.size() * sizeof(std::int16_t));
    }
    return out;
}

Status SdlRecordingDevice::loadTake(const TakeSamples& take)
{
    settle();
    const Status result = putTake(take);
    std::string detail = std::to_string(take.length().count()) + " ms (" + std::to_string(take.rate) + " Hz, "
        + std::to_string(take.channels) + (take.channels == 1 ? " channel)" : " channels)");
    detail += result.ok() ? ": ok" : ": failed: " + result.error().message;
    actionlog::write("record.load", detail);
    return result;
}

Status SdlRecordingDevice::putTake(const TakeSamples& take)
{
    if (m_mode == Mode::NotOpen)
        return notOpen();
    if (take.rate < 1000 || take.rate > 384000 || take.channels < 1 || take.channels > 8
        || take.samples.size() % static_cast<std::size_t>(take.channels) != 0)
        return Error { Error::Code::BadFormat,
            "the take has a format no recording device takes (" + std::to_string(take.rate) + " Hz, " + std::to_string(take.channels)
                + " channels)" };
    if (take.samples.empty())
        return Error { Error::Code::BadFormat, "the take holds no samples" };
    auto converted = convertSamples(reinterpret_cast<const std::uint8_t*>(take.samples.data()), take.samples.size() * sizeof(std::int16_t),
        { AUDIO_S16SYS, take.channels, take.rate }, { m_format.sdlFormat, m_format.channels, m_format.frequency });
    if (!converted)
        return Error { Error::Code::Other, std::string("the take cannot be converted to the recording format: ") + SDL_GetError() };
    stop();
    {
        std::lock_guard lock(m_takeMutex);
        m_capturing = false;
        m_take = std::move(*converted);
    }
    m_full = false;
    m_positionBytes = 0;
    m_mode = Mode::Stopped;
    return success();
}

} // namespace platform
