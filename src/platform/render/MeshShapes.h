#pragma once
// The shapes a MeshRenderer can name, and the meshes behind them. Names are matched without
// regard to letter case:
//
//   "Cube" (or "Box")  1 x 1 x 1, centred              "Plane"    10 x 10 on the xz plane, facing +y
//   "Sphere"           diameter 1, centred             "Quad"     1 x 1 on the xy plane, facing -z
//   "Cylinder"         diameter 1, 2 tall along y      "Cone"     base diameter 1 at y = -0.5, apex y = 0.5
//   "Capsule"          diameter 1, 2 tall along y
//   "SoldierSword"     an infantry figure, 1.8 tall, feet at the origin, facing +z, sword in hand
//   "SoldierBow"       the same figure with a bow
//
// The soldier figures are made of primitive parts posed from the object's Animator
// (FigureRig.h); the material colour is their uniform colour. A name outside this list draws a
// cube, with one warning in the log.

#include <optional>
#include <string_view>

#include "platform/render/MeshData.h"

namespace Engine::Render {

enum class Primitive { Cube, Sphere, Cylinder, Capsule, Plane, Quad, Cone };
inline constexpr int kPrimitiveCount = 7;

enum class FigureKind { Swordsman, Archer };

struct MeshShape {
    bool isFigure = false;
    Primitive primitive = Primitive::Cube;      // when not a figure
    FigureKind figure = FigureKind::Swordsman;  // when a figure
};

std::optional<MeshShape> FindMeshShape(std::string_view name);

// Full detail for what is seen up close; Low, with fewer faces around round shapes, where the
// eye cannot tell: the figures' small parts in a crowd and the ground shadows.
enum class MeshDetail { Full, Low };
inline constexpr int kMeshDetailCount = 2;

MeshData BuildPrimitive(Primitive primitive, MeshDetail detail = MeshDetail::Full);

}  // namespace Engine::Render
