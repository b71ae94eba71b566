#pragma once
// One group of bindings of the composition root. DiContainer::Install runs a list of them in
// order; an installer may resolve what earlier installers bound, but nothing should be built
// during installation except instances the installer hands over itself.

namespace Engine {

class DiContainer;

class IInstaller {
public:
    virtual ~IInstaller() = default;
    virtual void InstallBindings(DiContainer& container) = 0;
};

}  // namespace Engine
