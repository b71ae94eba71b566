#include "level/LevelContent.h"

#include <optional>
#include <string>

#include "level/SolderController.h"
#include "platform/Animator.h"
#include "platform/BoxCollider.h"
#include "platform/ContentRegistry.h"

namespace Core::Level {

namespace {

using Verdict = Engine::ContentRegistry::Verdict;

Verdict CheckSolder(const Gameplay::SolderController& solder) {
    if (solder.TypeSolderS() == Storage::TypeSolder::Th_Empti) {
        return "a soldier needs a grade from Th_Red to Th_Orang, not Th_Empti";
    }
    if (solder.gameObject().GetComponent<Engine::Animator>() == nullptr) {
        return "a soldier needs an Animator on its object (for \"IsMoving\")";
    }
    if (solder.gameObject().GetComponent<Engine::BoxCollider>() == nullptr) {
        return "a soldier needs a BoxCollider on its object";
    }
    return std::nullopt;
}

}  // namespace

void RegisterLevelContent(Engine::ContentRegistry& registry) {
    registry.RegisterComponent<Gameplay::SolderController>("SolderController");
    registry.AddRule<Gameplay::SolderController>(CheckSolder);
}

}  // namespace Core::Level
