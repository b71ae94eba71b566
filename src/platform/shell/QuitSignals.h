#pragma once
// SIGTERM, SIGINT and SIGHUP end the game the way the player's quit does: the first one is noted
// by the handler, and at the start of the next frame (or when a script stops waiting for its
// next line) the world is asked to quit and sent the application quit, which saves. A second
// signal ends the process at once with that signal's default action.
// The handlers are the process's while a QuitSignals object lives. A script read from a pipe
// waits for its next line in QuitSignalInput, which ends at a signal even one that arrives just
// before the wait begins.

#include <array>
#include <streambuf>

#include "platform/scene/World.h"

namespace Engine {

class QuitSignals {
public:
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    // The first quit signal received since the handlers were installed, or 0.
    static int Received();
    // A descriptor that turns readable once a quit signal is received (the handler writes to its
    // pipe), or -1 while no QuitSignals object lives.
    static int WakeDescriptor();
};

// Reads a descriptor (the game's standard input) as a stream that ends, as at the end of the
// input, once a quit signal is received, whether it came before or during the wait for the next
// bytes. A read error throws, so the stream reading it goes bad. Does not own the descriptor.
class QuitSignalInput final : public std::streambuf {
public:
    explicit QuitSignalInput(int descriptor) : _descriptor(descriptor) {}

protected:
    int_type underflow() override;

private:
    int _descriptor;
    std::array<char, 4096> _buffer{};
};

// Quits `world` as the player would if a quit signal was received and the world is not quitting
// yet; true when it did.
bool QuitOnSignal(World& world);

// Runs QuitOnSignal at the start of every frame.
class QuitOnSignalSystem final : public WorldSystem {
public:
    void BeginFrame(World& world) override { QuitOnSignal(world); }
};

}  // namespace Engine
