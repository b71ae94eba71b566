#pragma once
// Registers the engine's own component types under the names content files use for them
// ("BoxCollider", "PhysicsBody", "Camera", "Animator", "ParticleEffect", "MeshRenderer",
// "AttentionAnimation"), with their content rules.

namespace Engine {

class ContentRegistry;

void RegisterEngineContent(ContentRegistry& registry);

}  // namespace Engine
