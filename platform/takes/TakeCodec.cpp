// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/takes/TakeCodec.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <sndfile.h>
#include <sys/stat.h>

#include "platform/fs/FileError.h"

namespace platform {
namespace {

// A file in memory for libsndfile's virtual I/O: the encoder writes, seeks back and
// rewrites its header.
struct MemoryFile {
    // The whole file as it stands; the encoder may go back and rewrite its header, so bytes are
    // overwritten in place as well as appended.
    std::string bytes;
    // The next byte to read or write; a seek may move it past the end, where read returns nothing
    // and write fills the gap with zero bytes.
    sf_count_t position = 0;

    static MemoryFile& of(void* user) { return *static_cast<MemoryFile*>(user); }
    static sf_count_t length(void* user) { return static_cast<sf_count_t>(of(user).bytes.size()); }
    static sf_count_t seek(sf_count_t offset, int whence, void* user)
    {
        MemoryFile& f = of(user);
        const sf_count_t base = whence == SEEK_CUR ? f.position : whence == SEEK_END ? length(user) : 0;
        // A position before the start is refused with -1, and the position is left as it was.
        if (base + offset < 0)
            return -1;
        f.position = base + offset;
        return f.position;
    }
    static sf_count_t read(void* to, sf_count_t count, void* user)
    {
        MemoryFile& f = of(user);
        // The position can lie past the end after a seek, so what is left is floored at 0: with
        // 100 bytes, position 120 and count 10, n is 0.
        const sf_count_t available = std::max<sf_count_t>(0, length(user) - f.position);
        const sf_count_t n = std::clamp<sf_count_t>(count, 0, available);
        if (n > 0)
            std::memcpy(to, f.bytes.data() + f.position, static_cast<std::size_t>(n));
        f.position += n;
        return n;
    }
    static sf_count_t write(const void* from, sf_count_t count, void* user)
    {
        MemoryFile& f = of(user);
        if (count <= 0)
            return 0;
        // Writing 10 bytes at position 120 of a 100-byte file grows it to 130; the 20 bytes in
        // between are zero.
        const auto end = static_cast<std::size_t>(f.position + count);
        if (end > f.bytes.size())
            f.bytes.resize(end);
        std::memcpy(f.bytes.data() + f.position, from, static_cast<std::size_t>(count));
        f.position += count;
        return count;
    }
    static sf_count_t tell(void* user) { return of(user).position; }
};

// Encodes TAKE into FORMAT in memory; sf_format_check turns away a rate or channel count the
// format cannot hold before anything is opened, so encode can go on to WAV.
Result<std::string> encodeAs(const TakeSamples& take, int format)
{
    SF_INFO info {};
    info.samplerate = take.rate;
    info.channels = take.channels;
    info.format = format;
    if (!sf_format_check(&info))
        return Error { Error::Code::Unsupported, "the format cannot hold the take" };
    SF_VIRTUAL_IO io { &MemoryFile::length, &MemoryFile::seek, &MemoryFile::read, &MemoryFile::write, &MemoryFile::tell };
    MemoryFile file;
    file.bytes.reserve(take.samples.size() * sizeof(std::int16_t) / 2 + 4096);
    // FILE must outlive SF, since every callback reaches it through the user pointer.
    SNDFILE* sf = sf_open_virtual(&io, SFM_WRITE, &info, &file);
    if (!sf)
        return Error { Error::Code::Other, sf_strerror(nullptr) };
    const sf_count_t written = sf_writef_short(sf, take.samples.data(), take.frames());
    // The error text is taken before sf_close, which frees SF.
    const std::string problem = sf_strerror(sf);
    // A short write or a failing close fails the whole encoding; no partial bytes are returned.
    if (sf_close(sf) != 0 || written != take.frames())
        return Error { Error::Code::Other, problem };
    return std::move(file.bytes);
}

// Owns an open libsndfile handle and its header and closes the handle when it goes out of scope,
// so each early return in length and read releases it.
struct OpenFile {
    SNDFILE* sf = nullptr;
    SF_INFO info {};
    OpenFile() = default;
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile()
    {
        if (sf)
            sf_close(sf);
    }
};

Error readError(const std::string& path, Error::Code code, const std::string& why)
{
    return Error { code, "the take " + path + " cannot be read: " + why };
}

// Opens PATH for reading; the error tells a missing or unreadable file from a damaged one.
Status openForReading(const std::string& path, OpenFile& file)
{
    struct stat st { };
    if (::stat(path.c_str(), &st) != 0) {
        // errno is kept at once, before the calls that build the message can change it.
        const int error = errno;
        return readError(path, error == ENOENT ? Error::Code::NotFound : Error::Code::Unreadable, describeFileError(error));
    }
    if (!S_ISREG(st.st_mode))
        return readError(path, Error::Code::Unreadable, "it is not a file");
    file.sf = sf_open(path.c_str(), SFM_READ, &file.info);
    if (!file.sf) {
        // errno is read before sf_error, which may change it; only a system error with an errno
        // counts as unreadable, anything else as bad data.
        const int error = errno;
        const int code = sf_error(nullptr);
        if (code == SF_ERR_SYSTEM && error != 0)
            return readError(path, Error::Code::Unreadable, describeFileError(error));
        return readError(path, Error::Code::BadFormat, std::string("it is damaged or not a sound file (") + sf_strerror(nullptr) + ")");
    }
    // length and read divide by the rate and the channel count, so zero is refused here; a frame
    // count of SF_COUNT_MAX is refused too.
    if (file.info.samplerate <= 0 || file.info.channels <= 0 || file.info.frames < 0 || file.info.frames == SF_COUNT_MAX)
        return readError(path, Error::Code::BadFormat, "it is damaged: its header gives no rate, channels or length");
    return success();
}

} // namespace

Result<TakeCodec::Encoded> TakeCodec::encode(const TakeSamples& take)
{
    // Samples must come in whole frames: 5 samples of a stereo take are refused.
    if (take.rate <= 0 || take.channels <= 0 || take.samples.size() % static_cast<std::size_t>(take.channels) != 0)
        return Error { Error::Code::BadFormat,
            "the take's format is not usable (" + std::to_string(take.rate) + " Hz, " + std::to_string(take.channels) + " channels)" };
    if (take.samples.empty())
        return Error { Error::Code::BadFormat, "the take holds no samples" };
    // FLAC first; WAV only when libsndfile turns FLAC down, and both reasons are reported when
    // neither works.
    auto flac = encodeAs(take, SF_FORMAT_FLAC | SF_FORMAT_PCM_16);
    if (flac)
        return Encoded { std::move(flac).value(), ".flac" };
    auto wav = encodeAs(take, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    if (wav)
        return Encoded { std::move(wav).value(), ".wav" };
    return Error { Error::Code::Unsupported,
        "the take cannot be written as FLAC (" + flac.error().message + ") or WAV (" + wav.error().message + ")" };
}

Result<std::chrono::milliseconds> TakeCodec::length(const std::string& path)
{
    OpenFile file;
    if (Status opened = openForReading(path, file); !opened)
        return opened.error();
    // Rounded down: 22049 frames at 44100 Hz is 22049000 / 44100, so 499 ms.
    return std::chrono::milliseconds(file.info.frames * 1000 / file.info.samplerate);
}

Result<TakeSamples> TakeCodec::read(const std::string& path)
{
    OpenFile file;
    if (Status opened = openForReading(path, file); !opened)
        return opened.error();
    const sf_count_t frames = file.info.frames;
    // Frames are compared against kMaxSamples / channels so that the product cannot overflow: 2^27
    // samples allow 67108864 stereo frames.
    if (frames > kMaxSamples / file.info.channels)
        return readError(path, Error::Code::BadFormat, "its header declares " + std::to_string(frames) + " frames, too many for a take");
    TakeSamples take;
    take.rate = file.info.samplerate;
    take.channels = file.info.channels;
    take.samples.resize(static_cast<std::size_t>(frames * file.info.channels));
    // A file with zero frames reads as an empty take without calling libsndfile.
    const sf_count_t got = frames > 0 ? sf_readf_short(file.sf, take.samples.data(), frames) : 0;
    // Fewer frames than the header declared means the data is cut short.
    if (got != frames)
        return readError(path, Error::Code::BadFormat,
            "it is damaged: it ends after " + std::to_string(std::max<sf_count_t>(got, 0)) + " of its " + std::to_string(frames)
                + " frames");
    return take;
}

} // namespace platform
