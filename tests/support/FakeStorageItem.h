#pragma once
// An item storage for tests of the single-item store: the text lives in a Shelf the test keeps,
// so it outlives the store (as localStorage outlives the page) and can be made to fail.

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/store/SingleItemKeyValueStore.h"

namespace TestSupport {

struct Shelf {
    std::optional<std::string> text;
    bool failReads = false;
    bool failWrites = false;
    int writes = 0;
};

class FakeStorageItem final : public Engine::IStorageItem {
public:
    explicit FakeStorageItem(Shelf& shelf) : _shelf(shelf) {}

    std::optional<std::string> Read() override {
        if (_shelf.failReads) {
            throw std::runtime_error("SecurityError: storage is disabled");
        }
        return _shelf.text;
    }
    void Write(const std::string& text) override {
        if (_shelf.failWrites) {
            throw std::runtime_error("QuotaExceededError: the quota has been exceeded");
        }
        _shelf.text = text;
        ++_shelf.writes;
    }
    std::string Name() const override { return "test item"; }

private:
    Shelf& _shelf;
};

inline std::unique_ptr<Engine::SingleItemKeyValueStore> StoreOnShelf(Shelf& shelf) {
    return std::make_unique<Engine::SingleItemKeyValueStore>(std::make_unique<FakeStorageItem>(shelf));
}

}  // namespace TestSupport
