#include "platform/shell/QuitSignals.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <system_error>

#include "platform/base/Log.h"

namespace Engine {

namespace {

constexpr int kQuitSignals[] = {SIGTERM, SIGINT, SIGHUP};

volatile std::sig_atomic_t g_received = 0;
// The pipe the handler writes to, so a wait that begins after the signal still sees it.
int g_wake[2] = {-1, -1};
struct sigaction g_previous[sizeof(kQuitSignals) / sizeof(kQuitSignals[0])];

void OnQuitSignal(int signal) {
    if (g_received != 0) {
        // The second one: the player means it.
        struct sigaction fallback {};
        fallback.sa_handler = SIG_DFL;
        sigemptyset(&fallback.sa_mask);
        sigaction(signal, &fallback, nullptr);
        raise(signal);
        return;
    }
    g_received = signal;
    if (g_wake[1] >= 0) {
        const int saved = errno;
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = write(g_wake[1], &byte, 1);
        errno = saved;
    }
}

}  // namespace

QuitSignals::QuitSignals() {
    g_received = 0;
    if (pipe2(g_wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        g_wake[0] = g_wake[1] = -1;
    }
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a read waiting for a script line returns
    for (std::size_t i = 0; i < std::size(kQuitSignals); ++i) {
        sigaction(kQuitSignals[i], &action, &g_previous[i]);
    }
}

QuitSignals::~QuitSignals() {
    for (std::size_t i = 0; i < std::size(kQuitSignals); ++i) {
        sigaction(kQuitSignals[i], &g_previous[i], nullptr);
    }
    for (int& end : g_wake) {
        if (end >= 0) {
            close(end);
            end = -1;
        }
    }
}

int QuitSignals::Received() {
    return g_received;
}

int QuitSignals::WakeDescriptor() {
    return g_wake[0];
}

QuitSignalInput::int_type QuitSignalInput::underflow() {
    if (gptr() < egptr()) {
        return traits_type::to_int_type(*gptr());
    }
    for (;;) {
        if (QuitSignals::Received() != 0) {
            return traits_type::eof();
        }
        pollfd waits[2] = {{_descriptor, POLLIN, 0}, {QuitSignals::WakeDescriptor(), POLLIN, 0}};
        const nfds_t count = waits[1].fd >= 0 ? 2 : 1;
        if (poll(waits, count, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw std::system_error(errno, std::generic_category(), "waiting for input");
        }
        if (count == 2 && waits[1].revents != 0) {
            return traits_type::eof();
        }
        if (waits[0].revents == 0) {
            continue;
        }
        const ssize_t got = read(_descriptor, _buffer.data(), _buffer.size());
        if (got < 0) {
            if (errno == EINTR || errno == EAGAIN) {
                continue;
            }
            throw std::system_error(errno, std::generic_category(), "reading input");
        }
        if (got == 0) {
            return traits_type::eof();
        }
        setg(_buffer.data(), _buffer.data(), _buffer.data() + got);
        return traits_type::to_int_type(*gptr());
    }
}

bool QuitOnSignal(World& world) {
    const int signal = QuitSignals::Received();
    if (signal == 0 || world.quitRequested()) {
        return false;
    }
    Log::Info("signal {0}: quitting", signal);
    // Asked first, so the quit's own outcome (a failed last save) sets the exit code.
    world.RequestQuit(0);
    world.SendApplicationQuit();
    return true;
}

}  // namespace Engine
