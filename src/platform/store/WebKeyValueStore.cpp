#include "platform/store/WebKeyValueStore.h"

#include <emscripten.h>

#include <cstdlib>
#include <stdexcept>

#include "platform/store/SingleItemKeyValueStore.h"

namespace Engine {

namespace {

// Each returns what the browser said when it threw (to be freed), or null. Reading localStorage
// itself throws where storage is turned off, so every access is inside the try.
// clang-format off
EM_JS(char*, squad_storage_read, (const char* name, char** text), {
    try {
        const value = window.localStorage.getItem(UTF8ToString(name));
        HEAPU32[text >> 2] = value === null ? 0 : allocateUTF8(value);
        return 0;
    } catch (e) {
        return allocateUTF8(String(e));
    }
});

EM_JS(char*, squad_storage_write, (const char* name, const char* text), {
    try {
        window.localStorage.setItem(UTF8ToString(name), UTF8ToString(text));
        return 0;
    } catch (e) {
        return allocateUTF8(String(e));
    }
});
// clang-format on

// Takes ownership of a text the JS side allocated.
std::string Take(char* text) {
    std::string taken(text);
    std::free(text);
    return taken;
}

class LocalStorageItem final : public IStorageItem {
public:
    explicit LocalStorageItem(std::string name) : _name(std::move(name)) {}

    std::optional<std::string> Read() override {
        char* text = nullptr;
        if (char* error = squad_storage_read(_name.c_str(), &text)) {
            throw std::runtime_error(Take(error));
        }
        if (text == nullptr) {
            return std::nullopt;
        }
        return Take(text);
    }
    void Write(const std::string& text) override {
        if (char* error = squad_storage_write(_name.c_str(), text.c_str())) {
            throw std::runtime_error(Take(error));
        }
    }
    std::string Name() const override { return "localStorage item \"" + _name + "\""; }

private:
    std::string _name;
};

}  // namespace

std::unique_ptr<IKeyValueStore> MakeWebKeyValueStore(const std::string& itemName) {
    return std::make_unique<SingleItemKeyValueStore>(std::make_unique<LocalStorageItem>(itemName));
}

}  // namespace Engine
