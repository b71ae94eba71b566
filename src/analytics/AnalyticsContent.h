#pragma once
// The analytics components that content may name: the front (AnalyticManager, with its three
// back-end switches) and the three start-up components. All take their services from the DI
// container, so templates carrying them are instantiated through it.

namespace Engine {
class ContentRegistry;
}

namespace Core::Analytics {

void RegisterAnalyticsContent(Engine::ContentRegistry& registry);

}  // namespace Core::Analytics
