#include "platform/render/VirtualDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/Log.h"

namespace Engine::Render {

namespace {

constexpr int kStartTimeoutMs = 10000;

pid_t serverPid = 0;

void StopServer() {
    if (serverPid > 0) {
        kill(serverPid, SIGTERM);
        waitpid(serverPid, nullptr, 0);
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

}  // namespace

std::string VirtualDisplay::Ensure() {
    const char* display = std::getenv("DISPLAY");
    if (display != nullptr && display[0] != '\0') {
        return {};
    }
    int fds[2];
    if (pipe(fds) != 0) {
        return std::string("no display: cannot make a pipe for Xvfb: ") + std::strerror(errno);
    }
    const std::string fdText = std::to_string(fds[1]);
    const pid_t pid = fork();
    if (pid == 0) {
        // The server goes with this process even if it crashes, so no Xvfb is ever left behind.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        close(fds[0]);
        const int devNull = open("/dev/null", O_RDWR);
        dup2(devNull, STDIN_FILENO);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        execlp("Xvfb", "Xvfb", "-displayfd", fdText.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return std::string("no display: DISPLAY is unset and Xvfb cannot be started: ") + std::strerror(errno);
    }
    const std::string number = ReadDisplayNumber(fds[0]);
    close(fds[0]);
    if (number.empty()) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        return "no display: DISPLAY is unset and Xvfb did not start (is it installed? scripts/bootstrap installs "
               "xvfb)";
    }
    serverPid = pid;
    std::atexit(StopServer);
    setenv("DISPLAY", (":" + number).c_str(), 1);
    Log::Info("started a virtual display :{0} for offscreen rendering", number);
    return {};
}

}  // namespace Engine::Render
