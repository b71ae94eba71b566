#pragma once
// The number over the runner's platform: how many soldiers ride on it, following the platform on
// screen through the runner phase. It pops when the count changes, green as the squad grows and
// red as it shrinks. Hidden before the first level and from the moment the squad reaches the
// arena.
//
// A component of the gameplay screen layout, on an element anchored at the canvas centre (the
// placement measures from it). It is given the level controller by the DI container when its
// screen is injected; without one it stays hidden. The controller outlives the screen; the label
// and the canvas rectangle are observed.

#include <cstddef>
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/anim/Tween.h"
#include "platform/content/FieldReader.h"
#include "platform/di/IInjectable.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Core::Level {
class LevelController;
}

namespace Core::UI {

class SquadCounter final : public Engine::Component, public Engine::IInjectable {
public:
    // Over the platform's centre, above the soldiers' heads (world units).
    static constexpr glm::vec3 kAbovePlatform{0.0f, 1.7f, 0.0f};
    static constexpr float kPopScale = 1.4f;
    static constexpr float kPopSeconds = 0.3f;

    template <class V>
    void Authored(V& v) {
        v("_body", _body, Engine::FieldRule::NotEmpty);
        v("_label", _label, Engine::FieldRule::NotEmpty);
        v("_canvasRect", _canvasRect, Engine::FieldRule::NotEmpty);
        v("_growColor", _growColor);
        v("_shrinkColor", _shrinkColor);
    }

    void Inject(Engine::DiContainer& container) override;
    void Constructor(const Level::LevelController& level) { _level = &level; }

    bool IsShown() const;
    // The count shown ("" before one was).
    std::string Text() const { return _label ? _label->text() : std::string(); }

protected:
    void LateUpdate() override;

private:
    void Pop(bool grew);

    Engine::Ref<Engine::GameObject> _body;  // the visible part: shown, hidden and popped
    Engine::Ref<Engine::UI::Text> _label;   // the count, inside the body
    Engine::Ref<Engine::UI::RectTransform> _canvasRect;
    glm::vec4 _growColor{0.45f, 0.95f, 0.45f, 1.0f};
    glm::vec4 _shrinkColor{1.0f, 0.35f, 0.35f, 1.0f};

    const Level::LevelController* _level = nullptr;
    const void* _shownRunner = nullptr;  // the runner whose count is shown, to pop on changes only
    std::size_t _shownCount = 0;
    glm::vec4 _restColor{1.0f};
    bool _restColorTaken = false;
    Engine::Tween _pop;
};

}  // namespace Core::UI
