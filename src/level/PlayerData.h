#pragma once
// A marker on the runner template's root, named by the resource holder. It has no fields; the
// level controller copies the holder's reference and never reads it.

#include "platform/scene/Component.h"

namespace Core::Resourses {

class PlayerData final : public Engine::Component {};

}  // namespace Core::Resourses
