#include "ui/Gameplay/AddButtonFeedback.h"

#include <cmath>
#include <numbers>

#include "core/Events/EventAggregator.h"
#include "platform/anim/Ease.h"
#include "platform/di/DiContainer.h"
#include "player/ILevelProgression.h"
#include "player/IPlayer.h"
#include "player/IWallet.h"

namespace Core::UI {

void AddButtonFeedback::Inject(Engine::DiContainer& container) {
    if (container.IsBound<PlayerModule::IPlayer>()) {
        Constructor(container.Resolve<PlayerModule::IPlayer>());
    }
}

void AddButtonFeedback::OnEnable() {
    Events::EventAggregator::Subscribe<Events::SoldierPurchaseEvent>(this, &AddButtonFeedback::OnPurchase);
}

void AddButtonFeedback::OnDisable() {
    Events::EventAggregator::Unsubscribe<Events::SoldierPurchaseEvent>(this, &AddButtonFeedback::OnPurchase);
    StopShake();
}

bool AddButtonFeedback::CanHaveASoldier() const {
    if (_player == nullptr) {
        return true;
    }
    // What the arena checks before it takes a coin.
    PlayerModule::ILevelProgression& progression = _player->LevelProgression();
    return progression.CurrentCountFreeSoldier().Value() > 0 ||
           _player->Wallet().GetMoneyProperty(PlayerModule::MoneyType::Coins).Value() >=
               progression.CurentAmmontNewSolder().Value();
}

void AddButtonFeedback::LateUpdate() {
    Engine::UI::Image* image = _image.Get();
    if (image == nullptr) {
        return;
    }
    if (!_colorTaken) {
        _colorTaken = true;
        _color = image->color();
    }
    _greyed = !CanHaveASoldier();
    image->SetColor(_greyed ? _unaffordableColor : _color);
}

void AddButtonFeedback::OnPurchase(const void* /*sender*/, const Events::SoldierPurchaseEvent& eventData) {
    if (!eventData.Added) {
        Shake();
    }
}

void AddButtonFeedback::Shake() {
    auto* rect = GetComponent<Engine::UI::RectTransform>();
    if (rect == nullptr) {
        return;
    }
    StopShake();
    _restPosition = rect->anchoredPosition();
    const Engine::Ref<Engine::UI::RectTransform> shaken(rect);
    const glm::vec2 rest = _restPosition;
    // A side-to-side swing that dies away and ends where it began.
    _shake = Engine::Tween::To(
                 *rect, [] { return 0.0f; },
                 [shaken, rest](float t) {
                     if (Engine::UI::RectTransform* r = shaken.Get()) {
                         const float swing = std::sin(t * std::numbers::pi_v<float> * 2.0f * kShakeSwings);
                         r->SetAnchoredPosition(rest + glm::vec2(swing * (1.0f - t) * kShakeDistance, 0.0f));
                     }
                 },
                 1.0f, kShakeSeconds)
                 .SetEase(Engine::Ease::Linear);
}

void AddButtonFeedback::StopShake() {
    if (_shake.IsPlaying()) {
        _shake.Kill();
        if (auto* rect = GetComponent<Engine::UI::RectTransform>()) {
            rect->SetAnchoredPosition(_restPosition);
        }
    }
}

}  // namespace Core::UI
