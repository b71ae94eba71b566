#pragma once
// Text: a label, one line or several ("\n"), in the game's font (Latin, digits and the CJK
// glyphs of the labels), drawn inside its rectangle at `alignment`. The font size is in canvas
// units, like every length of the canvas (pixels = fontSize * the canvas's scaleFactor * scale).
// Does not wrap, fit or measure: the renderer lays the glyphs out.

#include <string>
#include <string_view>
#include <utility>

#include "platform/ui/Graphic.h"

namespace Engine::UI {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

constexpr std::string_view EnumName(TextAnchor anchor) {
    switch (anchor) {
        case TextAnchor::UpperLeft:
            return "UpperLeft";
        case TextAnchor::UpperCenter:
            return "UpperCenter";
        case TextAnchor::UpperRight:
            return "UpperRight";
        case TextAnchor::MiddleLeft:
            return "MiddleLeft";
        case TextAnchor::MiddleCenter:
            return "MiddleCenter";
        case TextAnchor::MiddleRight:
            return "MiddleRight";
        case TextAnchor::LowerLeft:
            return "LowerLeft";
        case TextAnchor::LowerCenter:
            return "LowerCenter";
        case TextAnchor::LowerRight:
            return "LowerRight";
    }
    return "Unknown";
}

class Text final : public Graphic {
public:
    static constexpr float kDefaultFontSize = 48.0f;

    template <class V>
    void Authored(V& v) {
        Graphic::Authored(v);
        v("_text", _text);
        v("_fontSize", _fontSize);
        v("_alignment", _alignment);
    }

    // UTF-8.
    const std::string& text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    float fontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }
    TextAnchor alignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment) { _alignment = alignment; }

private:
    std::string _text;
    float _fontSize = kDefaultFontSize;
    TextAnchor _alignment = TextAnchor::MiddleCenter;
};

}  // namespace Engine::UI
