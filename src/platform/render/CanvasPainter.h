#pragma once
// The 2D drawing the user interface is made of, in canvas pixels: x right and y up from the
// bottom-left corner of the screen, the pointer's space. Images are coloured shapes (a plain
// rectangle or a named sprite, below), optionally partly filled; text uses the baked font.
// Calls paint in order over the 3D scene, later ones on top. The renderer hands a painter to
// whatever draws the canvas each frame; the calls are valid only during that frame.
// Does not clip, wrap text, load picture files or keep anything between frames.
//
// Sprites (names in any letter case; an empty or unknown name draws the plain rectangle), all in
// the image colour:
//   "RoundedRect"    rectangle with corners rounded by a fifth of its shorter side, 28 px at most
//   "Circle"         ellipse filling the rectangle       "Coin"         a coin with a darker rim
//   "Gem"            a diamond                             "Triangle"     pointing up
//   "Arrow", "ArrowDown", "ArrowLeft", "ArrowRight"       thick arrows (Arrow points up)
//   "ArrowBothWays"  a left-right arrow, for a drag hint
//   "Hand"           a pointing hand, index finger up, with a dark outline
//   "Gear", "Close"  round buttons with a white cog or cross
//   "SoldierPlus"    a soldier's bust with a plus, for adding a soldier
//   "ToggleTrack"    a pill with the knob on the left (off); "ToggleOn" the same, knob right

#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace Engine::Render {

struct CanvasRect {
    glm::vec2 min{0.0f};  // bottom-left corner
    glm::vec2 size{0.0f};
};

enum class CanvasFill { Horizontal, Vertical, Radial360 };
enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct ImageStyle {
    glm::vec4 colour{1.0f};  // linear RGBA, 0..1
    std::string_view sprite;
    // The share drawn: from the left (Horizontal), from the bottom (Vertical) or clockwise from
    // the top (Radial360). 1 draws it whole; 0 draws nothing.
    CanvasFill fill = CanvasFill::Horizontal;
    float fillAmount = 1.0f;
};

struct TextStyle {
    float size = 32.0f;  // em height in pixels
    glm::vec4 colour{1.0f};
    HorizontalAlign horizontal = HorizontalAlign::Center;
    VerticalAlign vertical = VerticalAlign::Middle;
};

class ICanvasPainter {
public:
    virtual ~ICanvasPainter() = default;

    // The canvas (the screen) in pixels.
    virtual glm::vec2 canvasSize() const = 0;
    virtual void DrawImage(const CanvasRect& rect, const ImageStyle& style) = 0;
    // Lines of UTF-8 text ("\n" breaks) placed inside `rect` by the alignment; text larger than
    // the rectangle overflows it.
    virtual void DrawText(const CanvasRect& rect, std::string_view utf8, const TextStyle& style) = 0;
    // Width of the widest line and height of the lines, in pixels.
    virtual glm::vec2 MeasureText(std::string_view utf8, float size) const = 0;
};

// A component that paints on the canvas: the renderer calls DrawCanvas every frame while the
// component is enabled and its object active, by `canvasOrder` (lower first; the UI toolkit's
// screen canvases take their place by their sorting order), then waking order.
class ICanvasDrawable {
public:
    virtual ~ICanvasDrawable() = default;
    virtual void DrawCanvas(ICanvasPainter& painter) = 0;
    virtual int canvasOrder() const { return 0; }
};

}  // namespace Engine::Render
