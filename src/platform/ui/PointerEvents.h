#pragma once
// The pointer events of the user-interface toolkit and the contracts of the components that take
// them. The UI event system (UiEventSystem.h) finds the topmost visible raycast-target graphic
// under the primary pointer and hands each event to the first enabled component implementing its
// contract on that graphic's object or the nearest ancestor: a button catches the press even
// inside a screen that takes presses itself. The event data is valid during the call only.

#include <glm/vec2.hpp>

namespace Engine::UI {

struct PointerEventData {
    glm::vec2 position{0.0f};       // pixels from the bottom-left corner, this frame
    glm::vec2 pressPosition{0.0f};  // where the press began
};

// The pointer went down over the element.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

// The pointer that went down over the element went up, wherever it is now.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

// A press and a release both over the element.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

}  // namespace Engine::UI
