#pragma once

// Runs the built solventsuite as a user runs it, its standard output to
// /dev/null, and measures the run: wall time, processor time (user and
// system) and peak memory.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

extern char** environ;

struct ToolRun {
    double seconds = -1;  ///< wall time; < 0 when the tool failed
    double cpuSeconds = 0;
    double peakMiB = 0;
};

inline ToolRun RunTool(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), SOLVENTSUITE_PROGRAM);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const bool started = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    int status = -1;
    rusage usage{};
    if (started) wait4(child, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    if (!started || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    const auto cpu = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return {std::chrono::duration<double>(end - start).count(), cpu(usage.ru_utime) + cpu(usage.ru_stime),
            usage.ru_maxrss / 1024.0};
}
