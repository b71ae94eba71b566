/*
 * Walks src/ and app/ line by line and turns each include the room tables forbid into a violation.
 * ScanIncludes gathers and sorts the files, ScanFile finds the room of each one and pulls out its
 * includes, and Refusal answers with a reason, or with an empty string when the include may stand.
 * RoomOf places both the including file and the quoted name, so a quoted include has to be spelled
 * from src/ to land in a room.
 */
#include "layering/IncludeScan.h"

#include <algorithm>
#include <fstream>
#include <regex>

#include "layering/RoomRules.h"

namespace Layering {

namespace {

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The added slash keeps a longer sibling name out: "player/recordsX.h" is not in "player/records",
// only in "player".
bool InRoom(const std::string& path, const std::string& room) {
    return path == room || StartsWith(path, room + "/");
}

// A lower index is a lower layer. A name missing from the table gets kLayers.size(), which ranks
// it above every real layer.
std::size_t LayerOf(const std::string& room) {
    for (std::size_t i = 0; i < kLayers.size(); ++i) {
        if (std::find(kLayers[i].begin(), kLayers[i].end(), room) != kLayers[i].end()) {
            return i;
        }
    }
    return kLayers.size();
}

std::string Join(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) {
        text += (text.empty() ? "" : ", ") + word;
    }
    return text;
}

// A header ending in '/' covers a whole folder, so "AL/" takes in "AL/al.h", while "sqlite3.h" has
// to match in full. The header must not be empty, since back() reads its last character.
bool NamesHeader(const std::string& include, const std::string& header) {
    return header.back() == '/' ? StartsWith(include, header) : include == header;
}

// Why `path` (in `room`) may not include `name`; empty when it may.
std::string Refusal(const std::string& path, const std::string& room, const std::string& name, bool quoted) {
    // Header ownership comes first and holds for both include forms. The first rule that names the
    // header decides alone, so an owner returns here without the room checks below.
    for (const HeaderOwners& rule : kHeaderOwners) {
        if (std::any_of(rule.headers.begin(), rule.headers.end(),
                        [&](const auto& h) { return NamesHeader(name, h); })) {
            const bool owner =
                std::any_of(rule.owners.begin(), rule.owners.end(), [&](const auto& o) { return StartsWith(path, o); });
            return owner ? std::string() : "only " + Join(rule.owners) + " may include this header";
        }
    }
    if (!quoted) {
        return {};
    }
    const std::string target = RoomOf(name);
    if (target.empty()) {
        return "names a file in no room";
    }
    // Has to come before the layer check, which would refuse a room its own files because the two
    // layers are equal.
    if (target == room) {
        return {};
    }
    // This only narrows access: a listed room still goes through the layer check. It is what stops
    // ui from including platform/shell, which is on an earlier line and would otherwise pass.
    for (const PrivateRoom& rule : kPrivateRooms) {
        if (rule.room == target &&
            std::find(rule.includedBy.begin(), rule.includedBy.end(), room) == rule.includedBy.end()) {
            return "only " + Join(rule.includedBy) + " may include " + target;
        }
    }
    // Equality refuses neighbours on one line too: combat and level/unit share index 11, so
    // neither may include the other, while arena at 12 may include both.
    if (LayerOf(target) >= LayerOf(room)) {
        return room + " may not include " + target + ", which is not below it";
    }
    return {};
}

// `path` is the spelling the rules compare ("ui/View.cpp"), `shown` the one the report prints
// ("src/ui/View.cpp").
void ScanFile(const std::filesystem::path& file, const std::string& path, const std::string& shown,
              std::vector<Violation>& out) {
    const std::string room = RoomOf(path);
    if (room.empty()) {
        out.push_back({shown, "", "the file is in no room of the layering table"});
        return;
    }
    static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^">]+)[">])");
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        std::smatch match;
        if (!std::regex_search(line, match, kInclude)) {
            continue;
        }
        const bool quoted = match[1] == "\"";
        const std::string name = match[2];
        if (std::string reason = Refusal(path, room, name, quoted); !reason.empty()) {
            out.push_back({shown, quoted ? "\"" + name + "\"" : "<" + name + ">", std::move(reason)});
        }
    }
}

bool IsSource(const std::filesystem::path& file) {
    const std::string ext = file.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".inl";
}

}  // namespace

std::string RoomOf(const std::string& path) {
    std::string best;
    for (const auto& layer : kLayers) {
        for (const std::string& room : layer) {
            // The longest match wins whatever the table order, so "core/Installers/GameScene.h"
            // goes to core/Installers although core matches as well.
            if (InRoom(path, room) && room.size() > best.size()) {
                best = room;
            }
        }
    }
    return best;
}

std::vector<Violation> ScanIncludes(const std::filesystem::path& root) {
    std::vector<Violation> violations;
    // Paths under src/ are named as the includes name them; app/ keeps its folder name.
    for (const auto& [folder, prefix] : {std::pair{"src", ""}, std::pair{"app", "app/"}}) {
        const std::filesystem::path base = root / folder;
        if (!std::filesystem::is_directory(base)) {
            continue;
        }
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(base)) {
            if (entry.is_regular_file() && IsSource(entry.path())) {
                files.push_back(entry.path());
            }
        }
        // Directory iteration has no specified order; sorting keeps the report the same from run
        // to run.
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            // The generic form uses forward slashes on every platform, as the room names do.
            const std::string relative = std::filesystem::relative(file, base).generic_string();
            ScanFile(file, prefix + relative, std::string(folder) + "/" + relative, violations);
        }
    }
    return violations;
}

std::vector<std::string> FoldersWithoutRoom(const std::vector<std::string>& folders) {
    std::vector<std::string> missing;
    for (const std::string& folder : folders) {
        // Only an exact room counts: "core/Events" resolves to "core" and would be listed as
        // missing.
        if (RoomOf(folder) != folder) {
            missing.push_back(folder);
        }
    }
    return missing;
}

}  // namespace Layering
