/*
 * Turns UTF-8 text into positioned glyph quads, using metrics baked into constant tables. The
 * constructor indexes the glyph table by codepoint once; Layout decodes the text, looks up each
 * codepoint and moves a pen along the current line, and Measure runs the same layout and keeps
 * just its extents. Sizes scale linearly from the baked em height, so one atlas serves every font
 * size.
 */
#include "platform/render/FontAtlas.h"

#include <algorithm>

#include "platform/render/FontAtlasData.h"

namespace Engine::Render {

namespace Data = FontAtlasData;

namespace {

constexpr int kReplacement = 0xFFFD;
constexpr int kFallback = '?';

}  // namespace

std::vector<int> DecodeUtf8(std::string_view text) {
    std::vector<int> codepoints;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        // Covers a stray continuation byte, a lead byte of no known form and a sequence cut off by
        // the end of the text. The length test also keeps the inner loop within the text.
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            codepoints.push_back(kReplacement);
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three,
        // 0x07 for four. For C3 A9, 3 shifted left by 6 and joined with 0x29 gives U+00E9.
        int cp = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = valid && (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        codepoints.push_back(valid ? cp : kReplacement);
        // After a bad sequence only the lead is skipped, so readable bytes behind it survive: E4
        // 41 42 gives U+FFFD, 'A', 'B'.
        i += valid ? static_cast<std::size_t>(length) : 1;
    }
    return codepoints;
}

const FontAtlas& FontAtlas::Baked() {
    static const FontAtlas atlas;
    return atlas;
}

FontAtlas::FontAtlas() {
    for (int i = 0; i < Data::kGlyphCount; ++i) {
        _index.emplace(Data::kGlyphs[i].codepoint, i);
    }
}

std::vector<TextLine> FontAtlas::Layout(std::string_view utf8, float size) const {
    const float scale = size / Data::kPixelHeight;
    const glm::vec2 texel{1.0f / static_cast<float>(Data::kAtlasWidth), 1.0f / static_cast<float>(Data::kAtlasHeight)};
    // Starting with one line keeps back() valid and gives empty text the height of a line.
    std::vector<TextLine> lines(1);
    for (int cp : DecodeUtf8(utf8)) {
        if (cp == '\n') {
            lines.push_back(TextLine{{}, 0.0f, lines.back().baseline - LineHeight(size)});
            continue;
        }
        auto found = _index.find(cp);
        if (found == _index.end()) {
            // '?' has to be among the baked glyphs, because this lookup's result is used directly.
            found = _index.find(kFallback);
        }
        const Data::Glyph& g = Data::kGlyphs[found->second];
        TextLine& line = lines.back();
        if (g.width > 0) {
            // Font y grows downwards, layout y upwards, hence the minus. At scale 0.5, a yOffset
            // of -20 and height 24 put the top at 10 and the bottom at -2. A glyph without width,
            // such as a blank, adds no quad but still moves the pen.
            const glm::vec2 topLeft{line.width + static_cast<float>(g.xOffset) * scale,
                                    -static_cast<float>(g.yOffset) * scale};
            const glm::vec2 extent{static_cast<float>(g.width) * scale, static_cast<float>(g.height) * scale};
            line.glyphs.push_back({{topLeft.x, topLeft.y - extent.y},
                                   {topLeft.x + extent.x, topLeft.y},
                                   glm::vec2(g.x, g.y) * texel,
                                   glm::vec2(g.x + g.width, g.y + g.height) * texel});
        }
        line.width += g.advance * scale;
    }
    return lines;
}

glm::vec2 FontAtlas::Measure(std::string_view utf8, float size) const {
    const std::vector<TextLine> lines = Layout(utf8, size);
    float width = 0.0f;
    for (const TextLine& line : lines) {
        width = std::max(width, line.width);
    }
    // Descent and later baselines are negative, so subtracting adds them: ascent 16, descent -4
    // and a second baseline at -22 give 42.
    return {width, Ascent(size) - Descent(size) - lines.back().baseline};
}

float FontAtlas::Ascent(float size) const {
    return Data::kAscent * size / Data::kPixelHeight;
}
float FontAtlas::Descent(float size) const {
    return Data::kDescent * size / Data::kPixelHeight;
}
float FontAtlas::LineHeight(float size) const {
    return (Data::kAscent - Data::kDescent + Data::kLineGap) * size / Data::kPixelHeight;
}

int FontAtlas::width() const {
    return Data::kAtlasWidth;
}
int FontAtlas::height() const {
    return Data::kAtlasHeight;
}
const unsigned char* FontAtlas::pixels() const {
    return Data::kPixels;
}

}  // namespace Engine::Render
