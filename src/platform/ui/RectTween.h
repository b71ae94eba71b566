#pragma once
// The size tween of user-interface rectangles, on the tween facility's generic value tween: it behaves
// like every Tween (ease, loops, kill, completion) and ends quietly with its element.
//
//     _grow = Engine::UI::TweenSize(arrow, {arrowWidth, arrow.size().y}, 1.0f)
//                 .SetEase(Engine::Ease::OutQuad)
//                 .SetLoops(-1, Engine::LoopType::Restart);

#include <glm/vec2.hpp>

#include "platform/anim/Tween.h"

namespace Engine::UI {

class RectTransform;

// The rectangle's size (RectTransform::size, kept through SetSize) to `size`.
Tween TweenSize(RectTransform& rect, const glm::vec2& size, float duration);

}  // namespace Engine::UI
