#pragma once
// How a playing ParticleEffect looks: camera-facing sprites computed from the effect's name,
// colour and the time since it was played, with no simulation state. The name picks a style
// (matched as a part of the name, in any letter case):
//
//   "confetti"                     many squares of party colours falling over the spot
//   "outline", "glow", "select"    a pulsing ring of dots around the object (loops)
//   "upgrade", "flash", "level"    a ring widening from the object, with rising sparkles
//   "burst", "explo", "break"      chunks thrown up and falling
//   anything else ("hit", ...)     sparks flying out and fading
//
// Sizes are for an object of about one unit (the ring has a radius of 0.45) and grow with the
// effect object's scale. A looping effect repeats its style every `duration` seconds. Spreads come from a hash of the
// effect's position, never from the game's random generator, so drawing does not change a run.

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Engine::Render {

enum class SpriteShape { Disc, Square };

struct Sprite {
    glm::vec3 position;  // world
    float size;          // world units across
    glm::vec4 colour;
    SpriteShape shape;
};

struct EffectState {
    std::string_view effect;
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
