#pragma once
// The template loader's contract: a screen or window of a kind, instantiated from its template
// on first request, and the component of type T on it (or nullptr).

#include "platform/scene/GameObject.h"
#include "ui/Loader/LoaderTypes.h"

namespace Core::View::Manager {

class IUIManager {
public:
    virtual ~IUIManager() = default;

    virtual Engine::GameObject& GetScreen(::ScreenType type) = 0;
    virtual Engine::GameObject& GetWindow(::WindowType type) = 0;

    template <class T>
    T* GetScreen(::ScreenType type) {
        return GetScreen(type).GetComponent<T>();
    }
    template <class T>
    T* GetWindow(::WindowType type) {
        return GetWindow(type).GetComponent<T>();
    }
};

}  // namespace Core::View::Manager
