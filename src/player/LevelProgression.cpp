#include "player/LevelProgression.h"

#include <stdexcept>

#include "platform/base/Json.h"
#include "platform/base/Log.h"

namespace Core::PlayerModule {

LevelProgression::LevelProgression(Engine::IKeyValueStore& store)
    : _store(store), _playerCommand(std::make_shared<Storage::PlayerCommandDate>()) {
    for (int32_t i = 0; i < InitialCellCount; ++i) {
        _playerCommand->CellComandPlayer.push_back({i, Storage::CellState::Empty, Storage::TypeSolder::Th_Empti});
    }
}

void LevelProgression::SetNewPlayerCommand(std::shared_ptr<Storage::PlayerCommandDate> record) {
    if (!record) {
        throw std::invalid_argument("LevelProgression::SetNewPlayerCommand: no record");
    }
    _playerCommand = std::move(record);
}

void LevelProgression::Save() {
    _store.SetInt(FreeSolderKey, _currentCountFreeSoldier.Value());
    _store.SetInt(StoreageKey, _currentLevel.Value());
    _store.SetInt(AmmontNewSolderKey, _curentAmmontNewSolder.Value());
    _store.SetInt(AmmontAtlevelNewSolderKey, _ammontAtlevelNewSolder.Value());
    _store.SetInt(AddSoldierButtonLevelKey, _addSoldierButtonLevel.Value());
    _store.SetString(PlayerCommandDateKey, Storage::ToJsonText(*_playerCommand));
}

void LevelProgression::Load() {
    _currentLevel.SetValue(_store.GetInt(StoreageKey, 1), false);
    _currentCountFreeSoldier.SetValue(_store.GetInt(FreeSolderKey, 0), false);
    _curentAmmontNewSolder.SetValue(_store.GetInt(AmmontNewSolderKey, 0), false);
    _ammontAtlevelNewSolder.SetValue(_store.GetInt(AmmontAtlevelNewSolderKey, 0), false);
    _addSoldierButtonLevel.SetValue(_store.GetInt(AddSoldierButtonLevelKey, 0), false);
    LoadPlayerCommand();
}

void LevelProgression::LoadPlayerCommand() {
    const std::string text = _store.GetString(PlayerCommandDateKey, "");
    if (text.empty()) {
        return;
    }
    Storage::PlayerCommandDate stored;
    try {
        stored = Storage::ParsePlayerCommandDate(text);
    } catch (const Engine::Json::ShapeError& error) {
        Engine::Log::Warning("Stored \"{0}\" is not a valid squad record ({1}); keeping the squad held",
                             PlayerCommandDateKey, error.what());
        return;
    }
    std::vector<Storage::CellDate>& held = _playerCommand->CellComandPlayer;
    if (stored.CellComandPlayer.size() > held.size()) {
        Engine::Log::Warning("Stored \"{0}\" has {1} cells, more than the {2} held; keeping the squad held",
                             PlayerCommandDateKey, stored.CellComandPlayer.size(), held.size());
        return;
    }
    for (std::size_t p = 0; p < stored.CellComandPlayer.size(); ++p) {
        held[p] = stored.CellComandPlayer[p];
    }
}

}  // namespace Core::PlayerModule
