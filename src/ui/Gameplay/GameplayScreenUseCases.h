#pragma once
// What the gameplay screen's buttons do: post the fight start or the add-soldier request on the
// event bus, with this object as the sender. No state.

namespace Core::View::Presenters {

class GameplayScreenUseCases final {
public:
    void StartFightHandler();
    void AddSolderHandler();
};

}  // namespace Core::View::Presenters
