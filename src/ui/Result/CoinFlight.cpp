#include "ui/Result/CoinFlight.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/anim/Ease.h"
#include "platform/scene/World.h"
#include "platform/ui/Image.h"

namespace Core::UI {

namespace {

// Where coin i starts: a small ring around the reward's coin, so they leave as a spray.
glm::vec3 Scatter(int i) {
    const float angle = 2.4f * static_cast<float>(i);  // about the golden angle: evenly spread
    const float radius = 24.0f + 6.0f * static_cast<float>(i % 3);
    return {std::cos(angle) * radius, std::sin(angle) * radius, 0.0f};
}

}  // namespace

int CoinFlight::CoinsInFlight() const {
    return static_cast<int>(std::count_if(_flying.begin(), _flying.end(), [](const auto& coin) { return coin; }));
}

void CoinFlight::OnEnable() {
    Clear();
    if (!_from || !_to) {
        return;
    }
    const glm::vec3 from = _from->transform().position();
    const glm::vec3 to = _to->transform().position();
    for (int i = 0; i < _coins; ++i) {
        Engine::GameObject& coin = world().CreateGameObject("FlyingCoin", &gameObject());
        auto& rect = coin.AddComponent<Engine::UI::RectTransform>();
        rect.SetSize(glm::vec2(kCoinSize));
        auto& image = coin.AddComponent<Engine::UI::Image>();
        image.SetSprite("Coin");
        image.SetColor({1.0f, 0.784f, 0.239f, 1.0f});
        image.SetRaycastTarget(false);
        coin.transform().SetPosition(from + Scatter(i));
        const Engine::Ref<Engine::GameObject> flying(&coin);
        const Engine::Ref<CoinFlight> self(this);
        Engine::Tween::Move(coin.transform(), to, _flightSeconds)
            .SetDelay(_staggerSeconds * static_cast<float>(i))
            .SetEase(Engine::Ease::Linear)
            .OnComplete([self, flying] {
                if (CoinFlight* flight = self.Get(); flight != nullptr && flying) {
                    flight->Land(*flying.Get());
                }
            });
        _flying.push_back(flying);
    }
}

void CoinFlight::OnDisable() {
    Clear();
}

void CoinFlight::Land(Engine::GameObject& coin) {
    world().Destroy(coin);
    if (Engine::UI::RectTransform* icon = _to.Get()) {
        _pop.Kill();
        icon->transform().SetLocalScale(glm::vec3(kLandPop));
        _pop = Engine::Tween::Scale(icon->transform(), 1.0f, kLandPopSeconds).SetEase(Engine::Ease::OutQuad);
    }
}

void CoinFlight::Clear() {
    for (const Engine::Ref<Engine::GameObject>& coin : _flying) {
        if (Engine::GameObject* object = coin.Get()) {
            world().Destroy(*object);
        }
    }
    _flying.clear();
    if (_pop.IsPlaying()) {
        _pop.Kill();
        if (Engine::UI::RectTransform* icon = _to.Get()) {
            icon->transform().SetLocalScale(glm::vec3(1.0f));
        }
    }
}

}  // namespace Core::UI
