#include "bot/PlayerBot.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include <glm/geometric.hpp>

#include "bot/Steering.h"

namespace Core::Bot {

namespace {

constexpr std::size_t kSeenKept = 40;    // frames of sight kept, more than any reaction
constexpr double kSteerY = 0.3;          // where the steering finger rests, up the screen
constexpr double kFingerEdge = 0.04;     // lift the finger this close to the screen's side
constexpr float kLanesPerScreen = 1.0f;  // a first guess of how far the platform follows the finger
constexpr int kSteadyFrames = 10;        // the arena view holds still this long before a move
constexpr int kGiveUpAfter = 2;          // failed tries of one move before it is left alone
constexpr float kSettled = 0.02f;        // an aim this near the platform is no move either way
constexpr float kStallSide = 0.6f;       // a stall is believed only this far towards a side

float Centre(const Sight& sight) {
    return (sight.platformLeft + sight.platformRight) * 0.5f;
}

int FullCells(const Sight& sight) {
    return static_cast<int>(
        std::count_if(sight.cells.begin(), sight.cells.end(), [](const SeenCell& c) { return c.grade > 0; }));
}

const SeenCell* CellAt(const Sight& sight, int index) {
    for (const SeenCell& cell : sight.cells) {
        if (cell.index == index) {
            return &cell;
        }
    }
    return nullptr;
}

// How fast the things seen in both sights came closer, in depth per second; none without a pair.
std::optional<float> ApproachRate(const Sight& before, const Sight& after, double seconds) {
    if (seconds <= 0.0) {
        return std::nullopt;
    }
    std::vector<float> rates;
    for (const SeenThing& a : after.ahead) {
        for (const SeenThing& b : before.ahead) {
            if (a.id == b.id && a.nearDepth > 1.2f && a.nearDepth < 8.0f) {
                rates.push_back(static_cast<float>((b.nearDepth - a.nearDepth) / seconds));
            }
        }
    }
    if (rates.empty()) {
        return std::nullopt;
    }
    std::nth_element(rates.begin(), rates.begin() + static_cast<std::ptrdiff_t>(rates.size() / 2), rates.end());
    return rates[rates.size() / 2];
}

}  // namespace

PlayerBot::PlayerBot(Policy policy, uint64_t seed, IFinger& finger)
    : _habits(HabitsOf(policy)), _finger(finger), _random(seed) {}

double PlayerBot::Uniform(double min, double max) {
    // Mapped by hand: the standard distributions differ between libraries.
    const double unit = static_cast<double>(_random() >> 11) * 0x1.0p-53;
    return min + (max - min) * unit;
}

double PlayerBot::Normal(double spread) {
    if (spread <= 0.0) {
        return 0.0;
    }
    const double u = std::max(Uniform(0.0, 1.0), 1e-12);
    const double v = Uniform(0.0, 1.0);
    return spread * std::sqrt(-2.0 * std::log(u)) * std::cos(2.0 * std::numbers::pi * v);
}

const PlayerBot::Seen& PlayerBot::Delayed() const {
    const std::size_t back = std::min<std::size_t>(static_cast<std::size_t>(_reactionFrames), _seen.size() - 1);
    return _seen[_seen.size() - 1 - back];
}

void PlayerBot::Tap(glm::vec2 at) {
    const glm::dvec2 point(at.x + Normal(0.004), at.y + Normal(0.004));
    Queue(true, point);
    Queue(false, point);
}

void PlayerBot::Drag(glm::vec2 from, glm::vec2 to, double seconds) {
    const glm::dvec2 a(from);
    const glm::dvec2 b(to);
    Queue(true, a);
    const int frames = std::max(1, static_cast<int>(std::lround(seconds * 60.0)));
    for (int i = 1; i <= frames; ++i) {
        Queue(true, a + (b - a) * (static_cast<double>(i) / frames));
    }
    Queue(false, b);
}

void PlayerBot::Tick(const Sight& sight, double deltaSeconds) {
    _time += deltaSeconds;
    // The platform in this sight follows the finger of two frames ago: the game reads its
    // joystick after the frame's updates.
    const double steered = _steered.size() >= 2 ? _steered[_steered.size() - 2] : _fingerX + _gripOffset;
    _seen.push_back({sight, _time, steered});
    while (_seen.size() > kSeenKept) {
        _seen.pop_front();
    }
    Act(deltaSeconds);
    _steered.push_back(_fingerX + _gripOffset);
    while (_steered.size() > 2) {
        _steered.pop_front();
    }
}

void PlayerBot::Act(double deltaSeconds) {
    if (!_gesture.empty()) {
        const Sample sample = _gesture.front();
        _gesture.pop_front();
        _finger.Touch(sample.down, sample.at);
        return;
    }
    const Seen& seen = Delayed();
    const Sight& now = seen.sight;
    const bool onTrack = now.game && now.platformSeen && !now.squad.empty() && !now.fightButton && !now.addButton;
    if (onTrack && _habits.steers) {
        Steer(seen, deltaSeconds);
        return;
    }
    if (_held) {
        StopSteering();
        return;
    }
    if (_steeringOnly) {
        return;
    }
    if (!now.lobby) {
        _coinsAtUpgradeTap.reset();
        _upgradeRefused = false;
    } else {
        // A move that failed in one arena says nothing about the next one's cells.
        _failures.clear();
    }
    if (_thinkSeconds > 0.0) {
        _thinkSeconds -= deltaSeconds;
        return;
    }
    if (now.lobby) {
        if (BuyUpgrade(now)) {
            Think(0.3, 0.6);
            return;
        }
        Tap({0.5f, 0.5f});
        Think(0.5, 1.0);
    } else if (now.win && now.nextButton) {
        Tap(*now.nextButton);
        Think(1.0, 1.5);
    } else if (now.fail && now.retryButton) {
        Tap(*now.retryButton);
        Think(1.0, 1.5);
    } else if (now.game && !now.cells.empty()) {
        PlayArena(now);
    }
}

void PlayerBot::Steer(const Seen& seen, double deltaSeconds) {
    if (!_held) {
        _held = true;
        _fingerX = 0.5;
        _fingerTarget = _fingerX + _gripOffset;
        _nextDecision = _time + Uniform(0.05, 0.15);
        _finger.Touch(true, {_fingerX, kSteerY});
        return;
    }
    if (_time >= _nextDecision && seen.time > _freshGripAt) {
        Decide(seen);
        _nextDecision = _time + Uniform(_habits.decideMin, _habits.decideMax);
    }
    const double want = _fingerTarget - _gripOffset;
    const double step = _habits.fingerSpeed * deltaSeconds;
    const double next = _fingerX + std::clamp(want - _fingerX, -step, step);
    if (_regrip || next < kFingerEdge || next > 1.0 - kFingerEdge) {
        // Out of screen, or pushing past where the platform stops: lift the finger now and put
        // it down again in the middle next frame.
        if (_regrip) {
            // Hold still until the eyes catch up with the fresh grip.
            _regrip = false;
            _fingerTarget = _fingerX + _gripOffset;
            _freshGripAt = _time;
            _decided = false;
        }
        _finger.Touch(false, {_fingerX, kSteerY});
        _gripOffset += _fingerX - 0.5;
        _fingerX = 0.5;
        Queue(true, {_fingerX, kSteerY});
        return;
    }
    _fingerX = next;
    _finger.Touch(true, {_fingerX, kSteerY});
}

void PlayerBot::Decide(const Seen& seen) {
    const Sight& sight = seen.sight;
    const float lane = Centre(sight);
    if (_decided) {
        const Sight& before = _lastDecision.sight;
        if (auto rate = ApproachRate(before, sight, seen.time - _lastDecision.time); rate && *rate > 0.05f) {
            _approachRate = 0.7f * _approachRate + 0.3f * *rate;
        }
        // A platform that stays put on one side while the finger pushes on towards that side has
        // reached the end of its range; the finger is put down afresh so no push is left over.
        const double pushed = seen.finger - _lastDecision.finger;
        const float moved = lane - Centre(before);
        const bool stalled = std::abs(pushed) > 0.02 && std::abs(moved) < 0.3 * std::abs(pushed) * kLanesPerScreen;
        if (stalled && pushed > 0.0 && lane > kStallSide) {
            _reachRight = lane;
            _regrip = true;
        } else if (stalled && pushed < 0.0 && lane < 1.0f - kStallSide) {
            _reachLeft = lane;
            _regrip = true;
        }
    }
    _reachLeft = std::min(_reachLeft, lane);
    _reachRight = std::max(_reachRight, lane);

    SteeringInput input;
    input.platformLane = lane;
    input.platformHalfWidth = (sight.platformRight - sight.platformLeft) * 0.5f;
    input.reachLeft = _reachLeft;
    input.reachRight = _reachRight;
    input.approachRate = _approachRate;
    input.lateralSpeed = _habits.fingerSpeed * kLanesPerScreen;
    input.horizonSeconds = _habits.lookAhead;
    // A player who knows their aim wanders keeps that much further from what kills.
    input.safety = std::max(0.02f, 1.5f * _habits.aimSpread);
    input.startDelay = static_cast<float>(_time - seen.time) + 0.05f;
    input.avoidKillers = _habits.avoidsKillers;
    input.heading = _heading;
    const float aim =
        std::clamp(ChooseLane(sight, input) + static_cast<float>(Normal(_habits.aimSpread)), _reachLeft, _reachRight);
    _fingerTarget = seen.finger + (aim - lane) / kLanesPerScreen;
    _heading = aim < lane - kSettled ? -1 : (aim > lane + kSettled ? 1 : 0);
    _lastDecision = seen;
    _decided = true;
    _reactionFrames = static_cast<int>(std::lround(Uniform(_habits.reactionMin, _habits.reactionMax) * 60.0));
}

void PlayerBot::LetGo() {
    _gesture.clear();
    if (_held) {
        StopSteering();
    }
}

void PlayerBot::StopSteering() {
    _finger.Touch(false, {_fingerX, kSteerY});
    _held = false;
    _decided = false;
    _heading = 0;
    _fingerX = 0.5;
    _gripOffset = 0.0;
    _steered.clear();
}

bool PlayerBot::BuyUpgrade(const Sight& sight) {
    if (!_habits.buysUpgrades || !sight.lobbyCoins) {
        return false;
    }
    if (_coinsAtUpgradeTap) {
        // The last tap bought (the balance went down) or it did not: a refused tap ends the
        // shopping, so a button that never answers cannot hold the bot in the lobby.
        const bool bought = *sight.lobbyCoins < *_coinsAtUpgradeTap;
        _tally.upgrades += bought ? 1 : 0;
        _upgradeRefused = _upgradeRefused || !bought;
        _coinsAtUpgradeTap.reset();
    }
    if (_upgradeRefused) {
        return false;
    }
    const SeenUpgrade* cheapest = nullptr;
    for (const SeenUpgrade& upgrade : sight.upgrades) {
        if (upgrade.price && *upgrade.price <= *sight.lobbyCoins &&
            (cheapest == nullptr || *upgrade.price < *cheapest->price)) {
            cheapest = &upgrade;
        }
    }
    if (cheapest == nullptr) {
        return false;
    }
    Tap(cheapest->screen);
    _coinsAtUpgradeTap = sight.lobbyCoins;
    return true;
}

void PlayerBot::PlayArena(const Sight& sight) {
    // Wait for the view to hold still: the camera flies over the arena first.
    const Sight& earlier = _seen[_seen.size() > kSteadyFrames ? _seen.size() - 1 - kSteadyFrames : 0].sight;
    const bool steady = earlier.cells.size() == sight.cells.size() &&
                        std::equal(sight.cells.begin(), sight.cells.end(), earlier.cells.begin(),
                                   [](const SeenCell& a, const SeenCell& b) {
                                       return a.index == b.index && glm::distance(a.screen, b.screen) < 0.002f;
                                   });
    if (!steady) {
        return;
    }
    if (_moveToCheck) {
        CheckLastMove(sight);
    }
    // The arrow's tip is read where it reaches furthest, as the eye follows it growing.
    Sight seenWhole = sight;
    if (sight.mergeArrowTail && sight.mergeArrowTip) {
        if (!_arrowTip || glm::distance(*sight.mergeArrowTip, *sight.mergeArrowTail) >
                              glm::distance(*_arrowTip, *sight.mergeArrowTail)) {
            _arrowTip = sight.mergeArrowTip;
        }
        seenWhole.mergeArrowTip = _arrowTip;
    } else {
        _arrowTip.reset();
    }
    ArenaMove move = NextArenaMove(seenWhole, _habits);
    const auto key = std::make_tuple(static_cast<int>(move.kind), move.from, move.to);
    // A move that keeps failing is left for the fight; with no fight to go to (a lesson that waits
    // for its one merge) a person tries it again.
    if (move.kind != ArenaMove::Kind::Fight && _failures[key] >= kGiveUpAfter && sight.fightButton) {
        move = ArenaMove{ArenaMove::Kind::Fight};
    }
    switch (move.kind) {
        case ArenaMove::Kind::None:
            return;
        case ArenaMove::Kind::TapAdd:
            Tap(*sight.addButton);
            break;
        case ArenaMove::Kind::Merge: {
            const SeenCell* from = CellAt(sight, move.from);
            const SeenCell* to = CellAt(sight, move.to);
            if (from == nullptr || to == nullptr) {
                return;
            }
            // A thumb that misses lets go halfway, between the two cells.
            const bool missed = Uniform(0.0, 1.0) < _habits.mergeMiss;
            Drag(from->screen, missed ? (from->screen + to->screen) * 0.5f : to->screen, Uniform(0.25, 0.4));
            break;
        }
        case ArenaMove::Kind::Sell: {
            const SeenCell* from = CellAt(sight, move.from);
            if (from == nullptr || !sight.salePad) {
                return;
            }
            Drag(from->screen, *sight.salePad, Uniform(0.3, 0.45));
            break;
        }
        case ArenaMove::Kind::Fight:
            Tap(*sight.fightButton);
            _tally.fightTapped = true;
            break;
    }
    _lastMove = move;
    _beforeMove = sight;
    _moveToCheck = move.kind != ArenaMove::Kind::Fight;
    Think(0.4, 0.8);
}

void PlayerBot::CheckLastMove(const Sight& sight) {
    _moveToCheck = false;
    bool worked = false;
    if (_lastMove.kind == ArenaMove::Kind::TapAdd) {
        worked = FullCells(sight) > FullCells(_beforeMove);
        if (worked) {
            ++(_lastMove.paid ? _tally.buys : _tally.placed);
        }
    } else if (_lastMove.kind == ArenaMove::Kind::Merge) {
        const SeenCell* before = CellAt(_beforeMove, _lastMove.to);
        const SeenCell* to = CellAt(sight, _lastMove.to);
        const SeenCell* from = CellAt(sight, _lastMove.from);
        worked = before && to && from && to->grade == before->grade + 1 && from->grade == 0;
        _tally.merges += worked ? 1 : 0;
    } else if (_lastMove.kind == ArenaMove::Kind::Sell) {
        const SeenCell* from = CellAt(sight, _lastMove.from);
        worked = from != nullptr && from->grade == 0;
        _tally.sales += worked ? 1 : 0;
    }
    if (!worked) {
        ++_failures[std::make_tuple(static_cast<int>(_lastMove.kind), _lastMove.from, _lastMove.to)];
    }
}

}  // namespace Core::Bot
