#pragma once
// `squad check-content [--content DIR]`: checks every content file (Engine::CheckContent) and
// prints "content ok: N templates, M assets" (exit 0), or the first fault, naming the file and
// the place (exit 1). A bad command line prints the usage (exit 2).
// `registerContent` registers every component and asset type content may name and the game's
// content rules; pass the same function the game itself registers its content with, so the
// check and the game read content alike. Without --content the source tree's content/ is checked.

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/content/ContentRegistry.h"

namespace App {

using ContentRegistration = std::function<void(Engine::ContentRegistry&)>;

// `args` are the words after "check-content".
int RunCheckContent(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                    const ContentRegistration& registerContent);

}  // namespace App
