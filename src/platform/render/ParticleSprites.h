#pragma once
// How a playing ParticleEffect looks: camera-facing sprites computed from the effect's authored
// style (ParticleStyle, listed in ParticleEffect.h), colour and the time since it was played, with
// no simulation state.
//
// Sizes are for an object of about one unit (the ring has a radius of 0.45) and grow with the
// effect object's scale. A looping effect repeats its style every `duration` seconds. Spreads come from a hash of the
// effect's position, never from the game's random generator, so drawing does not change a run.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/anim/ParticleEffect.h"

namespace Engine::Render {

enum class SpriteShape { Disc, Square };

struct Sprite {
    glm::vec3 position;  // world
    float size;          // world units across
    glm::vec4 colour;
    SpriteShape shape;
};

struct EffectState {
    ParticleStyle style;
    glm::vec3 origin;  // world position of the effect's object
    glm::vec4 colour;
    float time;      // seconds since Play
    float duration;  // seconds
    bool looping;
    float scale = 1.0f;  // of the effect's object: spreads and sprite sizes grow with it
};

// Appends the effect's sprites for this moment.
void EmitEffectSprites(const EffectState& state, std::vector<Sprite>& out);

}  // namespace Engine::Render
