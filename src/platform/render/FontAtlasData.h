#pragma once
// The font atlas baked at build time by tools/FontBake.cpp (the definitions are generated into the
// build directory): one channel of signed distances, 128 on a glyph's outline, rising inside.
// Metrics are in atlas pixels at the baked size; y grows downwards from the baseline, as in the
// font. Read-only data; FontAtlas turns it into laid-out text.

namespace Engine::Render::FontAtlasData {

struct Glyph {
    int codepoint;
    int x, y, width, height;  // its rectangle in the atlas
    int xOffset, yOffset;     // from the pen on the baseline to the rectangle's top-left
    float advance;            // pen movement to the next glyph
};

extern const float kPixelHeight;  // the em size the glyphs were baked at
extern const float kAscent;       // above the baseline (positive)
extern const float kDescent;      // below the baseline (negative)
extern const float kLineGap;
extern const float kDistanceRange;  // atlas pixels from the outline to a distance of 0 or 255
extern const int kAtlasWidth;
extern const int kAtlasHeight;
extern const int kGlyphCount;
extern const Glyph kGlyphs[];          // ordered by codepoint within ASCII, then the Chinese set
extern const unsigned char kPixels[];  // kAtlasWidth * kAtlasHeight, rows top first

}  // namespace Engine::Render::FontAtlasData
