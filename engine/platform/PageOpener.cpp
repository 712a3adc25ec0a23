/*
 * Checks a page address against strict rules and, if it passes, either starts a desktop program
 * with it or only records it. Both openers apply the same check before anything else, so a test
 * run refuses what a real run would. A started child is left to a detached thread that waits for
 * it and keeps a shared count of running children, so open() returns without waiting for the page.
 */
#include "engine/platform/PageOpener.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/core/Log.h"

extern char** environ;

namespace eng {
namespace {

// Only `s` is lowered, so the prefix must be given in lower case.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool isAlnum(char c) { return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool validPort(std::string_view p) {
    // The cap of five digits also bounds the sum below at 99999, so it cannot overflow. "8080"
    // passes, while "0" and "70000" fail the range check.
    if (p.empty() || p.size() > 5) return false;
    long v = 0;
    for (char c : p) {
        if (!isDigit(c)) return false;
        v = v * 10 + (c - '0');
    }
    return v >= 1 && v <= 65535;
}

bool validHostName(std::string_view h) {
    // Two dots in a row would mean an empty label between them.
    if (h.empty() || h.size() > 253 || h.front() == '.' || h.front() == '-' || h.find("..") != std::string_view::npos)
        return false;
    for (char c : h)
        if (!isAlnum(c) && c != '.' && c != '-') return false;
    return true;
}

}  // namespace

bool isOpenablePageAddress(std::string_view url) {
    if (url.empty() || url.size() > kMaxPageAddressLength) return false;
    for (char c : url) {
        auto u = static_cast<unsigned char>(c);
        // The unsigned value matters: where char is signed, bytes from 0x80 up would be negative
        // and compare wrongly.
        if (u <= 0x20 || u >= 0x7f) return false;
    }
    size_t schemeEnd;
    if (startsWithNoCase(url, "https://")) schemeEnd = 8;
    else if (startsWithNoCase(url, "http://")) schemeEnd = 7;
    else return false;
    std::string_view rest = url.substr(schemeEnd);
    // Ends at the first slash, question mark or hash, or takes everything if there is none:
    // "host:8080/a?b" gives "host:8080". Only this part is checked for '@', which may appear
    // freely in a path.
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (authority.empty() || authority.find('@') != std::string_view::npos) return false;

    std::string_view port;
    if (authority.front() == '[') {
        size_t close = authority.find(']');
        // At least two characters must stand between the brackets: "[::]" closes at index 3 and
        // passes, "[:]" at 2 and does not.
        if (close == std::string_view::npos || close < 3) return false;
        for (char c : authority.substr(1, close - 1))
            if (!isHex(c) && c != ':' && c != '.') return false;
        std::string_view after = authority.substr(close + 1);
        if (after.empty()) return true;
        if (after.front() != ':') return false;
        return validPort(after.substr(1));
    }
    size_t colon = authority.find(':');
    // Without a colon the position is npos and the whole authority is the host. A second colon
    // would land in the port and fail its digit check; an empty port fails too.
    std::string_view host = authority.substr(0, colon);
    if (colon != std::string_view::npos) {
        port = authority.substr(colon + 1);
        if (!validPort(port)) return false;
    }
    return validHostName(host);
}

// ---------------------------------------------------------------- RealPageOpener

RealPageOpener::RealPageOpener(std::string program)
    : program_(std::move(program)), state_(std::make_shared<State>()) {}

RealPageOpener::~RealPageOpener() = default;

bool RealPageOpener::open(std::string_view url) {
    if (!isOpenablePageAddress(url)) {
        // Cut to 200 characters, since a refused address can be of any length.
        log::warning("Dirección de página rechazada: " + std::string(url.substr(0, 200)));
        return false;
    }
    // The argument vector needs writable, null-terminated strings, which a string_view does not
    // promise, so both are copied and kept alive through the spawn.
    std::string address(url);
    std::string program = program_;
    char* argv[] = {program.data(), address.data(), nullptr};

    posix_spawn_file_actions_t files;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_init(&files);
    posix_spawnattr_init(&attr);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // File actions run in the order added, so standard error copies an output that already points
    // at /dev/null.
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    // Its own process group, so a Ctrl-C meant for the game leaves the browser
    // alone; default signal handling and an empty mask whatever the game set.
    sigset_t defaults, empty;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGCHLD);
    sigaddset(&defaults, SIGINT);
    sigemptyset(&empty);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setsigmask(&attr, &empty);
    posix_spawnattr_setpgroup(&attr, 0);
    // The attributes set above take effect only when their flags are named here.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    pid_t pid = -1;
    // Looks the program up in PATH and returns the error number itself rather than setting errno,
    // hence strerror(rc) below.
    int rc = posix_spawnp(&pid, program.c_str(), &files, &attr, argv, environ);
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) {
        log::warning("No se pudo abrir la página con " + program + ": " + std::strerror(rc));
        return false;
    }
    // Counted before the thread exists, so its decrement can never come first and running() does
    // not dip below zero.
    state_->running.fetch_add(1);
    // The thread holds its own reference to the state, not to the opener, so the opener may be
    // destroyed while a child still runs.
    std::thread([pid, state = state_] {
        int status = 0;
        // Retries only when a signal interrupts the wait; any other result ends it. Waiting also
        // keeps an ended child from staying behind as a zombie.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        state->running.fetch_sub(1);
    }).detach();
    return true;
}

// ---------------------------------------------------------------- RecordingPageOpener

bool RecordingPageOpener::open(std::string_view url) {
    if (!isOpenablePageAddress(url)) {
        // Kept whole here, unlike in the log line, so a test can compare the exact address.
        refused_.emplace_back(url);
        log::warning("Dirección de página rechazada: " + std::string(url.substr(0, 200)));
        return false;
    }
    opened_.emplace_back(url);
    log::info("Página abierta: " + std::string(url));
    return true;
}

}  // namespace eng
