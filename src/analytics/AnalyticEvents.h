#pragma once
// The event names and the parameter name every back end sends.

#include <cstdint>
#include <string>

namespace Core::Analytics {

inline constexpr const char* LevelStartedString = "hc_level_started";
inline constexpr const char* LevelFinishedString = "hc_level_finished";
inline constexpr const char* LevelFailString = "hc_level_fail";
inline constexpr const char* LevelRestartString = "hc_level_restart";
inline constexpr const char* Level = "level";

// "hc_level{0}_started" and "hc_level{0}_finished" with the level number.
std::string LevelNStartedName(int32_t level);
std::string LevelNFinishedName(int32_t level);

}  // namespace Core::Analytics
