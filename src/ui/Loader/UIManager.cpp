/*
 * Hands out one live instance per screen or window kind, making it from its template when the
 * cache has none. The storage supplies the template path and Instantiate places the copy under the
 * matching parent. Injection must supply the content loader before the first request; Awake
 * publishes the manager in the service locator and OnDestroy withdraws it.
 */
#include "ui/Loader/UIManager.h"

#include <stdexcept>

#include "core/DISimple/ServiceLocator.h"
#include "platform/content/ContentLoader.h"
#include "platform/di/DiContainer.h"
#include "ui/Loader/UIManagerStorage.h"

namespace Core::View::Manager {

void UIManager::Inject(Engine::DiContainer& container) {
    Constructor(container.Resolve<Engine::ContentLoader>());
}

Engine::GameObject& UIManager::GetScreen(::ScreenType type) {
    // An entry whose reference is empty counts as a miss, so the screen is made again.
    if (const auto found = _screens.find(type); found != _screens.end() && found->second) {
        return *found->second;
    }
    Engine::GameObject& instance = Instantiate(UIManagerStorage::GetScreen(type), _screenParent);
    // Overwrites an empty entry left under this key, which a plain insert would keep.
    _screens.insert_or_assign(type, Engine::Ref<Engine::GameObject>(instance));
    return instance;
}

Engine::GameObject& UIManager::GetWindow(::WindowType type) {
    if (const auto found = _windows.find(type); found != _windows.end() && found->second) {
        return *found->second;
    }
    Engine::GameObject& instance = Instantiate(UIManagerStorage::GetWindow(type), _windowParent);
    _windows.insert_or_assign(type, Engine::Ref<Engine::GameObject>(instance));
    return instance;
}

void UIManager::Awake() {
    DISimple::ServiceLocator::Register<IUIManager>(this);
}

void UIManager::OnDestroy() {
    DISimple::ServiceLocator::Unregister<IUIManager>();
}

Engine::GameObject& UIManager::Instantiate(const std::string& path, const Engine::Ref<Engine::GameObject>& parent) {
    if (_contentLoader == nullptr) {
        throw std::logic_error("The template loader was given no content loader");
    }
    const Engine::TemplateHandle handle = _contentLoader->LoadTemplate(path);
    return _contentLoader->Instantiate(world(), handle, parent.Get());
}

}  // namespace Core::View::Manager
