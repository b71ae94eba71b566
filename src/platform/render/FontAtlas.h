#pragma once
// Text layout over the glyph atlas baked at build time (FontAtlasData.h): UTF-8 in, glyph quads
// out, in pixels at a given font size (the em height), y up, the first line's baseline at y = 0.
// Lines break at "\n"; a codepoint the atlas lacks is drawn as '?'. No kerning, no wrapping.

#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

namespace Engine::Render {

struct GlyphQuad {
    glm::vec2 min;  // bottom-left, pixels from the line's start on its baseline
    glm::vec2 max;
    glm::vec2 uvTopLeft;  // atlas texture coordinates, rows top first
    glm::vec2 uvBottomRight;
};

struct TextLine {
    std::vector<GlyphQuad> glyphs;
    float width = 0.0f;     // pen advance over the whole line
    float baseline = 0.0f;  // 0 for the first line, lower (negative) for the next ones
};

class FontAtlas {
public:
    // The atlas compiled into the program.
    static const FontAtlas& Baked();

    std::vector<TextLine> Layout(std::string_view utf8, float size) const;
    // Width of the widest line and height from the first line's ascent to the last one's descent.
    glm::vec2 Measure(std::string_view utf8, float size) const;

    bool HasGlyph(int codepoint) const { return _index.contains(codepoint); }
    float Ascent(float size) const;   // above the baseline, positive
    float Descent(float size) const;  // below the baseline, negative
    float LineHeight(float size) const;

    int width() const;
    int height() const;
    const unsigned char* pixels() const;

private:
    FontAtlas();

    std::unordered_map<int, int> _index;  // codepoint -> glyph
};

// Codepoints of UTF-8 text; malformed bytes read as U+FFFD.
std::vector<int> DecodeUtf8(std::string_view text);

}  // namespace Engine::Render
