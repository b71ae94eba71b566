#pragma once
// What the player sees of the user interface, read from the live views in the view registry
// (never from copies): which screens and parts are shown, and every label's text, under the
// keys of the scenario dump:
//   shown   {"lobby","game","win","fail","settings","fight","add","freeBadge","addHint","mergeHint",
//            "squadCounter","saveNotice"}
//   labels  {"lobby.coins","lobby.level","game.coins","game.level","game.freeSoldiers","game.price",
//            "win.coins","win.level","win.reward","fail.reward"}
// A view that is not registered reads as not shown, its labels as "". Needs a current world
// (the registry lives in it).

#include "platform/base/Json.h"

namespace Core::UI {

struct UiReport {
    Engine::Json::Value shown = Engine::Json::Value::object();
    Engine::Json::Value labels = Engine::Json::Value::object();
};

UiReport ReadUiReport();

}  // namespace Core::UI
