#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <istream>
#include <string>
#include <vector>

#include "platform/scene/World.h"
#include "platform/shell/EngineSystems.h"
#include "platform/shell/QuitSignals.h"

namespace {

// Runs `body` in a forked child, where handlers and signals touch nothing of the suite; the
// child's wait status.
template <class Body>
int InChild(Body body) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

TEST(QuitSignals, TheFirstSignalQuitsTheWorldAtItsNextFrameAndTheSecondEndsTheProcess) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        const int status = InChild([signal] {
            const Engine::QuitSignals handlers;
            Engine::World world;
            Engine::AddEngineSystems(world);
            ::raise(signal);
            if (Engine::QuitSignals::Received() != signal || world.quitRequested()) {
                return 10;  // noted by the handler, acted on by the frame
            }
            world.Frame(1.0 / 60.0);
            if (!world.quitRequested() || world.exitCode() != 0) {
                return 11;
            }
            ::raise(signal);
            return 12;  // still alive after the second one
        });
        ASSERT_TRUE(WIFSIGNALED(status)) << "exited with " << WEXITSTATUS(status);
        EXPECT_EQ(WTERMSIG(status), signal);
    }
}

TEST(QuitSignals, TheHandlersAreTheProcesssOnlyWhileTheObjectLives) {
    const int status = InChild([] {
        { const Engine::QuitSignals handlers; }
        ::raise(SIGTERM);
        return 0;
    });
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
}

// A script read from a pipe ends at a quit signal even when the signal came before the wait for
// the next line began; until then it reads the lines as they come. An alarm ends a child that
// waits for good.
TEST(QuitSignals, AScriptWaitingForItsNextLineEndsAtASignalThatCameBeforeTheWait) {
    const int status = InChild([] {
        ::alarm(10);
        const Engine::QuitSignals handlers;
        int lines[2];
        if (::pipe(lines) != 0) {
            return 20;
        }
        Engine::QuitSignalInput input(lines[0]);
        std::istream script(&input);
        const std::string sent = "tap 0.5 0.5\nwait 1\n";
        if (::write(lines[1], sent.data(), sent.size()) != static_cast<ssize_t>(sent.size())) {
            return 21;
        }
        std::vector<std::string> read;
        for (std::string line; read.size() < 2 && std::getline(script, line);) {
            read.push_back(line);
        }
        if (read != std::vector<std::string>{"tap 0.5 0.5", "wait 1"}) {
            return 22;
        }
        ::raise(SIGTERM);  // noted before the next read begins; the writer stays open
        std::string line;
        if (std::getline(script, line) || script.bad()) {
            return 23;
        }
        return 0;
    });
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
