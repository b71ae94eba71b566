#pragma once
// The bot's eyes on the running game: what the main camera shows of the track, the squad and the
// arena, projected to the screen, and what the screens show, read from the live objects each time
// it is asked. It sees what a player sees and no more: nothing behind the camera or off the
// screen, no hidden counters; numbers come from the labels as shown.
// Observes the world and the scene's container; owns nothing of the game.

#include <map>

#include "bot/Sight.h"

namespace Engine {
class DiContainer;
class GameObject;
class World;
}  // namespace Engine

namespace Core::Bot {

class GameSight final : public ISightSource {
public:
    GameSight(Engine::World& world, Engine::DiContainer& container);

    Sight Look() override;

private:
    int IdOf(const Engine::GameObject& object);

    Engine::World& _world;
    Engine::DiContainer& _container;
    // Ids in the order things were first seen, so they repeat from run to run; forgotten when a
    // new runner is built.
    std::map<const Engine::GameObject*, int> _ids;
    const Engine::GameObject* _runnerSeen = nullptr;
    int _nextId = 1;
};

}  // namespace Core::Bot
