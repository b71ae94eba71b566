#include "platform/ui/UiEventSystem.h"

#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/GuardedCall.h"
#include "platform/scene/InputState.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"

namespace Engine::UI {

namespace {

// The first enabled component implementing H on the object or its nearest ancestor.
template <class H>
Component* FindHandler(GameObject* object) {
    for (GameObject* o = object; o != nullptr; o = o->parent()) {
        for (const auto& component : o->components()) {
            if (component->isActiveAndEnabled() && dynamic_cast<H*>(component.get()) != nullptr) {
                return component.get();
            }
        }
    }
    return nullptr;
}

template <class H, class Call>
void Send(const Ref<Component>& target, const char* event, Call&& call) {
    Component* component = target.Get();
    H* handler = component != nullptr ? dynamic_cast<H*>(component) : nullptr;
    if (handler == nullptr || !component->isActiveAndEnabled()) {
        return;
    }
    CallComponentGuarded(*component, event, [&] { call(*handler); });
}

void LayoutAll(const World& world) {
    for (Canvas* canvas : Canvas::InDrawOrder(world)) {
        canvas->Layout();
    }
}

}  // namespace

Graphic* UiEventSystem::Raycast(const World& world, const glm::vec2& screenPoint) {
    const std::vector<Canvas*> canvases = Canvas::InDrawOrder(world);
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        if ((*canvas)->renderMode() != RenderMode::ScreenSpaceOverlay) {
            continue;
        }
        const std::vector<Graphic*> graphics = (*canvas)->GraphicsInDrawOrder();
        for (auto graphic = graphics.rbegin(); graphic != graphics.rend(); ++graphic) {
            RectTransform* rect = (*graphic)->rectTransform();
            if ((*graphic)->raycastTarget() && rect != nullptr && rect->ScreenRect().Contains(screenPoint)) {
                return *graphic;
            }
        }
    }
    return nullptr;
}

void UiEventSystem::BeginFrame(World& world) {
    const InputState* input = world.System<InputState>();
    if (input == nullptr) {
        return;
    }
    // The latch never reports both in one frame; a release is handled first all the same.
    if (input->pointerUp()) {
        Release(world, input->pointerPosition());
    }
    if (input->pointerDown()) {
        Press(world, input->pointerPosition());
    }
}

void UiEventSystem::Render(World& world) {
    LayoutAll(world);
}

void UiEventSystem::Press(World& world, const glm::vec2& position) {
    _pressPosition = position;
    _pressUp.Reset();
    _pressClick.Reset();
    Graphic* hit = Raycast(world, position);
    if (hit == nullptr) {
        return;
    }
    GameObject* object = &hit->gameObject();
    const Ref<Component> down = FindHandler<IPointerDownHandler>(object);
    _pressUp = FindHandler<IPointerUpHandler>(object);
    _pressClick = FindHandler<IPointerClickHandler>(object);
    const PointerEventData data{position, position};
    Send<IPointerDownHandler>(down, "OnPointerDown", [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void UiEventSystem::Release(World& world, const glm::vec2& position) {
    const Ref<Component> up = _pressUp;
    const Ref<Component> click = _pressClick;
    _pressUp.Reset();
    _pressClick.Reset();
    const PointerEventData data{position, _pressPosition};
    Send<IPointerUpHandler>(up, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    if (!click) {
        return;
    }
    Graphic* hit = Raycast(world, position);
    if (hit == nullptr || FindHandler<IPointerClickHandler>(&hit->gameObject()) != click.Get()) {
        return;
    }
    _onClick.Invoke();
    Send<IPointerClickHandler>(click, "OnPointerClick", [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
}

}  // namespace Engine::UI
