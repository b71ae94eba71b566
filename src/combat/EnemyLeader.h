#pragma once
// The enemy leader of a boss arena: an enemy fighter whose health bar is shown from the moment it
// stands in its cell, not only once the fight starts, and whose name hangs over it. Everything
// that makes it a leader (its size, hit points, damage, name) is authored on its template; this
// component only shows the bar early and keeps the name over the arena. An arena fills at most
// one cell with a leader.
// Observes the health panel and the name label inside its own soldier.

#include "combat/CanvasInfoPanel.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Text.h"

namespace Core::Gameplay {

class EnemyLeader final : public Engine::Component {
public:
    template <class V>
    void Authored(V& v) {
        v("_healthPanel", _healthPanel);
        v("_nameLabel", _nameLabel);
    }

    CanvasInfoPanel* HealthPanel() const { return _healthPanel.Get(); }
    Engine::UI::Text* NameLabel() const { return _nameLabel.Get(); }
    // Moves the name's box sideways, as little as it takes, to lie between the world x `left`
    // and `right` (centred between them when it is wider): a leader in an outer cell would
    // otherwise hang half its name past the arena's edge. The name then keeps that offset.
    void KeepNameWithin(float left, float right);

protected:
    void Start() override;

private:
    Engine::Ref<CanvasInfoPanel> _healthPanel;
    Engine::Ref<Engine::UI::Text> _nameLabel;
};

}  // namespace Core::Gameplay
