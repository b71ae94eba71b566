// Build-time tool: draws the web page's home-screen icon (the squad's platform on the track under
// the sky, three soldiers on it) at one size and writes it as a PNG, so no picture is committed.
//
//   squad_icon_draw SIZE OUT.png
//
// Shapes are drawn with coverage sampled 4 x 4 per pixel, so edges are smooth at any size. The
// picture keeps to the middle 80 %, the part a maskable icon may be cropped to.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <stb_image_write.h>

namespace {

using Colour = std::array<float, 3>;
// A shape in unit coordinates (0..1, y down): true where it covers.
using Shape = std::function<bool(float x, float y)>;

// Channels run from 0 to 1 as red, green, blue and become bytes only in WritePng.
constexpr Colour kSkyTop{0.43f, 0.66f, 0.90f};
constexpr Colour kSkyBottom{0.70f, 0.85f, 0.97f};
constexpr Colour kTrack{0.56f, 0.78f, 0.52f};
constexpr Colour kPlatform{0.42f, 0.30f, 0.24f};
constexpr Colour kRail{0.86f, 0.62f, 0.10f};
constexpr Colour kSoldier{0.78f, 0.12f, 0.12f};
constexpr Colour kHelmet{0.62f, 0.08f, 0.08f};

class Canvas {
public:
    // The product is computed as int before the cast. The limit of 4096 in main keeps it at
    // 16,777,216, well within range.
    explicit Canvas(int size) : _size(size), _pixels(static_cast<std::size_t>(size * size)) {}

    void Fill(const std::function<Colour(float y)>& colourAt) {
        for (int y = 0; y < _size; ++y) {
            for (int x = 0; x < _size; ++x) {
                // The colour is taken at the pixel's centre: at size 16 the first row asks for y =
                // 0.5 / 16 = 0.03125.
                _pixels[Index(x, y)] = colourAt((static_cast<float>(y) + 0.5f) / static_cast<float>(_size));
            }
        }
    }

    // Blends over what is already there, so later shapes cover earlier ones and the order of calls
    // decides what is in front.
    void Draw(const Shape& shape, const Colour& colour) {
        constexpr int kSamples = 4;
        for (int y = 0; y < _size; ++y) {
            for (int x = 0; x < _size; ++x) {
                int covered = 0;
                for (int sy = 0; sy < kSamples; ++sy) {
                    for (int sx = 0; sx < kSamples; ++sx) {
                        // Samples sit at the centres of a 4 x 4 grid, at offsets 0.125, 0.375,
                        // 0.625 and 0.875 of a pixel.
                        const float u = (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples) /
                                        static_cast<float>(_size);
                        const float v = (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples) /
                                        static_cast<float>(_size);
                        covered += shape(u, v) ? 1 : 0;
                    }
                }
                // With 8 of 16 samples covered alpha is 0.5, an even mix of old and new colour.
                const float alpha = static_cast<float>(covered) / (kSamples * kSamples);
                Colour& pixel = _pixels[Index(x, y)];
                for (int c = 0; c < 3; ++c) {
                    pixel[c] = pixel[c] * (1.0f - alpha) + colour[c] * alpha;
                }
            }
        }
    }

    bool WritePng(const std::string& path) const {
        std::vector<unsigned char> bytes;
        bytes.reserve(_pixels.size() * 3);
        for (const Colour& pixel : _pixels) {
            for (const float channel : pixel) {
                // Clamped before scaling so that the byte cannot wrap, and rounded, not truncated:
                // 0.43 gives 109.65 and is stored as 110.
                bytes.push_back(static_cast<unsigned char>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)));
            }
        }
        // Rows are tightly packed, so the stride is three bytes per pixel times the width. A
        // return of 0 means the write failed.
        return stbi_write_png(path.c_str(), _size, _size, 3, bytes.data(), _size * 3) != 0;
    }

private:
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y * _size + x); }

    int _size;
    std::vector<Colour> _pixels;
};

Shape Box(float left, float top, float right, float bottom) {
    return [=](float x, float y) { return x >= left && x <= right && y >= top && y <= bottom; };
}

Shape Circle(float cx, float cy, float r) {
    // Comparing squares avoids a square root for each sample.
    return [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}

// The track narrowing towards the horizon: a trapezoid from the bottom edge up to `top`.
Shape Track(float top, float topHalfWidth, float bottomHalfWidth) {
    return [=](float x, float y) {
        if (y < top) {
            return false;
        }
        // Runs from 0 at `top` to 1 at the bottom edge, so `top` must be less than 1. With main's
        // values, y = 0.70 gives t = 0.5 and a half width of 0.06 + 0.56 * 0.5 = 0.34.
        const float t = (y - top) / (1.0f - top);
        const float half = topHalfWidth + (bottomHalfWidth - topHalfWidth) * t;
        return std::fabs(x - 0.5f) <= half;
    };
}

// `feet` is the y of the lower edge, and the parts are fractions of `height` measured up from it.
// With feet 0.76 and height 0.30 the body starts at y = 0.574 and the helmet's top is at 0.469.
// The head reaches slightly into the body, which leaves no gap, and the helmet comes last to cover
// the top of the head.
void DrawSoldier(Canvas& canvas, float x, float feet, float height) {
    const float w = height * 0.36f;
    canvas.Draw(Box(x - w / 2, feet - height * 0.62f, x + w / 2, feet), kSoldier);
    canvas.Draw(Circle(x, feet - height * 0.78f, height * 0.17f), kSoldier);
    canvas.Draw(Box(x - height * 0.19f, feet - height * 0.97f, x + height * 0.19f, feet - height * 0.82f), kHelmet);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: squad_icon_draw SIZE OUT.png\n");
        return 2;
    }
    const int size = std::atoi(argv[1]);
    // Text that is not a number becomes 0 in atoi and is rejected here too.
    if (size < 16 || size > 4096) {
        std::fprintf(stderr, "squad_icon_draw: SIZE must be 16 to 4096, got %s\n", argv[1]);
        return 2;
    }
    Canvas canvas(size);
    canvas.Fill([](float y) {
        Colour c{};
        for (int i = 0; i < 3; ++i) {
            // A linear blend from top to bottom: halfway down, red is 0.43 + 0.27 * 0.5 = 0.565.
            c[i] = kSkyTop[i] + (kSkyBottom[i] - kSkyTop[i]) * y;
        }
        return c;
    });
    // Drawn from back to front. The half width of 0.62 at the bottom exceeds 0.5, so the track
    // fills the whole lower edge.
    canvas.Draw(Track(0.40f, 0.06f, 0.62f), kTrack);
    canvas.Draw(Box(0.18f, 0.70f, 0.82f, 0.84f), kPlatform);
    // The rails overlap the platform's ends by 0.02, so they have to follow it.
    canvas.Draw(Box(0.15f, 0.62f, 0.20f, 0.84f), kRail);
    canvas.Draw(Box(0.80f, 0.62f, 0.85f, 0.84f), kRail);
    // The feet at 0.76 and 0.80 lie within the platform's 0.70 to 0.84, so the soldiers must be
    // drawn after it to stand on it.
    DrawSoldier(canvas, 0.34f, 0.76f, 0.30f);
    DrawSoldier(canvas, 0.66f, 0.76f, 0.30f);
    DrawSoldier(canvas, 0.50f, 0.80f, 0.38f);
    if (!canvas.WritePng(argv[2])) {
        std::fprintf(stderr, "squad_icon_draw: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
