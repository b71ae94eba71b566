#pragma once
// Animator: the animation parameters of a scene object, set by game code and read by the
// renderer, which maps them to poses. Bools hold until changed and read false until first set.
// A trigger is a one-shot request: it stays set until the renderer consumes it or game code
// resets it, so a trigger fired at any point of a frame is seen by that frame's rendering.
// Content may name bools that start true (`_startBools`: a guard held from the first frame).
// Does not: keep a state graph, blend, play clips or check names against a controller; any name
// is a parameter, and bools and triggers have separate names.

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"

namespace Engine {

class Animator final : public Component {
public:
    template <class V>
    void Authored(V& v) {
        v("_startBools", _startBools);
    }

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    // For the renderer: true once per firing, clearing the trigger.
    bool ConsumeTrigger(std::string_view name);

    // For the renderer: every bool that has been set, by name.
    const std::map<std::string, bool, std::less<>>& bools() const { return _bools; }
    // For the renderer: the triggers set and not yet consumed, by name.
    const std::set<std::string, std::less<>>& triggers() const { return _triggers; }

protected:
    void Awake() override;

private:
    std::vector<std::string> _startBools;
    std::map<std::string, bool, std::less<>> _bools;
    std::set<std::string, std::less<>> _triggers;
};

}  // namespace Engine
