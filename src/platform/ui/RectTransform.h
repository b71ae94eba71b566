#pragma once
// RectTransform: the rectangle of a user-interface element, laid out inside its parent's
// rectangle. Anchors are fractions of the parent's rectangle (min = max pins a point, min < max
// stretches); the pivot is the fraction of this rectangle that sits at the anchor reference point
// plus `anchoredPosition`; the size is the anchors' span of the parent's size plus `sizeDelta`.
// All lengths are canvas units (Canvas.h). The element's object must be a child of an object
// with a RectTransform, or carry the Canvas itself (the canvas root: its size is the canvas's).
//
// The object's Transform holds the element's placement: the layout writes the local position
// (x, y) from the anchors and the anchored position, and a move made through the Transform (a
// move tween, SetPosition) is taken over into the anchored position the next time the element is
// laid out or read. Scale on the Transforms of the element and its ancestors scales the drawn and
// hit rectangle around the pivot. Rotation is not supported: the screen rectangle of a turned
// element is the bounding box of its corners.
// Does not lay out children automatically (no layout groups) or clip.

#include <array>
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/scene/Component.h"
#include "platform/ui/Rect.h"

namespace Engine::UI {

class Canvas;

class RectTransform final : public Component {
public:
    template <class V>
    void Authored(V& v) {
        v("_anchorMin", _anchorMin);
        v("_anchorMax", _anchorMax);
        v("_pivot", _pivot);
        v("_anchoredPosition", _anchoredPosition);
        v("_sizeDelta", _sizeDelta);
    }

    glm::vec2 anchorMin() const { return _anchorMin; }
    void SetAnchorMin(const glm::vec2& anchor);
    glm::vec2 anchorMax() const { return _anchorMax; }
    void SetAnchorMax(const glm::vec2& anchor);
    glm::vec2 pivot() const { return _pivot; }
    void SetPivot(const glm::vec2& pivot);
    // The pivot's offset from the anchor reference point, including any move made through the
    // Transform since the last layout.
    glm::vec2 anchoredPosition() const;
    void SetAnchoredPosition(const glm::vec2& position);
    glm::vec2 sizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(const glm::vec2& sizeDelta);

    // Width and height in canvas units.
    glm::vec2 size() const;
    // Sets sizeDelta so that the size becomes `size` with the current anchors and parent.
    void SetSize(const glm::vec2& size);
    // This rectangle in its own local space: the pivot is at the origin.
    Rect rect() const;

    // The four corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec3, 4> WorldCorners();
    // The rectangle in screen pixels from the bottom-left corner (the pointer's space), for an
    // element of a screen-space canvas; the bounding box of the corners when scaled or turned.
    // An element outside any canvas answers its canvas-unit rectangle in its root's space.
    Rect ScreenRect();

    // The nearest canvas of this object or its ancestors, or nullptr.
    Canvas* canvas() const;
    bool IsCanvasRoot() const;

    // Takes over a move made through the Transform, then writes the local position from the
    // anchors and the anchored position. Canvas::Layout does this for a whole canvas when
    // anything it reads changed. From the first refresh on, moves of the element's Transform
    // and changes to its rectangle move its object's subtree version on (GameObject::subtreeVersion).
    void Refresh();
    // Whether nothing changed at or below this element since its canvas last noted laying it
    // out (NoteLaidOut), and whether its rectangle is still the one noted then: the canvas
    // skips an element of the first kind and refreshes every element below one whose rectangle
    // changed, since their places derive from it.
    bool UnchangedSinceLaidOut() const;
    bool RectAsLaidOut() const;
    void NoteLaidOut();

private:
    RectTransform* ParentRect() const;
    glm::vec2 AnchorReference() const;
    // The anchored position as the Transform now says, without writing anything.
    glm::vec2 CurrentAnchoredPosition() const;
    void TakeOverTransformMove();
    void Apply();
    // A field of the rectangle changed: layouts that read it are stale.
    void Changed();
    // Refreshes every ancestor element from the canvas down, then this one.
    void RefreshChain();

    glm::vec2 _anchorMin{0.5f, 0.5f};
    glm::vec2 _anchorMax{0.5f, 0.5f};
    glm::vec2 _pivot{0.5f, 0.5f};
    glm::vec2 _anchoredPosition{0.0f};
    glm::vec2 _sizeDelta{100.0f, 100.0f};

    // The parent's element, the nearest canvas and whether this object carries it, as found at
    // a hierarchy version of the world (World::hierarchyVersion); found again after a change.
    struct Links {
        std::uint64_t version = 0;
        RectTransform* parent = nullptr;
        Canvas* canvas = nullptr;
        bool isCanvasRoot = false;
    };
    const Links& links() const;
    mutable Links _links;

    // What the canvas's last layout of this element saw.
    struct LaidOut {
        bool done = false;
        std::uint64_t subtree = 0;
        Rect rect;
    };
    LaidOut _laidOut;

    // What the last layout wrote, to tell a move made through the Transform from our own.
    bool _applied = false;
    glm::vec2 _appliedLocal{0.0f};
    glm::vec2 _appliedReference{0.0f};
};

}  // namespace Engine::UI
