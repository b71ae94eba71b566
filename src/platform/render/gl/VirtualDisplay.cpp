#include "platform/render/gl/VirtualDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/base/Log.h"

namespace Engine::Render {

namespace {

constexpr int kStartTimeoutMs = 10000;
constexpr int kStartAttempts = 3;
constexpr auto kAcceptWait = std::chrono::seconds(3);

pid_t serverPid = 0;

void Stop(pid_t pid) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

void StopServer() {
    if (serverPid > 0) {
        Stop(serverPid);
        serverPid = 0;
    }
}

// Xvfb writes its display number and a newline to the -displayfd descriptor once it accepts
// connections; end of file means it exited first.
std::string ReadDisplayNumber(int fd) {
    std::string number;
    while (true) {
        pollfd waiting{fd, POLLIN, 0};
        const int ready = poll(&waiting, 1, kStartTimeoutMs);
        if (ready <= 0) {
            return {};
        }
        char c = 0;
        const ssize_t got = read(fd, &c, 1);
        if (got <= 0 || c == '\n') {
            return number;
        }
        number.push_back(c);
    }
}

// Whether the server of display `number` takes connections on its local socket. A server that
// is shutting down as another starts can take the new one's socket path with it, so the number
// alone does not prove the display usable.
bool Accepts(const std::string& number) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = "/tmp/.X11-unix/X" + number;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    const auto deadline = std::chrono::steady_clock::now() + kAcceptWait;
    while (std::chrono::steady_clock::now() < deadline) {
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        const bool connected = fd >= 0 && connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        if (fd >= 0) {
            close(fd);
        }
        if (connected) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// Starts one server; its display number, or empty with `pid` stopped.
std::string StartServer(pid_t& pid, std::string& failure) {
    int fds[2];
    if (pipe(fds) != 0) {
        failure = std::string("cannot make a pipe for Xvfb: ") + std::strerror(errno);
        return {};
    }
    const std::string fdText = std::to_string(fds[1]);
    pid = fork();
    if (pid == 0) {
        // The server goes with this process even if it crashes, so no Xvfb is ever left behind.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        close(fds[0]);
        const int devNull = open("/dev/null", O_RDWR);
        dup2(devNull, STDIN_FILENO);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        // -noreset: an X server resets when its last client leaves, refusing whoever connects
        // meanwhile; here clients come and go (one GL context after another).
        execlp("Xvfb", "Xvfb", "-displayfd", fdText.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
               "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        failure = std::string("Xvfb cannot be started: ") + std::strerror(errno);
        return {};
    }
    const std::string number = ReadDisplayNumber(fds[0]);
    close(fds[0]);
    if (number.empty()) {
        Stop(pid);
        failure = "Xvfb did not start (is it installed? scripts/bootstrap installs xvfb)";
        return {};
    }
    if (!Accepts(number)) {
        Stop(pid);
        failure = "Xvfb started on :" + number + " but takes no connections";
        return {};
    }
    return number;
}

}  // namespace

std::string VirtualDisplay::Ensure() {
    const char* display = std::getenv("DISPLAY");
    if (display != nullptr && display[0] != '\0') {
        return {};
    }
    std::string failure;
    for (int attempt = 0; attempt < kStartAttempts; ++attempt) {
        pid_t pid = 0;
        const std::string number = StartServer(pid, failure);
        if (!number.empty()) {
            serverPid = pid;
            std::atexit(StopServer);
            setenv("DISPLAY", (":" + number).c_str(), 1);
            Log::Info("started a virtual display :{0} for offscreen rendering", number);
            return {};
        }
    }
    return "no display: DISPLAY is unset and " + failure;
}

}  // namespace Engine::Render
