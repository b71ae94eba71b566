#pragma once
// The rooms of the code and which may include which, written once. A room is a folder of src/
// (or app/); a file belongs to the deepest room its path starts with.
//
// To add a room, put its name on the line of the layer it belongs to, or on a new line between
// two layers. A room may include its own files and those of any room on an EARLIER line, never
// one on its own line or a later one, so the rooms cannot form a cycle.

#include <string>
#include <vector>

namespace Layering {

inline const std::vector<std::vector<std::string>> kLayers = {
    // The engine, bottom up. It knows nothing of the game.
    {"platform/base"},
    {"platform/scene"},
    {"platform/anim", "platform/physics", "platform/store", "platform/services", "platform/audio"},
    {"platform/ui"},
    {"platform/render"},
    {"platform/render/gl"},
    {"platform/content"},
    {"platform/di"},
    {"platform/shell"},
    // The game, bottom up.
    {"player/records"},
    {"core"},
    {"player", "level/unit", "combat"},
    {"arena"},
    {"level"},
    {"ui", "analytics", "audio"},
    {"flow"},
    // The bot that plays the game as a person does, for autoplay and the scenario autopilot.
    {"bot"},
    // The composition root, then the executable.
    {"core/Installers"},
    {"app"},
};

// Rooms that only the listed rooms may include, whatever their layer: the window, the GL
// backend and the main loops stay out of the game.
struct PrivateRoom {
    std::string room;
    std::vector<std::string> includedBy;
};

inline const std::vector<PrivateRoom> kPrivateRooms = {
    {"platform/render/gl", {"platform/shell", "app"}},
    {"platform/shell", {"core/Installers", "app"}},
};

// System headers only their owners may include. An owner is a path under src/ that the including
// file's path starts with: a room ("platform/store/") or the files of a room named for the web
// ("platform/shell/Web").
struct HeaderOwners {
    std::vector<std::string> headers;  // an include names one of these or starts with one ending in '/'
    std::vector<std::string> owners;
};

inline const std::vector<HeaderOwners> kHeaderOwners = {
    {{"GL/", "GLES2/", "GLES3/", "EGL/", "KHR/"}, {"platform/render/gl/", "platform/shell/"}},
    {{"GLFW/"}, {"platform/render/gl/", "platform/shell/"}},
    {{"sqlite3.h"}, {"platform/store/"}},
    {{"AL/"}, {"platform/audio/"}},
    {{"emscripten.h", "emscripten/"},
     {"platform/shell/Web", "platform/store/Web", "platform/services/Web", "platform/render/gl/Web",
      "platform/audio/"}},
};

}  // namespace Layering
