#include "platform/render/UiPainting.h"

#include <array>

#include <glm/common.hpp>

#include "platform/render/CanvasPainter.h"
#include "platform/render/SceneDrawList.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Engine::Render {

namespace {

struct Alignment {
    HorizontalAlign horizontal;
    VerticalAlign vertical;
};

Alignment AlignmentOf(UI::TextAnchor anchor) {
    using A = UI::TextAnchor;
    switch (anchor) {
        case A::UpperLeft:
            return {HorizontalAlign::Left, VerticalAlign::Top};
        case A::UpperCenter:
            return {HorizontalAlign::Center, VerticalAlign::Top};
        case A::UpperRight:
            return {HorizontalAlign::Right, VerticalAlign::Top};
        case A::MiddleLeft:
            return {HorizontalAlign::Left, VerticalAlign::Middle};
        case A::MiddleCenter:
            return {HorizontalAlign::Center, VerticalAlign::Middle};
        case A::MiddleRight:
            return {HorizontalAlign::Right, VerticalAlign::Middle};
        case A::LowerLeft:
            return {HorizontalAlign::Left, VerticalAlign::Bottom};
        case A::LowerCenter:
            return {HorizontalAlign::Center, VerticalAlign::Bottom};
        case A::LowerRight:
            return {HorizontalAlign::Right, VerticalAlign::Bottom};
    }
    return {HorizontalAlign::Center, VerticalAlign::Middle};
}

CanvasFill FillOf(UI::FillMethod method) {
    switch (method) {
        case UI::FillMethod::Horizontal:
            return CanvasFill::Horizontal;
        case UI::FillMethod::Vertical:
            return CanvasFill::Vertical;
        case UI::FillMethod::Radial360:
            return CanvasFill::Radial360;
    }
    return CanvasFill::Horizontal;
}

// Where an element appears, in canvas pixels; false when it cannot be seen.
bool PlaceOnScreen(UI::RectTransform& rect, const UI::Canvas& canvas, const SceneView& view, glm::vec2 screen,
                   CanvasRect& out) {
    if (canvas.renderMode() == UI::RenderMode::ScreenSpaceOverlay) {
        const UI::Rect pixels = rect.ScreenRect();
        out = {pixels.min, pixels.size};
        return true;
    }
    if (!view.hasCamera) {
        return false;
    }
    glm::vec2 low{0.0f}, high{0.0f};
    const std::array<glm::vec3, 4> corners = rect.WorldCorners();
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const glm::vec4 clip = view.viewProjection * glm::vec4(corners[i], 1.0f);
        if (clip.w <= 1e-4f) {
            return false;
        }
        const glm::vec2 pixel = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * screen;
        low = i == 0 ? pixel : glm::min(low, pixel);
        high = i == 0 ? pixel : glm::max(high, pixel);
    }
    out = {low, high - low};
    return true;
}

}  // namespace

void PaintUiCanvas(UI::Canvas& canvas, const SceneView& view, ICanvasPainter& painter) {
    canvas.Layout();
    const glm::vec2 screen = painter.canvasSize();
    for (UI::Graphic* graphic : canvas.GraphicsInDrawOrder()) {
        UI::RectTransform* rect = graphic->rectTransform();
        CanvasRect place;
        if (rect == nullptr || !PlaceOnScreen(*rect, canvas, view, screen, place)) {
            continue;
        }
        if (const auto* image = dynamic_cast<const UI::Image*>(graphic)) {
            const bool filled = image->type() == UI::ImageType::Filled;
            painter.DrawImage(place, ImageStyle{image->color(), image->sprite(), FillOf(image->fillMethod()),
                                                filled ? image->fillAmount() : 1.0f});
        } else if (const auto* text = dynamic_cast<const UI::Text*>(graphic)) {
            // Canvas units to pixels as the element is drawn, its scales included.
            const float units = rect->rect().height();
            const float pixelsPerUnit = units > 0.0f ? place.size.y / units : canvas.scaleFactor();
            const Alignment alignment = AlignmentOf(text->alignment());
            painter.DrawText(
                place, text->text(),
                TextStyle{text->fontSize() * pixelsPerUnit, text->color(), alignment.horizontal, alignment.vertical});
        }
    }
}

}  // namespace Engine::Render
