#include "platform/scene/Object.h"

namespace Engine {

Object::Object(std::string name) : _name(std::move(name)) {}

Object::~Object() {
    _life->alive = false;
}

}  // namespace Engine
