// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/voice/AubioModule.h"

#include <exception>
#include <filesystem>
#include <system_error>
#include <utility>

#include <dlfcn.h>

namespace platform::voice {
namespace {

Error fault(Error::Code code, const std::string& path, const std::string& why)
{
    return Error { code, "cannot load the voice analysis module \"" + path + "\": " + why };
}

// dlerror()'s text without the file name it starts with (the Error names the file already).
std::string loaderError(const std::string& path)
{
    // dlerror() returns the last loader error and clears it. When it has none, a generic reason is
    // used. For example, "/x/voice-aubio.so: undefined symbol: f" becomes "undefined symbol: f".
    const char* text = ::dlerror();
    std::string why = text ? text : "the system's loader refused it";
    if (why.starts_with(path + ": "))
        why.erase(0, path.size() + 2);
    return why;
}

template <typename Function> Function symbol(void* module, const char* name)
{
    return reinterpret_cast<Function>(::dlsym(module, name));
}

} // namespace

AubioModule::AubioModule(std::string path, Opener open)
    : m_path(std::move(path))
    , m_open(std::move(open))
{
}

// The destructor joins the warm-up thread under m_warmUpMutex, so the thread, which uses this
// object, ends before the object does, and warmUp() cannot start another thread in the meantime.
AubioModule::~AubioModule()
{
    const std::lock_guard<std::mutex> lock(m_warmUpMutex);
    if (m_warmUp.joinable())
        m_warmUp.join();
}

void AubioModule::warmUp()
{
    const std::lock_guard<std::mutex> lock(m_warmUpMutex);
    // The thread is joined only by the destructor, so it stays joinable after it has finished.
    // That makes this check allow at most one warm-up thread per object.
    if (m_isSettled || m_warmUp.joinable())
        return;
    try {
        // The thread calls functions(), which holds m_openMutex while it opens the module, so a
        // use that comes during the warm-up waits on that mutex.
        m_warmUp = std::thread([this] {
            try {
                (void)functions();
            } catch (const std::exception&) {
                // Out of memory: the first use tells.
            }
        });
    } catch (const std::system_error&) {
        // No thread to spare: the first use opens the module.
    }
}

// Both outcomes, the functions or the Error, are kept in m_opened, so a failed open is never tried
// again. m_isSettled is set only after m_opened holds the answer.
Result<AubioFunctions> AubioModule::functions()
{
    const std::lock_guard<std::mutex> lock(m_openMutex);
    if (!m_opened) {
        m_opened = openOnce();
        m_isSettled = true;
    }
    return *m_opened;
}

Result<AubioFunctions> AubioModule::openOnce()
{
    try {
        // Exceptions from the opener, such as std::bad_alloc or one thrown by an opener that was
        // passed in, become an Error and are not left to escape the warm-up thread or the caller.
        return m_open(m_path);
    } catch (const std::exception& e) {
        return fault(Error::Code::Other, m_path, e.what());
    }
}

Result<AubioFunctions> AubioModule::openFile(const std::string& path)
{
    // An empty path is what besideProgram() returns when /proc/self/exe cannot be read.
    if (path.empty())
        return Error { Error::Code::NotFound,
            std::string("cannot find the voice analysis module ") + kFileName
                + ": the program's own folder is unknown (/proc/self/exe cannot be read)" };
    std::error_code ec;
    // With an error_code, exists() does not throw: a path it cannot check reports false and is
    // given as not existing.
    if (!std::filesystem::exists(path, ec))
        return fault(Error::Code::NotFound, path, "it does not exist");
    // RTLD_NOW binds every symbol at load time, so a library symbol that cannot be resolved fails
    // here with dlerror's reason rather than at a later call. RTLD_LOCAL keeps the module's
    // symbols out of the global namespace.
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module)
        return fault(Error::Code::BadFormat, path, loaderError(path));
    // The module stays loaded, even when it is refused below: see the class comment.
    const auto version = symbol<voice_aubio_version_fn>(module, "voice_aubio_version");
    const AubioFunctions functions { symbol<voice_aubio_pitch_fn>(module, "voice_aubio_pitch"),
        symbol<voice_aubio_mfcc_fn>(module, "voice_aubio_mfcc"), symbol<voice_aubio_cleanup_fn>(module, "voice_aubio_cleanup") };
    // dlsym gives null for a missing name, and all four functions must be present.
    if (!version || !functions.pitch || !functions.mfcc || !functions.cleanup)
        return fault(Error::Code::BadFormat, path, "it is not a voice analysis module (it lacks the functions of one)");
    if (const int built = version(); built != VOICE_AUBIO_VERSION)
        return fault(Error::Code::BadFormat, path,
            "it was built for another version of this program (interface " + std::to_string(built) + ", this program needs "
                + std::to_string(VOICE_AUBIO_VERSION) + ")");
    return functions;
}

std::string AubioModule::besideProgram()
{
    std::error_code ec;
    // read_symlink resolves the link to the running program's file. On failure ec is set and the
    // empty path signals it to openFile().
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return {};
    return (self.parent_path() / kFileName).string();
}

} // namespace platform::voice
