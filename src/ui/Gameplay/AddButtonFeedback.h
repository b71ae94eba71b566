#pragma once
// How the add-soldier button answers: greyed while the next soldier can be neither had for free
// nor paid for, and shaken when the arena refuses a tap on it (too few coins, or no empty cell),
// so a tap that buys nothing is still seen.
//
// A component beside the button, given the player by the DI container when its screen is
// injected; without one it never greys (it still shakes). The player outlives the screen; the
// button's image and rectangle are observed.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "core/Events/GameEvents.h"
#include "platform/anim/Tween.h"
#include "platform/content/FieldReader.h"
#include "platform/di/IInjectable.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Core::PlayerModule {
class IPlayer;
}

namespace Core::UI {

class AddButtonFeedback final : public Engine::Component, public Engine::IInjectable {
public:
    static constexpr float kShakeSeconds = 0.35f;
    static constexpr float kShakeDistance = 22.0f;  // canvas units, each way
    static constexpr int kShakeSwings = 3;

    template <class V>
    void Authored(V& v) {
        v("_image", _image, Engine::FieldRule::NotEmpty);
        v("_unaffordableColor", _unaffordableColor);
    }

    void Inject(Engine::DiContainer& container) override;
    void Constructor(const PlayerModule::IPlayer& player) { _player = &player; }

    bool IsGreyed() const { return _greyed; }
    bool IsShaking() const { return _shake.IsPlaying(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    bool CanHaveASoldier() const;
    void OnPurchase(const void* sender, const Events::SoldierPurchaseEvent& eventData);
    void Shake();
    void StopShake();

    Engine::Ref<Engine::UI::Image> _image;
    glm::vec4 _unaffordableColor{0.55f, 0.57f, 0.62f, 1.0f};

    const PlayerModule::IPlayer* _player = nullptr;
    bool _greyed = false;
    bool _colorTaken = false;
    glm::vec4 _color{1.0f};
    Engine::Tween _shake;
    glm::vec2 _restPosition{0.0f};
};

}  // namespace Core::UI
