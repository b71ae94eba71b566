#pragma once
// Where to steer the platform next, judged from what is seen ahead: the next few seconds of the
// track are laid out in steps of time and lanes, each lane at each step worth the free soldiers
// the platform would catch there less the soldiers that what kills would take, and the best path
// through them that a finger can steer (no faster than it moves the platform) is found backwards
// from the horizon. The answer is where that path goes shortly after the platform can first
// follow. Nearer things count more than farther ones; of equal paths the one that moves least
// wins, as a person would not move without a reason, and a way already taken round something is
// kept unless turning back is clearly better, as a person does not change their mind halfway.
// Pure: it reads a sight and the bot's own estimates, and keeps nothing.

#include "bot/Sight.h"

namespace Core::Bot {

struct SteeringInput {
    float platformLane = 0.5f;  // the platform's centre now
    float platformHalfWidth = 0.0f;
    float reachLeft = 0.0f;  // how far the platform's centre has been seen to go
    float reachRight = 1.0f;
    float approachRate = 1.5f;    // depth per second at which the track comes closer
    float lateralSpeed = 1.2f;    // lanes per second the finger can move the platform
    float startDelay = 0.1f;      // seconds before the platform starts to follow a new aim
    float horizonSeconds = 2.8f;  // how far ahead it plans, in seconds of track
    float safety = 0.02f;         // lanes kept between a soldier and what kills
    bool avoidKillers = true;
    int heading = 0;  // the way the last look sent the platform: -1 left, 1 right, 0 neither
};

// The lane for the platform's centre to head for.
float ChooseLane(const Sight& sight, const SteeringInput& input);

}  // namespace Core::Bot
