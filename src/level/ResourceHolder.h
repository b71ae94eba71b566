#pragma once
// The level content: the beginning levels, the repeating levels cycled through after
// `_maxBeginningLevel`, the runner template and the player marker, and how strong a repeating
// level's enemies grow against the squad a player brings. An authored asset, shared
// through the DI container. The level templates are deferred: each is loaded when first used, so
// start-up does not grow with the levels. The lookups read each template's number from its
// prototype without instantiating it, loading the templates in order up to the one found. An empty list leaves nothing
// to return: the lookups then give an empty handle, which the level controller reports; the content check refuses such
// content first.

#include <cstdint>
#include <vector>

#include "level/LevelData.h"
#include "level/PlayerData.h"
#include "platform/content/FieldReader.h"
#include "platform/content/TemplateHandle.h"
#include "platform/scene/Asset.h"

namespace Core::Gameplay {
class PlayerMovement;
}

namespace Core::Resourses {

class ResourceHolder final : public Engine::Asset {
public:
    using LevelTemplate = Engine::TemplateOf<Level::LevelData>;
    static constexpr int32_t DefaultMaxBeginningLevel = 5;

    template <class V>
    void Authored(V& v) {
        v("_levels", _levels, Engine::FieldRule::NotEmpty | Engine::FieldRule::Deferred);
        v("_player", _player);
        v("_playerMovement", _playerMovement, Engine::FieldRule::NotEmpty);
        v("_maxBeginningLevel", _maxBeginningLevel);
        v("_repeatingLevels", _repeatingLevels, Engine::FieldRule::NotEmpty | Engine::FieldRule::Deferred);
        v("_repeatEnemyMatch", _repeatEnemyMatch);
        v("_repeatEnemyBase", _repeatEnemyBase);
        v("_repeatEnemyUpgradeShare", _repeatEnemyUpgradeShare);
        v("_repeatEnemyRamp", _repeatEnemyRamp);
    }

    ResourceHolder() = default;
    // For code that builds the holder itself rather than reading it from content (tests).
    ResourceHolder(std::vector<LevelTemplate> levels, std::vector<LevelTemplate> repeatingLevels,
                   int32_t maxBeginningLevel = DefaultMaxBeginningLevel);

    const std::vector<LevelTemplate>& Levels() const { return _levels; }
    const std::vector<LevelTemplate>& RepeatingLevels() const { return _repeatingLevels; }
    const Engine::TemplateOf<PlayerData>& Player() const { return _player; }
    int32_t MaxBeginningLevel() const { return _maxBeginningLevel; }

    // The first level numbered n, else the one at n mod count.
    LevelTemplate GetLevel(int32_t levelNumber) const;
    // The repeating level at (n - max - 1) mod count; an empty entry there falls back to
    // GetLevel's index rule, an empty list gives nothing.
    LevelTemplate GetRepeatingLevel(int32_t levelNumber) const;
    // A repeating level's enemy squad is made at least this many percent as strong as the squad
    // the player brings to it (strength as in BattleArenaController::SquadStrength), so a squad
    // grown over many levels still meets a fight; 0 keeps every enemy squad as authored.
    int32_t RepeatEnemyMatch() const { return _repeatEnemyMatch; }
    // The knobs of the enemy floor after the first round (Gameplay::CampaignEnemyFloor): the
    // floor squad's strength before upgrades (0 leaves the floor out), the percent of an average
    // campaign's winnings it assumes go into upgrades, and over how many levels it grows in.
    int32_t RepeatEnemyBase() const { return _repeatEnemyBase; }
    int32_t RepeatEnemyUpgradeShare() const { return _repeatEnemyUpgradeShare; }
    int32_t RepeatEnemyRamp() const { return _repeatEnemyRamp; }
    const Engine::TemplateOf<PlayerData>& GetPlayer() const { return _player; }
    const Engine::TemplateOf<Gameplay::PlayerMovement>& GetPlayerMovement() const { return _playerMovement; }

private:
    LevelTemplate AtIndexOf(int32_t levelNumber) const;

    std::vector<LevelTemplate> _levels;
    Engine::TemplateOf<PlayerData> _player;
    Engine::TemplateOf<Gameplay::PlayerMovement> _playerMovement;
    int32_t _maxBeginningLevel = DefaultMaxBeginningLevel;
    std::vector<LevelTemplate> _repeatingLevels;
    int32_t _repeatEnemyMatch = 0;
    int32_t _repeatEnemyBase = 0;
    int32_t _repeatEnemyUpgradeShare = 0;
    int32_t _repeatEnemyRamp = 0;
};

}  // namespace Core::Resourses
