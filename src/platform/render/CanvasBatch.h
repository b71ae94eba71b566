#pragma once
// The painter the renderer hands out each frame: records images and text as textured quads in
// one vertex list, in call order, for CanvasRenderer to draw in a single batch. CPU only.

#include <cstdint>
#include <vector>

#include "platform/render/CanvasPainter.h"

namespace Engine::Render {

// What the canvas shader draws for a quad; the values are shared with its source.
enum class CanvasKind : int {
    Rectangle = 0,
    Glyph = 1,
    RoundedRect = 2,
    Circle = 3,
    Coin = 4,
    Gem = 5,
    Triangle = 6,
    Arrow = 7,
    Hand = 8,
    Gear = 9,
    Close = 10,
    ArrowBothWays = 11,
    SoldierPlus = 12,
    ToggleTrack = 13,
    ToggleOn = 14,
};

struct CanvasVertex {
    glm::vec2 position;  // canvas pixels
    glm::vec2 local;     // 0..1 across the sprite, turned for the arrows that point elsewhere
    glm::vec2 size;      // the sprite's size in pixels, along its own axes
    glm::vec2 uv;        // atlas coordinates, for glyphs
    glm::vec4 colour;
    float kind;
    float radialFill;  // 1 draws the whole sprite
};

class CanvasBatch final : public ICanvasPainter {
public:
    explicit CanvasBatch(glm::vec2 canvasSize) : _canvasSize(canvasSize) {}

    glm::vec2 canvasSize() const override { return _canvasSize; }
    void DrawImage(const CanvasRect& rect, const ImageStyle& style) override;
    void DrawText(const CanvasRect& rect, std::string_view utf8, const TextStyle& style) override;
    glm::vec2 MeasureText(std::string_view utf8, float size) const override;

    // Four vertices per quad: bottom-left, bottom-right, top-right, top-left.
    const std::vector<CanvasVertex>& vertices() const { return _vertices; }
    std::size_t quadCount() const { return _vertices.size() / 4; }
    // Empties the batch for a new frame on a canvas of this size, keeping its memory.
    void Reset(glm::vec2 canvasSize) {
        _canvasSize = canvasSize;
        _vertices.clear();
    }

private:
    void AddQuad(const glm::vec2& min, const glm::vec2& max, const glm::vec2 (&local)[4], const glm::vec2& size,
                 const glm::vec2& uvTopLeft, const glm::vec2& uvBottomRight, const glm::vec4& colour, CanvasKind kind,
                 float radialFill);

    glm::vec2 _canvasSize;
    std::vector<CanvasVertex> _vertices;
};

}  // namespace Engine::Render
