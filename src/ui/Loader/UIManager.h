#pragma once
// The template loader: instantiates the screen and window templates of the path table
// (UIManagerStorage.h) from the content, under its authored parents, at most once per kind, and
// hands out the instances afterwards. It never hides, destroys or forgets an instance. Nothing in
// the game flow uses it; the factories of Factory.h do.
//
// A component that registers itself in the service locator as IUIManager while it exists. It
// reads templates through the content loader the DI container gives it (Inject), which outlives
// it; the instances belong to the scene.

#include <map>

#include "platform/content/FieldReader.h"
#include "platform/di/IInjectable.h"
#include "platform/scene/Ref.h"
#include "ui/Loader/IUIManager.h"

namespace Engine {
class ContentLoader;
}

namespace Core::View::Manager {

class UIManager final : public Engine::Component, public IUIManager, public Engine::IInjectable {
public:
    template <class V>
    void Authored(V& v) {
        v("_screenParent", _screenParent);
        v("_windowParent", _windowParent);
    }

    void Inject(Engine::DiContainer& container) override;
    void Constructor(Engine::ContentLoader& contentLoader) { _contentLoader = &contentLoader; }

    using IUIManager::GetScreen;
    using IUIManager::GetWindow;
    // A kind without a path raises std::out_of_range and caches nothing; a template that does not
    // load raises its ContentError; a loader that was never given a content loader, logic_error.
    Engine::GameObject& GetScreen(::ScreenType type) override;
    Engine::GameObject& GetWindow(::WindowType type) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::GameObject& Instantiate(const std::string& path, const Engine::Ref<Engine::GameObject>& parent);

    // Placement parents; none places instances at the root.
    Engine::Ref<Engine::GameObject> _screenParent;
    Engine::Ref<Engine::GameObject> _windowParent;
    Engine::ContentLoader* _contentLoader = nullptr;
    std::map<::ScreenType, Engine::Ref<Engine::GameObject>> _screens;
    std::map<::WindowType, Engine::Ref<Engine::GameObject>> _windows;
};

}  // namespace Core::View::Manager
