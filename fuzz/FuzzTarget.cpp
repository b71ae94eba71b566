// One libFuzzer target: SQUAD_FUZZ_ENTRY names the entry point it drives.

#include "fuzz/FuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return SQUAD_FUZZ_ENTRY(data, size);
}
