#pragma once
// Where the fixed arena view looks: the camera rig at its arena placement with the camera pulled
// back under it, as the camera rig flies there at the battle trigger. Level templates must put
// their arena inside this view at its authored field of view; the content rules ask it where a
// point lands on a portrait screen of the default size. On the screen the camera widens its field
// of view (FramedFieldOfView) until the whole arena, both sides' cells, the soldiers on them and
// what a leader carries over its head, is inside FrameMargins: clear of the gameplay screen's
// bars at the top and its buttons at the bottom.

#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/scene/CameraFraming.h"

namespace Core::Gameplay {
class BattleArenaController;
}

namespace Core::Level {

struct ArenaView {
    static constexpr float FieldOfView = 60.0f;
    static constexpr float Aspect = 540.0f / 960.0f;
    // Share of the view kept clear at each edge, so that a framed cell is whole on screen.
    static constexpr float Margin = 0.05f;
    // The gameplay screen over the arena, in its canvas units (its canvas keeps a width of
    // HudCanvasWidth, so a taller screen is more units high): the top bar and the strength bar
    // reach HudTop down from the top edge, the buttons HudBottom up from the bottom edge (a test
    // holds these to the shipped layout).
    static constexpr float HudCanvasWidth = 1080.0f;
    static constexpr float HudTop = 360.0f;
    static constexpr float HudBottom = 360.0f;
    // Kept between a framed point and the bars or buttons, canvas units.
    static constexpr float HudClearance = 16.0f;
    // Share of the screen kept clear at the sides for a finger at the edge (and the phones' edge
    // swipes), and at least at the bottom, for a finger dragging from the front cells.
    static constexpr float FrameSides = 0.05f;
    static constexpr float FrameBottomAtLeast = 0.2f;
    // Share of a screen of `aspect` (width over height) kept clear around the framed arena.
    static Engine::ViewMargins FrameMargins(float aspect);
    // Half a cell's tile, and the height of a standing soldier with its health bar.
    static constexpr float CellHalfSize = 0.4f;
    static constexpr float SoldierTop = 1.2f;

    // x and y from 0 to 1 across the view from the bottom-left, z the depth in front of the camera.
    static glm::vec3 ViewportPoint(const glm::vec3& world, float fieldOfView = FieldOfView, float aspect = Aspect);
    static bool Frames(const glm::vec3& world);

    // Every cell's tile corners and the top of a soldier standing on it, both sides, and the
    // corners of the health bar and the name over a leader standing in a cell. Read when the
    // soldiers stand in their cells.
    static std::vector<glm::vec3> FramePoints(const Gameplay::BattleArenaController& arena);
    // The smallest field of view, never below the authored one, that frames `points` inside
    // FrameMargins on a screen of `aspect`.
    static float FramedFieldOfView(std::span<const glm::vec3> points, float aspect);
};

}  // namespace Core::Level
