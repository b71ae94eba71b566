#pragma once
// The fuzzing entry points: each takes one input of arbitrary bytes and runs it through a part of
// the game that reads data from outside (stored records, content, scenario scripts, the command
// line). An input may be anything; the entry aborts only when the code breaks a promise (a crash,
// a repaired save that does not read back whole), which is what the fuzzer looks for.
// The same functions run under libFuzzer (fuzz/FuzzTarget.cpp) and in the regression replay of
// the tests, which feeds them every file under fuzz/regressions/<name>/.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace Fuzz {

using Entry = int (*)(const std::uint8_t* data, std::size_t size);

struct Target {
    std::string_view name;  // the folder of its corpora: fuzz/regressions/<name>/
    Entry entry;
};

// The stored keys, split at '\x1e' in the order of StoredRecordKeys(); "i:N" stores the integer N.
int RecordReaders(const std::uint8_t* data, std::size_t size);
// One content file, loaded beside a copy of the shipped content so its references resolve.
int ContentFile(const std::uint8_t* data, std::size_t size);
// A whole content tree checked like `squad check-content`: files split at '\x1e', each
// "relative/path.json\n" followed by its text.
int ContentTree(const std::uint8_t* data, std::size_t size);
// A scenario script, run against an empty world for a few hundred frames at most.
int ScenarioScript(const std::uint8_t* data, std::size_t size);
// The command line of `squad`, one argument a line.
int CommandLine(const std::uint8_t* data, std::size_t size);
// The bytes of the native store's file, opened as the game opens it, read, and saved to once.
int StoreFile(const std::uint8_t* data, std::size_t size);
// The text of the web store's item, read as the page reads it, saved to once and read again.
int WebItem(const std::uint8_t* data, std::size_t size);

const std::vector<Target>& Targets();

// The keys of the player's stored records, in the order the records target reads its parts.
// A new key goes at the end, so the inputs already kept still mean what they meant.
std::span<const char* const> StoredRecordKeys();

// The separator of parts within one input.
constexpr char PartSeparator = '\x1e';
std::vector<std::string_view> SplitParts(std::string_view input, char separator = PartSeparator);

}  // namespace Fuzz
