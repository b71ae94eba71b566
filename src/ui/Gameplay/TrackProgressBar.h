#pragma once
// The gameplay screen's thin bar of the level's progress: its fill shows how far the runner has
// come from the start of the track to the arena, every frame.
//
// A component of the screen layout, given the level controller by the DI container when its
// screen is injected. Without one the bar stays empty. The controller outlives the screen; the
// fill image is observed.

#include "platform/content/FieldReader.h"
#include "platform/di/IInjectable.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"

namespace Core::Level {
class LevelController;
}

namespace Core::UI {

class TrackProgressBar final : public Engine::Component, public Engine::IInjectable {
public:
    template <class V>
    void Authored(V& v) {
        v("_fill", _fill, Engine::FieldRule::NotEmpty);
    }

    void Inject(Engine::DiContainer& container) override;
    void Constructor(const Level::LevelController& level) { _level = &level; }

    float Shown() const { return _fill ? _fill->fillAmount() : 0.0f; }

protected:
    void LateUpdate() override;

private:
    Engine::Ref<Engine::UI::Image> _fill;
    const Level::LevelController* _level = nullptr;
};

}  // namespace Core::UI
