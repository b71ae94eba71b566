#pragma once
// The game configuration: the player's starting coins and a per-level list of enemy squads laid
// out as cell records. An authored asset registered in the service locator and the container;
// nothing reads its values (the wallet has its own starting amount and each arena its own enemy
// squad), so it only has to be well-formed content.

#include <cstdint>
#include <vector>

#include "arena/SquadRecordFields.h"
#include "platform/scene/Asset.h"
#include "player/records/PlayerCommandDate.h"

namespace Configuration {

// One enemy squad, one record per enemy cell.
class levelDisritor {
public:
    static constexpr std::size_t CellCapacity = 15;

    levelDisritor() { _cellDatesBoos.reserve(CellCapacity); }

    template <class V>
    void Authored(V& v) {
        v("_cellDatesBoos", _cellDatesBoos);
    }

    const std::vector<Core::Storage::CellDate>& CellDatesBoos() const { return _cellDatesBoos; }

private:
    std::vector<Core::Storage::CellDate> _cellDatesBoos;
};

class levelBossSetDiscriptor {
public:
    template <class V>
    void Authored(V& v) {
        v("_levelDisritors", _levelDisritors);
    }

    const std::vector<levelDisritor>& levelDiscript() const { return _levelDisritors; }

private:
    std::vector<levelDisritor> _levelDisritors;
};

class GameConfiguration final : public Engine::Asset {
public:
    template <class V>
    void Authored(V& v) {
        v("_playerCoinsAmount", _playerCoinsAmount);
        v("_levelBossSetDiscriptor", _levelBossSetDiscriptor);
    }

    int32_t PlayerCoinsAmoint() const { return _playerCoinsAmount; }
    const levelBossSetDiscriptor& levelBoosDatalevel() const { return _levelBossSetDiscriptor; }

private:
    int32_t _playerCoinsAmount = 100;
    levelBossSetDiscriptor _levelBossSetDiscriptor;
};

}  // namespace Configuration
