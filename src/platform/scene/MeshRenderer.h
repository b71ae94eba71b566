#pragma once
// MeshRenderer: makes its scene object visible as a mesh (a shape the renderer knows by name,
// such as "Cube") drawn with a material. The renderer owns its material instance outright: a
// change of colour here affects this object alone. Hidden while disabled or inactive.
// Does not draw anything itself; the renderer system reads it.

#include <string>
#include <utility>

#include <glm/vec4.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Material.h"

namespace Engine {

class MeshRenderer final : public Component {
public:
    template <class V>
    void Authored(V& v) {
        v("_mesh", _mesh);
        v("_material", _material);
    }

    // Authored.
    const std::string& mesh() const { return _mesh; }
    void SetMesh(std::string name) { _mesh = std::move(name); }
    // Copies `material` into this renderer's own instance.
    void SetMaterial(const Material& material) { _material = material; }

    // This renderer's own instance.
    Material& material() { return _material; }
    const Material& material() const { return _material; }

    const glm::vec4& color() const { return _material.color(); }
    void SetColor(const glm::vec4& color) { _material.SetColor(color); }

private:
    std::string _mesh = "Cube";
    Material _material;
};

}  // namespace Engine
