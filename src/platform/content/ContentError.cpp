#include "platform/content/ContentError.h"

#include <utility>

namespace Engine {

namespace {
std::string Compose(const std::string& file, const std::string& place, const std::string& message) {
    std::string text = file;
    if (!place.empty()) {
        text += ": " + place;
    }
    return text + ": " + message;
}
}  // namespace

ContentError::ContentError(std::string file, std::string place, std::string message)
    : std::runtime_error(Compose(file, place, message)),
      _file(std::move(file)),
      _place(std::move(place)),
      _message(std::move(message)) {}

}  // namespace Engine
