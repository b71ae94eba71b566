#pragma once
// The analytics front as the game and finish states hold it: found in the service locator when
// first needed, and again once the held one has been destroyed.

#include "platform/scene/Ref.h"

class AnalyticManager;

namespace Core::States {

class AnalyticsFront {
public:
    // The live front, or nullptr (the locator has already logged why).
    AnalyticManager* Get();

private:
    Engine::Ref<AnalyticManager> _analyticManager;
};

}  // namespace Core::States
