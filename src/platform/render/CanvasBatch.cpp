#include "platform/render/CanvasBatch.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

#include "platform/render/FontAtlas.h"

namespace Engine::Render {

namespace {

struct SpriteName {
    std::string_view name;
    CanvasKind kind;
    int quarterTurns;  // clockwise, for the arrows
};

constexpr SpriteName kSprites[] = {
    {"RoundedRect", CanvasKind::RoundedRect, 0},
    {"Circle", CanvasKind::Circle, 0},
    {"Coin", CanvasKind::Coin, 0},
    {"Gem", CanvasKind::Gem, 0},
    {"Triangle", CanvasKind::Triangle, 0},
    {"Arrow", CanvasKind::Arrow, 0},
    {"ArrowRight", CanvasKind::Arrow, 1},
    {"ArrowDown", CanvasKind::Arrow, 2},
    {"ArrowLeft", CanvasKind::Arrow, 3},
    {"Hand", CanvasKind::Hand, 0},
    {"Gear", CanvasKind::Gear, 0},
    {"Close", CanvasKind::Close, 0},
    {"ArrowBothWays", CanvasKind::ArrowBothWays, 0},
    {"SoldierPlus", CanvasKind::SoldierPlus, 0},
    {"ToggleTrack", CanvasKind::ToggleTrack, 0},
    {"ToggleOn", CanvasKind::ToggleOn, 0},
};

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

SpriteName FindSprite(std::string_view name) {
    for (const SpriteName& sprite : kSprites) {
        if (SameName(sprite.name, name)) {
            return sprite;
        }
    }
    return {"", CanvasKind::Rectangle, 0};
}

// The sprite's own coordinates at the quad's corners (bottom-left, bottom-right, top-right,
// top-left) over the local box [lo, hi], turned clockwise by quarter turns.
void TurnedCorners(const glm::vec2& lo, const glm::vec2& hi, int quarterTurns, glm::vec2 (&out)[4]) {
    const glm::vec2 corners[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
    for (int i = 0; i < 4; ++i) {
        glm::vec2 p = corners[i];
        for (int t = 0; t < quarterTurns; ++t) {
            p = {1.0f - p.y, p.x};  // the sprite turned a quarter clockwise on the screen
        }
        out[i] = p;
    }
}

}  // namespace

void CanvasBatch::AddQuad(const glm::vec2& min, const glm::vec2& max, const glm::vec2 (&local)[4],
                          const glm::vec2& size, const glm::vec2& uvTopLeft, const glm::vec2& uvBottomRight,
                          const glm::vec4& colour, CanvasKind kind, float radialFill) {
    const glm::vec2 positions[4] = {{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}};
    const glm::vec2 uvs[4] = {{uvTopLeft.x, uvBottomRight.y},
                              {uvBottomRight.x, uvBottomRight.y},
                              {uvBottomRight.x, uvTopLeft.y},
                              {uvTopLeft.x, uvTopLeft.y}};
    for (int i = 0; i < 4; ++i) {
        _vertices.push_back({positions[i], local[i], size, uvs[i], colour, static_cast<float>(kind), radialFill});
    }
}

void CanvasBatch::DrawImage(const CanvasRect& rect, const ImageStyle& style) {
    const float amount = std::isnan(style.fillAmount) ? 0.0f : std::clamp(style.fillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f || rect.size.x <= 0.0f || rect.size.y <= 0.0f || style.colour.a <= 0.0f) {
        return;
    }
    const SpriteName sprite = FindSprite(style.sprite);
    glm::vec2 min = rect.min, max = rect.min + rect.size;
    glm::vec2 lo{0.0f}, hi{1.0f};
    float radial = 1.0f;
    switch (style.fill) {
        case CanvasFill::Horizontal:
            max.x = min.x + rect.size.x * amount;
            hi.x = amount;
            break;
        case CanvasFill::Vertical:
            max.y = min.y + rect.size.y * amount;
            hi.y = amount;
            break;
        case CanvasFill::Radial360:
            radial = amount;
            break;
    }
    glm::vec2 local[4];
    TurnedCorners(lo, hi, sprite.quarterTurns, local);
    const glm::vec2 size = sprite.quarterTurns % 2 == 1 ? glm::vec2(rect.size.y, rect.size.x) : rect.size;
    AddQuad(min, max, local, size, glm::vec2(0.0f), glm::vec2(0.0f), style.colour, sprite.kind, radial);
}

void CanvasBatch::DrawText(const CanvasRect& rect, std::string_view utf8, const TextStyle& style) {
    if (utf8.empty() || style.size <= 0.0f || style.colour.a <= 0.0f) {
        return;
    }
    const FontAtlas& font = FontAtlas::Baked();
    const std::vector<TextLine> lines = font.Layout(utf8, style.size);
    const float blockHeight = font.Ascent(style.size) - font.Descent(style.size) - lines.back().baseline;
    float top = 0.0f;
    switch (style.vertical) {
        case VerticalAlign::Top:
            top = rect.min.y + rect.size.y;
            break;
        case VerticalAlign::Middle:
            top = rect.min.y + (rect.size.y + blockHeight) * 0.5f;
            break;
        case VerticalAlign::Bottom:
            top = rect.min.y + blockHeight;
            break;
    }
    const float firstBaseline = top - font.Ascent(style.size);
    const glm::vec2 unit[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const TextLine& line : lines) {
        float x = rect.min.x;
        switch (style.horizontal) {
            case HorizontalAlign::Left:
                break;
            case HorizontalAlign::Center:
                x += (rect.size.x - line.width) * 0.5f;
                break;
            case HorizontalAlign::Right:
                x += rect.size.x - line.width;
                break;
        }
        const glm::vec2 origin{std::round(x), std::round(firstBaseline) + line.baseline};
        for (const GlyphQuad& g : line.glyphs) {
            AddQuad(origin + g.min, origin + g.max, unit, g.max - g.min, g.uvTopLeft, g.uvBottomRight, style.colour,
                    CanvasKind::Glyph, 1.0f);
        }
    }
}

glm::vec2 CanvasBatch::MeasureText(std::string_view utf8, float size) const {
    return FontAtlas::Baked().Measure(utf8, size);
}

}  // namespace Engine::Render
