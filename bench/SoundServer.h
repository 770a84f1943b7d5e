// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A PulseAudio server of a benchmark's own, as root may start one: a null sink, a socket in a
// private folder, no session bus, and any further modules asked for. Without a source of its
// own the server's default source (the microphone SDL opens) is the null sink's monitor.
// Ended and removed with the object.

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace bench {

class SoundServer {
public:
    // MODULES: further modules to load, each "NAME ARGUMENTS".
    explicit SoundServer(const std::vector<std::string>& modules = {})
    {
        namespace fs = std::filesystem;
        char pattern[] = "/tmp/sound_server.XXXXXX";
        if (!mkdtemp(pattern))
            return;
        m_dir = pattern;
        fs::create_directory(m_dir + "/run");
        fs::permissions(m_dir + "/run", fs::perms::owner_all);
        const std::string socket = m_dir + "/native";
        std::vector<std::string> args = { "pulseaudio", "--daemonize=no", "--exit-idle-time=-1", "--system=false", "--use-pid-file=no",
            "-n", "-L", "module-null-sink sink_name=null", "-L", "module-native-protocol-unix socket=" + socket + " auth-anonymous=1",
            "--log-target=file:" + m_dir + "/log" };
        for (const auto& module : modules) {
            args.push_back("-L");
            args.push_back(module);
        }
        std::vector<std::string> env = { "XDG_RUNTIME_DIR=" + m_dir + "/run", "HOME=" + m_dir };
        for (char** e = environ; *e; ++e)
            if (std::string(*e).rfind("XDG_RUNTIME_DIR=", 0) != 0 && std::string(*e).rfind("HOME=", 0) != 0)
                env.emplace_back(*e);
        std::vector<char*> argv, envp;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        for (auto& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        if (posix_spawnp(&m_pid, "pulseaudio", nullptr, nullptr, argv.data(), envp.data()) != 0) {
            m_pid = 0;
            return;
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!fs::exists(socket) && std::chrono::steady_clock::now() < deadline && running())
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (fs::exists(socket))
            m_address = "unix:" + socket;
    }
    ~SoundServer()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
        if (!m_dir.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(m_dir, ec);
        }
    }
    SoundServer(const SoundServer&) = delete;
    SoundServer& operator=(const SoundServer&) = delete;

    const std::string& address() const { return m_address; } // for PULSE_SERVER; empty when it did not start

private:
    bool running() const { return m_pid > 0 && waitpid(m_pid, nullptr, WNOHANG) == 0; }

    std::string m_dir;
    pid_t m_pid = 0;
    std::string m_address;
};

} // namespace bench
