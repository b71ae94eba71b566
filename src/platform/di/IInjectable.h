#pragma once
// A component that receives services from the DI container. Inject resolves what the component
// needs and passes it to the component's own injection operation; DiContainer::InjectGameObject
// calls it on every such component of a hierarchy before the hierarchy wakes, so the services
// are there by Awake. A missing binding raised from Inject reaches the caller.

namespace Engine {

class DiContainer;

class IInjectable {
public:
    virtual ~IInjectable() = default;
    virtual void Inject(DiContainer& container) = 0;
};

}  // namespace Engine
