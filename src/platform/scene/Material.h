#pragma once
// Material: how a mesh is drawn, as a plain value: a name and an RGBA colour (0..1). Each mesh
// renderer holds its own copy, so colouring one object never colours another that started from
// the same material. Does not hold textures or shaders; the renderer picks those by name.

#include <string>
#include <utility>

#include <glm/vec4.hpp>

namespace Engine {

class Material {
public:
    template <class V>
    void Authored(V& v) {
        v("_name", _name);
        v("_color", _color);
    }

    Material() = default;
    explicit Material(std::string name, const glm::vec4& color = glm::vec4(1.0f))
        : _name(std::move(name)), _color(color) {}

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const glm::vec4& color() const { return _color; }
    void SetColor(const glm::vec4& color) { _color = color; }

private:
    std::string _name = "Default";
    glm::vec4 _color{1.0f};
};

}  // namespace Engine
