#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <vector>

#include <glm/common.hpp>

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"

namespace Engine::UI {

void RectTransform::SetAnchorMin(const glm::vec2& anchor) {
    TakeOverTransformMove();
    _anchorMin = anchor;
    Changed();
    Apply();
}

void RectTransform::SetAnchorMax(const glm::vec2& anchor) {
    TakeOverTransformMove();
    _anchorMax = anchor;
    Changed();
    Apply();
}

void RectTransform::SetPivot(const glm::vec2& pivot) {
    TakeOverTransformMove();
    _pivot = pivot;
    Changed();
    Apply();
}

glm::vec2 RectTransform::anchoredPosition() const {
    return CurrentAnchoredPosition();
}

void RectTransform::SetAnchoredPosition(const glm::vec2& position) {
    _anchoredPosition = position;
    _applied = false;  // the new position wins over any move made through the Transform
    Changed();
    Apply();
}

void RectTransform::SetSizeDelta(const glm::vec2& sizeDelta) {
    TakeOverTransformMove();
    _sizeDelta = sizeDelta;
    Changed();
    Apply();
}

glm::vec2 RectTransform::size() const {
    if (IsCanvasRoot()) {
        return canvas()->size();
    }
    const RectTransform* parent = ParentRect();
    const glm::vec2 parentSize = parent != nullptr ? parent->size() : glm::vec2(0.0f);
    return parentSize * (_anchorMax - _anchorMin) + _sizeDelta;
}

void RectTransform::SetSize(const glm::vec2& size) {
    SetSizeDelta(_sizeDelta + (size - this->size()));
}

Rect RectTransform::rect() const {
    const glm::vec2 s = size();
    return Rect{-_pivot * s, s};
}

std::array<glm::vec3, 4> RectTransform::WorldCorners() {
    RefreshChain();
    const Rect r = rect();
    const Transform& t = transform();
    return {t.TransformPoint({r.min.x, r.min.y, 0.0f}), t.TransformPoint({r.min.x, r.max().y, 0.0f}),
            t.TransformPoint({r.max().x, r.max().y, 0.0f}), t.TransformPoint({r.max().x, r.min.y, 0.0f})};
}

Rect RectTransform::ScreenRect() {
    const std::array<glm::vec3, 4> corners = WorldCorners();
    const Canvas* owner = canvas();
    const RectTransform* rootRect = owner != nullptr ? owner->rectTransform() : nullptr;
    // Canvas-root space: the canvas rectangle's lower-left corner is its rect().min.
    glm::vec2 origin{0.0f};
    float scale = 1.0f;
    const Transform* root = nullptr;
    if (rootRect != nullptr) {
        root = &rootRect->transform();
        origin = rootRect->rect().min;
        scale = owner->scaleFactor();
    } else {
        const GameObject* top = &gameObject();
        while (top->parent() != nullptr) {
            top = top->parent();
        }
        root = &top->transform();
    }
    glm::vec2 low{0.0f};
    glm::vec2 high{0.0f};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const glm::vec3 local = root->InverseTransformPoint(corners[i]);
        const glm::vec2 pixel = (glm::vec2(local) - origin) * scale;
        low = i == 0 ? pixel : glm::min(low, pixel);
        high = i == 0 ? pixel : glm::max(high, pixel);
    }
    return Rect{low, high - low};
}

const RectTransform::Links& RectTransform::links() const {
    const World* world = gameObject().world();
    if (world == nullptr || _links.version != world->hierarchyVersion()) {
        const GameObject* parent = gameObject().parent();
        _links.parent = parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
        _links.canvas = GetComponentInParent<Canvas>();
        _links.isCanvasRoot = GetComponent<Canvas>() != nullptr;
        _links.version = world != nullptr ? world->hierarchyVersion() : 0;
    }
    return _links;
}

Canvas* RectTransform::canvas() const {
    return links().canvas;
}

bool RectTransform::IsCanvasRoot() const {
    return links().isCanvasRoot;
}

void RectTransform::Refresh() {
    transform().WatchForLayout();
    TakeOverTransformMove();
    Apply();
}

bool RectTransform::UnchangedSinceLaidOut() const {
    return _laidOut.done && _laidOut.subtree == gameObject().subtreeVersion();
}

bool RectTransform::RectAsLaidOut() const {
    return _laidOut.done && _laidOut.rect == rect();
}

void RectTransform::NoteLaidOut() {
    _laidOut = LaidOut{true, gameObject().subtreeVersion(), rect()};
}

void RectTransform::Changed() {
    if (worldIfAny() != nullptr) {
        gameObject().SubtreeChanged();
    }
}

RectTransform* RectTransform::ParentRect() const {
    return links().parent;
}

glm::vec2 RectTransform::AnchorReference() const {
    const RectTransform* parent = ParentRect();
    if (parent == nullptr) {
        return glm::vec2(0.0f);
    }
    const Rect parentRect = parent->rect();
    return parentRect.min + parentRect.size * (_anchorMin + (_anchorMax - _anchorMin) * _pivot);
}

glm::vec2 RectTransform::CurrentAnchoredPosition() const {
    if (!_applied) {
        return _anchoredPosition;
    }
    const glm::vec2 local(transform().localPosition());
    return local != _appliedLocal ? local - _appliedReference : _anchoredPosition;
}

void RectTransform::TakeOverTransformMove() {
    _anchoredPosition = CurrentAnchoredPosition();
}

void RectTransform::Apply() {
    if (IsCanvasRoot()) {
        return;  // the canvas rectangle sits on the canvas object wherever that is
    }
    const glm::vec2 reference = AnchorReference();
    const glm::vec2 target = reference + _anchoredPosition;
    const glm::vec3 local = transform().localPosition();
    if (!_applied || glm::vec2(local) != target) {
        transform().SetLocalPosition({target.x, target.y, local.z});
    }
    _applied = true;
    _appliedLocal = target;
    _appliedReference = reference;
}

void RectTransform::RefreshChain() {
    std::vector<RectTransform*> chain;
    for (RectTransform* r = this; r != nullptr; r = r->ParentRect()) {
        chain.push_back(r);
        if (r->IsCanvasRoot()) {
            break;
        }
    }
    std::for_each(chain.rbegin(), chain.rend(), [](RectTransform* r) { r->Refresh(); });
}

}  // namespace Engine::UI
