#pragma once
// The contract every shell implements: the desktop window, the web page and the headless
// stepper all drive the same World::Frame. A shell owns the platform side (window, page or
// nothing) and never the world.

namespace Engine {

class World;

class IShell {
public:
    virtual ~IShell() = default;
    // Runs frames until the shell decides to stop (window closed, script ended); returns the
    // process exit code.
    virtual int Run(World& world) = 0;
};

}  // namespace Engine
