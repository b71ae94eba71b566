#include "level/ResourceHolder.h"

#include <utility>

namespace Core::Resourses {

namespace {

// The remainder in [0, count): stored level numbers may be anything, even negative.
std::size_t Wrap(int64_t value, std::size_t count) {
    const auto n = static_cast<int64_t>(count);
    return static_cast<std::size_t>(((value % n) + n) % n);
}

}  // namespace

ResourceHolder::ResourceHolder(std::vector<LevelTemplate> levels, std::vector<LevelTemplate> repeatingLevels,
                               int32_t maxBeginningLevel)
    : _levels(std::move(levels)), _maxBeginningLevel(maxBeginningLevel), _repeatingLevels(std::move(repeatingLevels)) {}

ResourceHolder::LevelTemplate ResourceHolder::AtIndexOf(int32_t levelNumber) const {
    if (_levels.empty()) {
        return {};
    }
    return _levels[Wrap(levelNumber, _levels.size())];
}

ResourceHolder::LevelTemplate ResourceHolder::GetLevel(int32_t levelNumber) const {
    for (const LevelTemplate& level : _levels) {
        if (level && level.RootComponent().LevelNumber() == levelNumber) {
            return level;
        }
    }
    return AtIndexOf(levelNumber);
}

ResourceHolder::LevelTemplate ResourceHolder::GetRepeatingLevel(int32_t levelNumber) const {
    if (_repeatingLevels.empty()) {
        return {};
    }
    const int64_t index = static_cast<int64_t>(levelNumber) - _maxBeginningLevel - 1;
    const LevelTemplate& repeating = _repeatingLevels[Wrap(index, _repeatingLevels.size())];
    return repeating ? repeating : AtIndexOf(levelNumber);
}

}  // namespace Core::Resourses
