#pragma once
// Graphic: the base of everything a canvas draws (images, text). It carries the colour and
// whether the element catches the pointer. The element's rectangle is the RectTransform on the
// same object. A graphic is visible while it is enabled and its object is active in the
// hierarchy; the renderer reads the rest from the derived type.

#include <glm/vec4.hpp>

#include "platform/scene/Component.h"

namespace Engine::UI {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    template <class V>
    void Authored(V& v) {
        v("_color", _color);
        v("_raycastTarget", _raycastTarget);
    }

    // Linear RGBA, 0 to 1.
    glm::vec4 color() const { return _color; }
    void SetColor(const glm::vec4& color) { _color = color; }
    // Whether a pointer over this graphic reaches it (and its ancestors' handlers). A fully
    // transparent graphic still catches the pointer: that is how an area takes taps.
    bool raycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

    bool IsVisible() const { return isActiveAndEnabled(); }
    RectTransform* rectTransform() const;
    Canvas* canvas() const;

protected:
    Graphic() = default;

private:
    glm::vec4 _color{1.0f, 1.0f, 1.0f, 1.0f};
    bool _raycastTarget = true;
};

}  // namespace Engine::UI
