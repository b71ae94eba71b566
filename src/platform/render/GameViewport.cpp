/*
 * Computes, without keeping state, the game's rectangle in a framebuffer, points relative to it,
 * and a window size that fits the desktop.
 */
#include "platform/render/GameViewport.h"

#include <algorithm>
#include <cmath>

namespace Engine {

ViewportRect LetterboxViewport(glm::ivec2 framebuffer, float widestAspect) {
    if (framebuffer.x <= 0 || framebuffer.y <= 0) {
        return {};
    }
    // At 1920x1080 the limit is 607.5, rounded to 608, which leaves a bar of (1920 - 608) / 2 =
    // 656 on the left.
    const int widest = static_cast<int>(std::lround(static_cast<float>(framebuffer.y) * widestAspect));
    if (framebuffer.x <= widest) {
        return {glm::ivec2(0), framebuffer};
    }
    return {{(framebuffer.x - widest) / 2, 0}, {std::max(widest, 1), framebuffer.y}};
}

glm::vec2 ToViewport(glm::vec2 framebufferPoint, const ViewportRect& viewport) {
    return framebufferPoint - glm::vec2(viewport.origin);
}

glm::ivec2 FitWindowToWorkArea(glm::ivec2 preferred, glm::ivec2 workArea, glm::ivec2 margin) {
    if (workArea.x <= 0 || workArea.y <= 0 || preferred.x <= 0 || preferred.y <= 0) {
        return preferred;
    }
    const glm::vec2 room = glm::max(glm::vec2(workArea - margin), glm::vec2(1.0f));
    // The 1.0 stops a small window from being enlarged. 540x960 in a room of 1900x720 scales by
    // 0.75 to 405x720.
    const float scale =
        std::min({1.0f, room.x / static_cast<float>(preferred.x), room.y / static_cast<float>(preferred.y)});
    return glm::max(glm::ivec2(glm::floor(glm::vec2(preferred) * scale)), glm::ivec2(1));
}

}  // namespace Engine
