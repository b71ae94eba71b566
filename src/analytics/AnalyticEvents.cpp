#include "analytics/AnalyticEvents.h"

#include "platform/base/Format.h"

namespace Core::Analytics {

std::string LevelNStartedName(int32_t level) {
    return Engine::Format("hc_level{0}_started", level);
}
std::string LevelNFinishedName(int32_t level) {
    return Engine::Format("hc_level{0}_finished", level);
}

}  // namespace Core::Analytics
