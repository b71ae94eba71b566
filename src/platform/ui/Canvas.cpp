#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/scene/InputState.h"
#include "platform/scene/World.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace Engine::UI {

namespace {

// Refreshes the elements below `object` that changed, or had something below them change,
// since the last layout, and with `all` (or below an element whose rectangle changed, or below
// an object with no rectangle of its own to note) every element.
void LayoutBelow(GameObject& object, bool all) {
    for (const auto& child : object.children()) {
        if (child->GetComponent<Canvas>() != nullptr) {
            continue;  // a nested canvas lays itself out
        }
        RectTransform* rect = child->GetComponent<RectTransform>();
        if (rect == nullptr) {
            LayoutBelow(*child, true);
            continue;
        }
        if (!all && rect->UnchangedSinceLaidOut()) {
            continue;
        }
        rect->Refresh();
        LayoutBelow(*child, all || !rect->RectAsLaidOut());
        // Noted after the elements below, whose refresh may itself have moved the version on.
        rect->NoteLaidOut();
    }
}

void CollectGraphics(const GameObject& object, std::vector<Graphic*>& out) {
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
        if (graphic->IsVisible()) {
            out.push_back(graphic);
        }
    }
    for (const auto& child : object.children()) {
        if (child->activeInHierarchy() && child->GetComponent<Canvas>() == nullptr) {
            CollectGraphics(*child, out);
        }
    }
}

}  // namespace

glm::vec2 Canvas::screenSize() const {
    const World* world = gameObject().world();
    const InputState* input = world != nullptr ? world->System<InputState>() : nullptr;
    if (input == nullptr) {
        return _referenceResolution;
    }
    return {static_cast<float>(input->screenWidth()), static_cast<float>(input->screenHeight())};
}

float Canvas::scaleFactor() const {
    if (_renderMode == RenderMode::WorldSpace) {
        return 1.0f;
    }
    const glm::vec2 screen = screenSize();
    if (!(_referenceResolution.x > 0.0f && _referenceResolution.y > 0.0f)) {
        return 1.0f;  // content rules keep this from happening; never divide by zero
    }
    const float match = std::clamp(_matchWidthOrHeight, 0.0f, 1.0f);
    const float logWidth = std::log2(screen.x / _referenceResolution.x);
    const float logHeight = std::log2(screen.y / _referenceResolution.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

glm::vec2 Canvas::size() const {
    if (_renderMode == RenderMode::WorldSpace) {
        return _referenceResolution;
    }
    return screenSize() / scaleFactor();
}

RectTransform* Canvas::rectTransform() const {
    return GetComponent<RectTransform>();
}

void Canvas::Layout() {
    const World* world = gameObject().world();
    const glm::vec2 screen = screenSize();
    const glm::vec2 canvasSize = size();
    const bool sameCanvas = _laidOut.done && _laidOut.screen == screen && _laidOut.size == canvasSize;
    if (world != nullptr && sameCanvas && _laidOut.subtree == gameObject().subtreeVersion()) {
        return;
    }
    LayoutBelow(gameObject(), world == nullptr || !sameCanvas);
    ++_layouts;
    // Read after the pass, which may itself have moved elements: laying out again would not.
    if (world != nullptr) {
        _laidOut = LaidOut{true, gameObject().subtreeVersion(), screen, canvasSize};
    }
}

void Canvas::Changed() {
    if (worldIfAny() != nullptr) {
        gameObject().SubtreeChanged();
    }
}

std::vector<Graphic*> Canvas::GraphicsInDrawOrder() const {
    std::vector<Graphic*> graphics;
    if (gameObject().activeInHierarchy()) {
        CollectGraphics(gameObject(), graphics);
    }
    return graphics;
}

std::vector<Canvas*> Canvas::InDrawOrder(const World& world) {
    std::vector<Canvas*> canvases = world.FindObjectsOfType<Canvas>();
    std::erase_if(canvases, [](const Canvas* canvas) { return !canvas->enabled(); });
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
    return canvases;
}

}  // namespace Engine::UI
