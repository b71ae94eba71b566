#pragma once
// A border along the track. It reports when the runner (an object carrying PlayerMovement)
// starts or stops touching it, with BortTriggerEvent; the runner keeps the last report. Steering
// does not depend on it. Other objects are ignored.

#include <cstdint>
#include <string_view>

#include "platform/scene/Component.h"

enum class BortTyp : int32_t { Note = 0, Left = 1, Right = 2 };

constexpr std::string_view EnumName(BortTyp type) {
    switch (type) {
        case BortTyp::Note:
            return "Note";
        case BortTyp::Left:
            return "Left";
        case BortTyp::Right:
            return "Right";
    }
    return "Unknown";
}

enum class StatesBorta : int32_t { Note = 0, Enter = 1, Exit = 2 };

constexpr std::string_view EnumName(StatesBorta state) {
    switch (state) {
        case StatesBorta::Note:
            return "Note";
        case StatesBorta::Enter:
            return "Enter";
        case StatesBorta::Exit:
            return "Exit";
    }
    return "Unknown";
}

class TrigerBort final : public Engine::Component {
public:
    template <class V>
    void Authored(V& v) {
        v("_bortTyp", _bortTyp);
    }

    // Which side of the track this border is on; authored.
    BortTyp _bortTyp = BortTyp::Note;
    // The last contact's state, set before each post.
    StatesBorta _statesBorta = StatesBorta::Enter;

protected:
    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnCollisionExit(const Engine::Collision& collision) override;

private:
    void Report(const Engine::Collision& collision, StatesBorta state);
};
