#pragma once
// A bot that plays the game like a person: it looks at the screen (a Sight, some frames late, as
// a person reacts), decides as its policy's habits say, and acts only with one finger: taps on
// the buttons it sees, a held drag to steer, drags between cells to merge. Small random jitter in
// reaction time, aim and pace comes from its own seeded generator, never from the game's.
// Steering is relative, as the game's joystick is: the bot learns how far the platform can go
// by seeing where it stops, and lifts and puts down its finger again when it runs out of screen.
// Called once a frame, before the frame runs, with what the last frame showed. Owns nothing of
// the game; observes its finger.

#include <cstdint>
#include <deque>
#include <map>
#include <random>
#include <tuple>

#include "bot/ArenaPlan.h"
#include "bot/BotPolicy.h"
#include "bot/IFinger.h"
#include "bot/Sight.h"

namespace Core::Bot {

// What the bot did in the current level, counted when it saw the move take effect.
struct BotTally {
    int merges = 0;
    int placed = 0;  // free soldiers put into cells
    int buys = 0;    // soldiers bought with coins
    int sales = 0;
    int upgrades = 0;  // lobby upgrades bought
    bool fightTapped = false;
};

class PlayerBot {
public:
    PlayerBot(Policy policy, uint64_t seed, IFinger& finger);

    void Tick(const Sight& sight, double deltaSeconds);

    // Steering only (the scenario scripts' autopilot): lobby, arena and result screens are left
    // to whoever else drives the game.
    void SetSteeringOnly(bool steeringOnly) { _steeringOnly = steeringOnly; }

    // Lifts the finger if it is down, for a bot that stops playing.
    void LetGo();

    const BotTally& Tally() const { return _tally; }
    // Starts a new count, for the next level.
    void ResetTally() { _tally = {}; }

private:
    struct Sample {
        bool down;
        glm::dvec2 at;
    };
    struct Seen {
        Sight sight;
        double time;
        double finger;  // where the steering finger was, in its own unbroken coordinate
    };

    double Uniform(double min, double max);
    double Normal(double spread);
    const Seen& Delayed() const;
    void Queue(bool down, glm::dvec2 at) { _gesture.push_back({down, at}); }
    void Tap(glm::vec2 at);
    void Drag(glm::vec2 from, glm::vec2 to, double seconds);
    void Think(double min, double max) { _thinkSeconds = Uniform(min, max); }

    void Act(double deltaSeconds);
    void Steer(const Seen& seen, double deltaSeconds);
    void Decide(const Seen& seen);
    void StopSteering();
    void PlayArena(const Sight& sight);
    // In the lobby: true when it tapped an upgrade, false when it is time to start the level.
    bool BuyUpgrade(const Sight& sight);
    void CheckLastMove(const Sight& sight);

    Habits _habits;
    IFinger& _finger;
    std::mt19937_64 _random;
    bool _steeringOnly = false;
    BotTally _tally;

    double _time = 0.0;
    std::deque<Seen> _seen;       // the latest frames' sights, oldest first
    std::deque<double> _steered;  // the steering finger after each of the last frames, unbroken
    int _reactionFrames = 12;     // frames late the bot acts on what it sees
    std::deque<Sample> _gesture;  // touches still to give, one a frame
    double _thinkSeconds = 0.0;

    // Steering.
    bool _held = false;
    double _fingerX = 0.5;       // the steering finger's x on the screen
    double _gripOffset = 0.0;    // added by every lift and put-down, so finger + offset is unbroken
    double _fingerTarget = 0.5;  // in the unbroken coordinate
    double _nextDecision = 0.0;
    float _reachLeft = 0.0f;
    float _reachRight = 1.0f;
    float _approachRate = 1.5f;
    bool _decided = false;
    int _heading = 0;  // the way the last decision sent the platform, as Steering takes it
    bool _regrip = false;
    double _freshGripAt = -1.0;
    Seen _lastDecision;

    // The lobby: the balance when it last tapped an upgrade, to see the tap take effect.
    std::optional<int> _coinsAtUpgradeTap;
    bool _upgradeRefused = false;

    // The arena.
    ArenaMove _lastMove;
    Sight _beforeMove;
    bool _moveToCheck = false;
    std::optional<glm::vec2> _arrowTip;
    // Failed tries of each move (kind, from, to) in the current arena; forgotten in the lobby.
    std::map<std::tuple<int, int, int>, int> _failures;
};

}  // namespace Core::Bot
