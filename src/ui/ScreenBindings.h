#pragma once
// The DI bindings of the four screens: each screen's model, use cases, proxy view and presenter
// as single instances, the presenters under their contracts. The container must already hold
// the view registry (Core::UI::UIManager), the player (IPlayer) and the two state machines; the
// composition root's UI installer calls this and binds the registry itself.

namespace Engine {
class DiContainer;
}

namespace Core::UI {

void InstallScreenBindings(Engine::DiContainer& container);

}  // namespace Core::UI
