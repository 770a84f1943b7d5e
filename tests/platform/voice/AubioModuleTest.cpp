// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/voice/AubioModule.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdio>
#include <fstream>
#include <future>
#include <latch>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TempFolder.h"

using platform::Error;
using platform::Result;
using platform::voice::AubioFunctions;
using platform::voice::AubioModule;

namespace {

// An opener that notes each call and its thread, and answers ANSWER once released.
class HeldOpener {
public:
    explicit HeldOpener(Result<AubioFunctions> answer)
        : m_answer(std::move(answer))
    {
    }

    AubioModule::Opener opener()
    {
        // The lambda holds this, so the HeldOpener must outlive every use of the opener it
        // returns.
        return [this](const std::string& path) {
            {
                const std::lock_guard<std::mutex> lock(m_mutex);
                m_calls.push_back({ path, std::this_thread::get_id() });
            }
            // A promise can be fulfilled only once, so this opener may run only once per
            // HeldOpener.
            m_entered.set_value();
            // Blocks until release(); once released, later waits return at once because the future
            // is shared.
            m_release.wait();
            return m_answer;
        };
    }
    void waitUntilEntered() { m_enteredFuture.wait(); }
    // Calling this before the opener runs lets the opener answer without waiting.
    void release() { m_releasePromise.set_value(); }

    struct Call {
        std::string path;
        std::thread::id thread;
    };
    std::vector<Call> calls()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_calls;
    }

private:
    Result<AubioFunctions> m_answer;
    std::promise<void> m_entered;
    // These initialisers call get_future on the promises above, so each promise must stay declared
    // before its future.
    std::shared_future<void> m_enteredFuture = m_entered.get_future().share();
    std::promise<void> m_releasePromise;
    std::shared_future<void> m_release = m_releasePromise.get_future().share();
    // Guards m_calls, which the opener fills on whatever thread the module calls it from.
    std::mutex m_mutex;
    std::vector<Call> m_calls;
};

// Gives a distinct function address, so the test can check that the opener's answer reaches every
// caller.
void noCleanup() { }

} // namespace

// The window warms the module up when the repeat-read screen opens; a take stopped while the
// warm-up still runs must wait for it rather than open the module a second time.
TEST(AubioModule, OpensOnceOffTheCallersThreadForAWarmUpAndTheUsesThatComeDuringIt)
{
    // Only cleanup is checked, so the two null functions are never called.
    HeldOpener held(AubioFunctions { nullptr, nullptr, noCleanup });
    AubioModule module("/opt/voice-aubio.so", held.opener());
    module.warmUp();
    // Waiting until the opener is running makes the second warmUp fall inside the first opening.
    held.waitUntilEntered();
    module.warmUp();
    // Slots start as errors, so a use that never stored an answer fails the ok check.
    std::vector<Result<AubioFunctions>> answers(2, Error {});
    // Both threads count down before calling functions(), and the opening stays held until both
    // have started.
    std::latch calling(2);
    const auto use = [&](std::size_t i) {
        calling.count_down();
        answers[i] = module.functions();
    };
    std::thread first(use, 0);
    std::thread second(use, 1);
    calling.wait(); // both uses on their way while the opening is held
    held.release();
    first.join();
    second.join();

    for (const Result<AubioFunctions>& answer : answers) {
        ASSERT_TRUE(answer.ok());
        EXPECT_EQ(answer.value().cleanup, &noCleanup);
    }
    // After the opening has finished, neither functions() nor warmUp calls the opener again, so
    // the record holds one call.
    EXPECT_TRUE(module.functions().ok());
    module.warmUp();
    const std::vector<HeldOpener::Call> calls = held.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].path, "/opt/voice-aubio.so");
    // The warm-up opened the module on a thread other than the test's.
    EXPECT_NE(calls[0].thread, std::this_thread::get_id());
}

TEST(AubioModule, KeepsARefusalWithoutTryingAgain)
{
    HeldOpener held(Error { Error::Code::NotFound, "cannot load the voice analysis module \"/opt/voice-aubio.so\": it does not exist" });
    AubioModule module("/opt/voice-aubio.so", held.opener());
    // Released up front, so the opener returns the refusal as soon as it is called.
    held.release();
    const Result<AubioFunctions> first = module.functions();
    module.warmUp();
    // A warm-up after the refusal does not retry, and the second use gets the same error.
    const Result<AubioFunctions> second = module.functions();

    ASSERT_FALSE(first.ok());
    ASSERT_FALSE(second.ok());
    EXPECT_EQ(second.error().message, first.error().message);
    const std::vector<HeldOpener::Call> calls = held.calls();
    ASSERT_EQ(calls.size(), 1u);
    // With no warm-up first, functions() opened the module on the calling thread.
    EXPECT_EQ(calls[0].thread, std::this_thread::get_id());
}

TEST(AubioModule, NamesTheFileAndWhyWhenItCannotBeOpened)
{
    testpaths::TempFolder dir;
    // A regular file long enough to be read as a library but not one.
    std::ofstream(dir.file("text.so")) << std::string(200, 'x'); // longer than an ELF header
    std::filesystem::create_directory(dir.file("folder.so"));
    Dl_info libc {};
    // dladdr names the loaded shared object holding fopen, a real library that lacks the module's
    // functions.
    ASSERT_NE(::dladdr(reinterpret_cast<void*>(&std::fopen), &libc), 0);
    const struct {
        std::string path;
        Error::Code code;
        std::string why;
    } cases[] = {
        { dir.file("voice-aubio.so"), Error::Code::NotFound, "it does not exist" },
        { dir.file("text.so"), Error::Code::BadFormat, "invalid ELF header" },
        { dir.file("folder.so"), Error::Code::BadFormat, "directory" },
        { libc.dli_fname, Error::Code::BadFormat, "it lacks the functions of one" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const Result<AubioFunctions> opened = AubioModule::openFile(c.path);
        ASSERT_FALSE(opened.ok());
        EXPECT_EQ(opened.error().code, c.code);
        // The message must quote the path and follow it with a colon and a space before the
        // reason.
        EXPECT_NE(opened.error().message.find("\"" + c.path + "\": "), std::string::npos) << opened.error().message;
        // The reasons are matched as substrings, so the message may carry more detail around them.
        EXPECT_NE(opened.error().message.find(c.why), std::string::npos) << opened.error().message;
    }
}

// The build puts the module beside every program that analyses voices, this one included.
TEST(AubioModule, OpensTheModuleBesideTheProgram)
{
    const std::string path = AubioModule::besideProgram();
    // The module path must sit in the folder of the running executable, as /proc/self/exe names
    // it.
    EXPECT_EQ(std::filesystem::path(path).parent_path(), std::filesystem::read_symlink("/proc/self/exe").parent_path());
    const Result<AubioFunctions> opened = AubioModule::openFile(path);
    ASSERT_TRUE(opened.ok()) << opened.error().message;
    // The real module must yield all three functions.
    EXPECT_NE(opened.value().pitch, nullptr);
    EXPECT_NE(opened.value().mfcc, nullptr);
    EXPECT_NE(opened.value().cleanup, nullptr);
}
