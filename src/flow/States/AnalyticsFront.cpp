/*
 * Caches the located analytics manager; a failed lookup is not remembered, so the next call asks
 * the locator again.
 */
#include "flow/States/AnalyticsFront.h"

#include "analytics/AnalyticManager.h"
#include "core/DISimple/ServiceLocator.h"

namespace Core::States {

AnalyticManager* AnalyticsFront::Get() {
    if (!_analyticManager) {
        _analyticManager = Engine::Ref<AnalyticManager>(DISimple::ServiceLocator::Resolve<AnalyticManager>());
    }
    return _analyticManager.Get();
}

}  // namespace Core::States
