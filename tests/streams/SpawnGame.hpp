#pragma once

// The built game as a process of its own, its streams as `actions` arranges them. Whatever this
// test process does with SIGPIPE, the game starts with its default.

#include <csignal>

#include <spawn.h>
#include <sys/types.h>

extern char** environ;

// The game's process id, or -1 when it could not be started.
inline pid_t spawnGame(const posix_spawn_file_actions_t& actions) {
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &pipeSignal);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    char* const arguments[] = {const_cast<char*>(ULV_BINARY), nullptr};
    pid_t game = -1;
    const int failed = posix_spawn(&game, ULV_BINARY, &actions, &attributes, arguments, environ);
    posix_spawnattr_destroy(&attributes);
    return failed == 0 ? game : -1;
}
