#include "platform/render/FigureAnimation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "platform/anim/Animator.h"

namespace Engine::Render {

namespace {

constexpr float kForever = std::numeric_limits<float>::infinity();
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kRunCycle = 0.5f;   // seconds per two strides
constexpr float kBlowCycle = 0.5f;  // one blow lands every 0.5 s
constexpr float kDeathSeconds = 0.45f;

struct ClipRule {
    std::string_view parameter;
    FigureClip clip;
    float triggerHoldSeconds;
};

constexpr ClipRule kRules[] = {
    {"isDead", FigureClip::Death, kForever},   {"IsShoot", FigureClip::Aim, 0.4f},
    {"IsHit", FigureClip::Strike, kBlowCycle}, {"IsHitLeg", FigureClip::LowStrike, kBlowCycle},
    {"isFight", FigureClip::Guard, kForever},  {"IsIdel", FigureClip::Idle, kForever},
    {"IsMoving", FigureClip::Run, kForever},   {"IsBattelMove", FigureClip::Run, kForever},
};
constexpr int kRuleCount = static_cast<int>(std::size(kRules));

float PhaseAt(const glm::vec3& position) {
    const float h = std::sin(position.x * 12.9898f + position.y * 4.1414f + position.z * 78.233f) * 43758.547f;
    return (h - std::floor(h)) * 2.0f;
}

bool Loops(FigureClip clip) {
    return clip == FigureClip::Idle || clip == FigureClip::Run;
}

float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

float Mix(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace

std::string_view EnumName(FigureClip clip) {
    switch (clip) {
        case FigureClip::Idle:
            return "Idle";
        case FigureClip::Run:
            return "Run";
        case FigureClip::Guard:
            return "Guard";
        case FigureClip::Strike:
            return "Strike";
        case FigureClip::LowStrike:
            return "LowStrike";
        case FigureClip::Aim:
            return "Aim";
        case FigureClip::Death:
            return "Death";
    }
    return "Unknown";
}

FigurePose ClipPose(FigureClip clip, float seconds) {
    FigurePose pose;
    switch (clip) {
        case FigureClip::Idle: {
            const float breath = std::sin(kTwoPi * seconds / 2.0f);
            pose.lift = 0.01f * breath;
            pose.leftArm = pose.rightArm = 6.0f + 2.0f * breath;
            break;
        }
        case FigureClip::Run: {
            const float stride = std::sin(kTwoPi * seconds / kRunCycle);
            pose.lift = 0.06f * std::abs(stride);
            pose.lean = 12.0f;
            pose.leftLeg = 40.0f * stride;
            pose.rightLeg = -40.0f * stride;
            pose.leftArm = -35.0f * stride;
            pose.rightArm = 35.0f * stride + 20.0f;
            break;
        }
        case FigureClip::Guard:
            pose.lean = 5.0f;
            pose.leftLeg = 12.0f;
            pose.rightLeg = -10.0f;
            pose.leftArm = 30.0f;
            pose.rightArm = 60.0f;
            break;
        case FigureClip::Strike: {
            // Wind up over the head, cut down, recover to guard.
            const float u = std::fmod(seconds, kBlowCycle) / kBlowCycle;
            if (u < 0.45f) {
                pose.rightArm = Mix(60.0f, 170.0f, Smooth(u / 0.45f));
                pose.lean = Mix(5.0f, -6.0f, Smooth(u / 0.45f));
            } else if (u < 0.7f) {
                pose.rightArm = Mix(170.0f, 25.0f, Smooth((u - 0.45f) / 0.25f));
                pose.lean = Mix(-6.0f, 16.0f, Smooth((u - 0.45f) / 0.25f));
            } else {
                pose.rightArm = Mix(25.0f, 60.0f, Smooth((u - 0.7f) / 0.3f));
                pose.lean = Mix(16.0f, 5.0f, Smooth((u - 0.7f) / 0.3f));
            }
            pose.leftArm = 30.0f;
            pose.leftLeg = 12.0f;
            pose.rightLeg = -10.0f;
            break;
        }
        case FigureClip::LowStrike: {
            const float u = std::fmod(seconds, kBlowCycle) / kBlowCycle;
            pose.twist =
                u < 0.5f ? Mix(-40.0f, 50.0f, Smooth(u / 0.5f)) : Mix(50.0f, -40.0f, Smooth((u - 0.5f) / 0.5f));
            pose.rightArm = 85.0f;
            pose.leftArm = 25.0f;
            pose.lean = 8.0f;
            pose.leftLeg = 15.0f;
            pose.rightLeg = -12.0f;
            break;
        }
        case FigureClip::Aim:
            pose.leftArm = 90.0f;
            pose.rightArm = Mix(70.0f, 92.0f, Smooth(seconds / 0.3f));
            pose.twist = -15.0f;
            pose.leftLeg = 10.0f;
            pose.rightLeg = -10.0f;
            break;
        case FigureClip::Death:
            pose.fall = 90.0f * Smooth(seconds / kDeathSeconds);
            pose.leftArm = pose.rightArm = 160.0f * Smooth(seconds / kDeathSeconds);
            break;
    }
    return pose;
}

FigureAnimation::Result FigureAnimation::Pose(Animator* animator, double now, const glm::vec3& position) {
    if (animator == nullptr) {
        return {FigureClip::Idle, ClipPose(FigureClip::Idle, static_cast<float>(now) + PhaseAt(position))};
    }
    auto [it, isNew] = _figures.try_emplace(animator);
    FigureState& state = it->second;
    if (!isNew && state.animator.Get() != animator) {
        state = FigureState{};  // a new animator where a destroyed one used to live
        isNew = true;
    }
    if (isNew) {
        state.phase = PhaseAt(position);
    }
    state.animator = animator;
    state.seen = true;

    for (int i = 0; i < kRuleCount; ++i) {
        if (animator->ConsumeTrigger(kRules[i].parameter) && (state.latchedRule < 0 || i <= state.latchedRule)) {
            state.latchedRule = i;
            state.latchEnd = now + kRules[i].triggerHoldSeconds;
        }
    }
    if (state.latchedRule >= 0 && now >= state.latchEnd) {
        state.latchedRule = -1;
    }
    int winner = -1;
    for (int i = 0; i < kRuleCount && winner < 0; ++i) {
        if (animator->GetBool(kRules[i].parameter) || state.latchedRule == i) {
            winner = i;
        }
    }
    if (winner >= 0 && state.latchedRule > winner) {
        state.latchedRule = -1;  // overridden: the trigger's clip does not come back afterwards
    }
    const FigureClip clip = winner >= 0 ? kRules[winner].clip : FigureClip::Idle;
    if (isNew || clip != state.clip) {
        state.clip = clip;
        state.clipStart = (isNew && clip == FigureClip::Death) ? now - kDeathSeconds : now;
    }
    const float seconds = static_cast<float>(now - state.clipStart) + (Loops(clip) ? state.phase : 0.0f);
    return {clip, ClipPose(clip, seconds)};
}

void FigureAnimation::EndFrame() {
    for (auto it = _figures.begin(); it != _figures.end();) {
        if (it->second.seen) {
            it->second.seen = false;
            ++it;
        } else {
            it = _figures.erase(it);
        }
    }
}

}  // namespace Engine::Render
