// Appended to squad.js (--post-js). Every call that may throw a C++ exception goes through a JS
// trampoline that looks the callee up in the wasm table; this toolchain's lookup asks the table
// each time, which took a fifth of the start-up. The table never changes after start (nothing
// adds functions to it), so each entry is looked up once.
var squadTableEntries = [];
getWasmTableEntry = function (index) {
  var entry = squadTableEntries[index];
  if (!entry) {
    squadTableEntries[index] = entry = wasmTable.get(index);
  }
  return entry;
};
