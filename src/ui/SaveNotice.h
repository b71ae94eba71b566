#pragma once
// The small notice that the player's progress could not be saved: shown when a save fails and
// hidden again by the next save that succeeds. It sits on its own canvas above the screens, so it
// shows whichever screen is up; it does not block touches (its parts are not raycast targets).
// The notice object is authored inside the component's hierarchy and observed.

#include "core/Events/GameEvents.h"
#include "platform/content/FieldReader.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace Core::UI {

class SaveNotice final : public Engine::Component {
public:
    template <class V>
    void Authored(V& v) {
        v("_notice", _notice, Engine::FieldRule::NotEmpty);
    }

    bool IsShown() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnProgressSaveHandler(const void* sender, const Events::ProgressSaveEvent& eventData);

    Engine::Ref<Engine::GameObject> _notice;
    bool _subscribed = false;
};

}  // namespace Core::UI
