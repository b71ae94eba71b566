#pragma once
// A request packaged as an object, made by the factories (Factory.h).

namespace Core {

class ICommand {
public:
    virtual ~ICommand() = default;
    virtual void Execute() = 0;
};

}  // namespace Core
