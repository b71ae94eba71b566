#include "analytics/AnalyticsContent.h"

#include "analytics/AnalyticManager.h"
#include "analytics/AnalyticsStartup.h"
#include "platform/content/ContentRegistry.h"

namespace Core::Analytics {

void RegisterAnalyticsContent(Engine::ContentRegistry& registry) {
    registry.RegisterComponent<AnalyticManager>("AnalyticManager");
    registry.RegisterComponent<FacebookAnalytics>("FacebookAnalytics");
    registry.RegisterComponent<FirebaseAnalytics>("FirebaseAnalytics");
    registry.RegisterComponent<GAManager>("GAManager");
}

}  // namespace Core::Analytics
