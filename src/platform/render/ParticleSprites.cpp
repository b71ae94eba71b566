#include "platform/render/ParticleSprites.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace Engine::Render {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

constexpr glm::vec3 kPartyColours[] = {
    {0.95f, 0.26f, 0.28f}, {0.28f, 0.78f, 0.36f}, {0.25f, 0.55f, 0.95f},
    {0.98f, 0.82f, 0.2f},  {0.93f, 0.45f, 0.85f}, {1.0f, 0.6f, 0.15f},
};

uint32_t Bits(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);  // std::bit_cast, which the web toolchain lacks
    return bits;
}

uint32_t Mix(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// A repeatable number in [0, 1) for particle `index`, draw `draw`.
class Spread {
public:
    explicit Spread(const glm::vec3& origin) : _seed(Mix(Bits(origin.x) ^ Mix(Bits(origin.y) ^ Mix(Bits(origin.z))))) {}
    float operator()(int index, int draw) const {
        return static_cast<float>(Mix(_seed ^ Mix(static_cast<uint32_t>(index * 8 + draw))) >> 8) / 16777216.0f;
    }

private:
    uint32_t _seed;
};

glm::vec3 Direction(const Spread& spread, int i, float upBias) {
    const float angle = kTwoPi * spread(i, 0);
    const float up = std::clamp(spread(i, 1) * 2.0f - 1.0f + upBias, -1.0f, 1.0f);
    const float across = std::sqrt(1.0f - up * up);
    return {std::cos(angle) * across, up, std::sin(angle) * across};
}

void Thrown(const EffectState& s, const Spread& spread, int count, float speed, float gravity, float size,
            SpriteShape shape, float t, float life, std::vector<Sprite>& out) {
    const float left = 1.0f - t / life;
    for (int i = 0; i < count; ++i) {
        const float v = speed * (0.6f + 0.4f * spread(i, 2));
        const glm::vec3 offset = Direction(spread, i, 0.5f) * v * t + glm::vec3(0.0f, 0.5f * gravity * t * t, 0.0f);
        out.push_back({s.origin + offset * s.scale,
                       size * s.scale * (0.4f + 0.6f * left),
                       {glm::vec3(s.colour), s.colour.a * left},
                       shape});
    }
}

}  // namespace

void EmitEffectSprites(const EffectState& s, std::vector<Sprite>& out) {
    const float life = s.duration > 0.0f ? s.duration : 1.0f;
    const float t = s.looping ? std::fmod(s.time, life) : std::min(s.time, life);
    const Spread spread(s.origin);
    switch (s.style) {
        case ParticleStyle::Sparks:
            Thrown(s, spread, 12, 3.5f, -6.0f, 0.16f, SpriteShape::Disc, t, life, out);
            break;
        case ParticleStyle::Burst:
            Thrown(s, spread, 18, 4.5f, -9.8f, 0.24f, SpriteShape::Square, t, life, out);
            break;
        case ParticleStyle::Confetti: {
            constexpr int kPieces = 60;
            constexpr float kFallSeconds = 2.5f;
            for (int i = 0; i < kPieces; ++i) {
                const float age = std::fmod(s.time + spread(i, 0) * kFallSeconds, kFallSeconds);
                const float sway = std::sin(age * 5.0f + spread(i, 1) * kTwoPi) * 0.3f;
                const glm::vec3 start{(spread(i, 2) - 0.5f) * 6.0f, 5.0f + spread(i, 3) * 2.0f,
                                      (spread(i, 4) - 0.5f) * 6.0f};
                const glm::vec3 offset{start.x + sway, start.y * (1.0f - age / kFallSeconds), start.z};
                out.push_back({s.origin + offset * s.scale,
                               0.16f * s.scale,
                               {kPartyColours[i % std::size(kPartyColours)], 1.0f},
                               SpriteShape::Square});
            }
            break;
        }
        case ParticleStyle::Ring: {
            constexpr int kDots = 20;
            const float pulse = 0.5f + 0.5f * std::sin(s.time * 6.0f);
            for (int i = 0; i < kDots; ++i) {
                const float angle = kTwoPi * static_cast<float>(i) / kDots + s.time * 1.5f;
                const glm::vec3 offset{std::cos(angle) * 0.45f, 0.05f, std::sin(angle) * 0.45f};
                out.push_back({s.origin + offset * s.scale,
                               (0.09f + 0.04f * pulse) * s.scale,
                               {glm::vec3(s.colour), s.colour.a * (0.6f + 0.4f * pulse)},
                               SpriteShape::Disc});
            }
            break;
        }
        case ParticleStyle::Flash: {
            constexpr int kDots = 16;
            const float u = t / life;
            const float radius = 0.2f + 0.8f * u;
            for (int i = 0; i < kDots; ++i) {
                const float angle = kTwoPi * static_cast<float>(i) / kDots;
                const glm::vec3 offset{std::cos(angle) * radius, 0.1f, std::sin(angle) * radius};
                out.push_back({s.origin + offset * s.scale,
                               (0.2f * (1.0f - u) + 0.05f) * s.scale,
                               {glm::vec3(s.colour), s.colour.a * (1.0f - u)},
                               SpriteShape::Disc});
            }
            for (int i = 0; i < 10; ++i) {
                const glm::vec3 offset{(spread(i, 0) - 0.5f) * 0.8f, u * (1.0f + 1.5f * spread(i, 1)),
                                       (spread(i, 2) - 0.5f) * 0.8f};
                out.push_back(
                    {s.origin + offset * s.scale, 0.1f * s.scale, {1.0f, 1.0f, 0.85f, 1.0f - u}, SpriteShape::Disc});
            }
            break;
        }
    }
}

}  // namespace Engine::Render
