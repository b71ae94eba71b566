#pragma once
// Image: a coloured rectangle, optionally showing a named sprite, optionally only partly filled
// (a health bar, a progress ring). The sprite is a name the renderer knows ("Hand", "Coin",
// "RoundedRect", ...; see content/ui/README.md); an empty name or one it does not know draws
// the plain rectangle. Fill applies to Filled images only: `fillAmount` of the rectangle is
// drawn, from the left (Horizontal), from the bottom (Vertical) or clockwise from the top
// (Radial360).

#include <string>
#include <string_view>
#include <utility>

#include "platform/ui/Graphic.h"

namespace Engine::UI {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

constexpr std::string_view EnumName(ImageType type) {
    switch (type) {
        case ImageType::Simple:
            return "Simple";
        case ImageType::Filled:
            return "Filled";
    }
    return "Unknown";
}

constexpr std::string_view EnumName(FillMethod method) {
    switch (method) {
        case FillMethod::Horizontal:
            return "Horizontal";
        case FillMethod::Vertical:
            return "Vertical";
        case FillMethod::Radial360:
            return "Radial360";
    }
    return "Unknown";
}

class Image final : public Graphic {
public:
    template <class V>
    void Authored(V& v) {
        Graphic::Authored(v);
        v("_sprite", _sprite);
        v("_type", _type);
        v("_fillMethod", _fillMethod);
        v("_fillAmount", _fillAmount);
    }

    const std::string& sprite() const { return _sprite; }
    void SetSprite(std::string sprite) { _sprite = std::move(sprite); }
    ImageType type() const { return _type; }
    void SetType(ImageType type) { _type = type; }
    FillMethod fillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    float fillAmount() const { return _fillAmount; }
    // Clamped to [0, 1]; a value that is not a number reads as 0.
    void SetFillAmount(float amount);

private:
    std::string _sprite;
    ImageType _type = ImageType::Simple;
    FillMethod _fillMethod = FillMethod::Horizontal;
    float _fillAmount = 1.0f;
};

}  // namespace Engine::UI
