#pragma once
// Registers the user-interface toolkit's component types under the names content files use
// ("Canvas", "RectTransform", "Image", "Text", "Button", "Toggle"), with their content rules.

namespace Engine {
class ContentRegistry;
}

namespace Engine::UI {

void RegisterUiToolkitContent(ContentRegistry& registry);

}  // namespace Engine::UI
