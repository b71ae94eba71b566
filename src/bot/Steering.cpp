#include "bot/Steering.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Core::Bot {

namespace {

constexpr float kStepSeconds = 0.1f;
constexpr int kLanes = 61;
constexpr float kPassSeconds = 0.12f;  // half the platform's length, in time
constexpr float kLossWeight = 12.0f;   // a soldier lost outweighs a dozen caught
constexpr float kMoveCost = 0.05f;     // per lane moved, so that nothing moves without a reason
constexpr float kLateMoveCost = 0.2f;  // per step of delay, on top of the move's cost
constexpr float kUrgency = 2.0f;       // seconds over which a thing's weight halves
constexpr float kAimAheadSeconds = 0.1f;
constexpr float kChangeOfMind = 4.0f;  // what turning back must gain: a third of a soldier lost

bool Overlaps(float a0, float a1, float b0, float b1) {
    return a0 <= b1 && b0 <= a1;
}

struct Window {
    const SeenThing* thing;
    float t0;
    float t1;
    float weight;
};

}  // namespace

float ChooseLane(const Sight& sight, const SteeringInput& in) {
    const float left = std::min(in.reachLeft, in.reachRight);
    const float right = std::max(in.reachLeft, in.reachRight);
    const float laneStep = (right - left) / (kLanes - 1);
    if (laneStep <= 0.0f) {
        return left;
    }
    auto laneOf = [&](int i) { return left + laneStep * static_cast<float>(i); };
    const float horizon = std::max(in.horizonSeconds, 3.0f * kStepSeconds);
    const int steps = static_cast<int>(horizon / kStepSeconds);
    const int first = std::clamp(static_cast<int>(std::ceil(in.startDelay / kStepSeconds)), 1, steps - 1);
    const int reachPerStep = std::max(1, static_cast<int>(in.lateralSpeed * kStepSeconds / laneStep));

    // When each thing ahead passes the squad.
    const float rate = std::max(in.approachRate, 0.05f);
    std::vector<Window> windows;
    for (const SeenThing& thing : sight.ahead) {
        if (thing.kind == SeenKind::LocalBattle || (thing.kind == SeenKind::Killer && !in.avoidKillers)) {
            continue;
        }
        const float t0 = (thing.nearDepth - 1.0f) / rate - kPassSeconds;
        const float t1 = (thing.farDepth - 1.0f) / rate + kPassSeconds;
        if (t1 >= 0.0f && t0 <= horizon) {
            windows.push_back({&thing, t0, t1, std::exp2(-std::max(t0, 0.0f) / kUrgency)});
        }
    }

    // What standing at each lane at each step is worth.
    std::vector<float> worth(static_cast<std::size_t>(steps * kLanes), 0.0f);
    for (int k = first; k < steps; ++k) {
        const float t = static_cast<float>(k) * kStepSeconds;
        for (const Window& w : windows) {
            if (t < w.t0 - kStepSeconds * 0.5f || t > w.t1 + kStepSeconds * 0.5f) {
                continue;
            }
            const SeenThing& thing = *w.thing;
            const float stepsInWindow = std::max(1.0f, (w.t1 - w.t0) / kStepSeconds + 1.0f);
            for (int i = 0; i < kLanes; ++i) {
                const float centre = laneOf(i);
                float value = 0.0f;
                if (thing.kind == SeenKind::Killer) {
                    int hit = 0;
                    for (const SeenMember& m : sight.squad) {
                        const float lane = centre + (m.lane - in.platformLane);
                        hit += Overlaps(lane - m.halfWidth - in.safety, lane + m.halfWidth + in.safety, thing.laneLeft,
                                        thing.laneRight);
                    }
                    value = -kLossWeight * static_cast<float>(hit);
                } else if (Overlaps(centre - in.platformHalfWidth, centre + in.platformHalfWidth, thing.laneLeft,
                                    thing.laneRight)) {
                    // A gate counts its number once, spread over the steps it takes to pass;
                    // one that takes soldiers costs them as a hit would.
                    const float gate = static_cast<float>(thing.amount) * (thing.amount < 0 ? kLossWeight : 1.0f);
                    value = (thing.kind == SeenKind::Gate ? gate : 1.0f) / stepsInWindow;
                }
                worth[static_cast<std::size_t>(k * kLanes + i)] += value * w.weight;
            }
        }
    }

    // The best path from each lane at each step to the horizon, moving no faster than the finger.
    std::vector<float> best(worth.size(), 0.0f);
    std::vector<int> nextLane(worth.size(), 0);
    for (int i = 0; i < kLanes; ++i) {
        best[static_cast<std::size_t>((steps - 1) * kLanes + i)] =
            worth[static_cast<std::size_t>((steps - 1) * kLanes + i)];
    }
    for (int k = steps - 2; k >= first - 1; --k) {
        for (int i = 0; i < kLanes; ++i) {
            float top = -1e30f;
            int choice = i;
            // Staying first, so that of equal paths the one that does not move wins; a move costs
            // more the later it is made, so a needed move is made early, as a person does.
            const float moveCost = kMoveCost * laneStep * (1.0f + kLateMoveCost * static_cast<float>(k));
            for (int d = 0; d <= reachPerStep; ++d) {
                for (int j : {i + d, i - d}) {
                    if (j < 0 || j >= kLanes || (d == 0 && j != i)) {
                        continue;
                    }
                    const float value =
                        best[static_cast<std::size_t>((k + 1) * kLanes + j)] - moveCost * static_cast<float>(d);
                    if (value > top + 1e-6f) {
                        top = value;
                        choice = j;
                    }
                }
            }
            best[static_cast<std::size_t>(k * kLanes + i)] = worth[static_cast<std::size_t>(k * kLanes + i)] + top;
            nextLane[static_cast<std::size_t>(k * kLanes + i)] = choice;
        }
    }

    // Follow the best path from where the platform stands when it can first move.
    const int start = std::clamp(static_cast<int>(std::lround((in.platformLane - left) / laneStep)), 0, kLanes - 1);
    const int aimStep = std::min(steps - 1, first + static_cast<int>(kAimAheadSeconds / kStepSeconds));
    int lane = start;
    for (int k = first - 1; k < aimStep; ++k) {
        lane = nextLane[static_cast<std::size_t>(k * kLanes + lane)];
    }
    if (in.heading == 0 || (lane - start) * in.heading >= 0) {
        return laneOf(lane);
    }
    // Turning back: the best lane the way it was heading (or staying) must lose clearly to it.
    auto valueAt = [&](int i) { return best[static_cast<std::size_t>(aimStep * kLanes + i)]; };
    const int reach = reachPerStep * (aimStep - first + 1);
    int kept = start;
    for (int d = 1; d <= reach; ++d) {
        const int i = start + d * in.heading;
        if (i >= 0 && i < kLanes && valueAt(i) > valueAt(kept)) {
            kept = i;
        }
    }
    return laneOf(valueAt(lane) - valueAt(kept) > kChangeOfMind ? lane : kept);
}

}  // namespace Core::Bot
