#pragma once
// Canvas: the root of a user-interface tree (a screen, a window). A screen-space canvas covers
// the whole screen and is laid out in canvas units against a portrait reference resolution,
// scaled to the real screen: one canvas unit is `scaleFactor()` pixels, where the scale follows
// the screen's width against the reference width, its height against the reference height, or
// a mix of the two (`_matchWidthOrHeight` 0 = width, 1 = height, blended in log space). The
// canvas object carries the RectTransform of the canvas rectangle, centred on the object.
//
// Draw order: canvases by `_sortingOrder`, then in the order they woke; inside a canvas, parents
// before children and earlier siblings before later ones (later ones on top). A world-space
// canvas (a health bar over a soldier) is drawn where its object stands, one canvas unit per
// world unit times its Transform scale; it takes no pointer events.
// Does not batch, clip or sort by depth; the renderer draws what GraphicsInDrawOrder lists.

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/scene/Component.h"

namespace Engine {
class World;
}

namespace Engine::UI {

class Graphic;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

constexpr std::string_view EnumName(RenderMode mode) {
    switch (mode) {
        case RenderMode::ScreenSpaceOverlay:
            return "ScreenSpaceOverlay";
        case RenderMode::WorldSpace:
            return "WorldSpace";
    }
    return "Unknown";
}

class Canvas final : public Component {
public:
    static constexpr glm::vec2 kDefaultReferenceResolution{1080.0f, 1920.0f};

    template <class V>
    void Authored(V& v) {
        v("_renderMode", _renderMode);
        v("_referenceResolution", _referenceResolution);
        v("_matchWidthOrHeight", _matchWidthOrHeight);
        v("_sortingOrder", _sortingOrder);
    }

    RenderMode renderMode() const { return _renderMode; }
    void SetRenderMode(RenderMode mode) {
        _renderMode = mode;
        Changed();
    }
    glm::vec2 referenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(const glm::vec2& resolution) {
        _referenceResolution = resolution;
        Changed();
    }
    float matchWidthOrHeight() const { return _matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match) {
        _matchWidthOrHeight = match;
        Changed();
    }
    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    // The screen in pixels (the world's InputState; the reference resolution when there is none).
    glm::vec2 screenSize() const;
    // Pixels per canvas unit; 1 for a world-space canvas.
    float scaleFactor() const;
    // The canvas rectangle in canvas units: the screen over the scale factor (world space: the
    // reference resolution).
    glm::vec2 size() const;

    RectTransform* rectTransform() const;

    // Lays out the elements of the canvas, inactive ones included, parents first: nothing when
    // nothing it reads changed since the last time (its object's subtree version, the screen and
    // its size are as they were then), so a change elsewhere in the world leaves it alone; else
    // the elements at or above a change, and all below an element whose rectangle changed (every
    // element when the screen or the canvas's size changed).
    void Layout();
    // How many times Layout did lay the canvas out, for what a frame costs.
    std::uint64_t layouts() const { return _layouts; }
    // The visible graphics (enabled, their objects active) in draw order; nested canvases are
    // left to themselves.
    std::vector<Graphic*> GraphicsInDrawOrder() const;

    // Enabled canvases of active objects in `world`, back to front.
    static std::vector<Canvas*> InDrawOrder(const World& world);

protected:
    // Elements of a screen shown for the first time have never been laid out.
    void OnEnable() override { Layout(); }

private:
    // The canvas's size changed: its layout is stale.
    void Changed();

    // What the last layout read.
    struct LaidOut {
        bool done = false;
        std::uint64_t subtree = 0;
        glm::vec2 screen{0.0f};
        glm::vec2 size{0.0f};
    };
    LaidOut _laidOut;
    std::uint64_t _layouts = 0;

    RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
    glm::vec2 _referenceResolution = kDefaultReferenceResolution;
    float _matchWidthOrHeight = 0.0f;
    int _sortingOrder = 0;
};

}  // namespace Engine::UI
