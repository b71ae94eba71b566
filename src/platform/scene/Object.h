#pragma once
// Base of everything that lives in the world and can be destroyed: scene objects and components.
// An object carries a life token; weak handles (Ref) and multicast actions watch the token so
// that a destroyed object reads as none instead of dangling. Does not own anything itself.

#include <memory>
#include <string>

namespace Engine {

struct LifeToken {
    bool alive = true;
};

class Object {
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // False once the object's destruction callbacks have run; handles read as none from then on.
    bool IsAlive() const { return _life->alive; }
    // True from the moment destruction was requested (it may still be pending until frame end).
    bool IsDestroyRequested() const { return _destroyRequested; }

    std::weak_ptr<const LifeToken> WatchLife() const { return _life; }

protected:
    explicit Object(std::string name = {});

    void MarkDestroyRequested() { _destroyRequested = true; }
    void MarkDead() { _life->alive = false; }

private:
    std::string _name;
    std::shared_ptr<LifeToken> _life = std::make_shared<LifeToken>();
    bool _destroyRequested = false;

    friend class World;
};

}  // namespace Engine
