#pragma once
// Paints the user-interface toolkit's canvases (platform/ui) through an ICanvasPainter: each
// visible Image and Text at its laid-out rectangle, in the canvas's draw order. A screen-space
// canvas paints in screen pixels; a world-space one (a health bar over a soldier) is projected
// through the frame's camera and painted flat where its rectangle appears on the screen, and
// skipped while any of it is behind the camera.
// Does not hit-test or decide the order between canvases: Renderer does.

namespace Engine {
class World;
namespace UI {
class Canvas;
}
}  // namespace Engine

namespace Engine::Render {

class ICanvasPainter;
struct SceneView;

// Lays the canvas out (as the UI event system does each frame) and paints it.
void PaintUiCanvas(UI::Canvas& canvas, const SceneView& view, ICanvasPainter& painter);

}  // namespace Engine::Render
