#include "ui/Gameplay/GameplayScreenUseCases.h"

#include "core/Events/EventAggregator.h"
#include "core/Events/GameEvents.h"

namespace Core::View::Presenters {

void GameplayScreenUseCases::StartFightHandler() {
    Events::EventAggregator::Post(this, Events::StartFightEvent{});
}

void GameplayScreenUseCases::AddSolderHandler() {
    Events::EventAggregator::Post(this, Events::AddSolderInCellEvent{});
}

}  // namespace Core::View::Presenters
