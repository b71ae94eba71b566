#include "platform/ui/RectTween.h"

#include "platform/ui/RectTransform.h"

namespace Engine::UI {

Tween TweenSize(RectTransform& rect, const glm::vec2& size, float duration) {
    return Tween::To(
        rect, [r = &rect] { return r->size(); }, [r = &rect](const glm::vec2& s) { r->SetSize(s); }, size, duration);
}

}  // namespace Engine::UI
