#pragma once
// A key-value store for tests of saving: a memory store underneath, with the failures of a real
// disk on demand.

#include <string>
#include <string_view>
#include <vector>

#include "platform/store/MemoryKeyValueStore.h"

namespace TestSupport {

// Forwards to a memory store, remembering the order of writes, and failing like a full disk: on
// one chosen key, or on every write and commit while `failWrites` is set.
class WatchedStore final : public Engine::IKeyValueStore {
public:
    int32_t GetInt(std::string_view key, int32_t d) override { return _inner.GetInt(key, d); }
    std::string GetString(std::string_view key, std::string_view d) override { return _inner.GetString(key, d); }
    void SetInt(std::string_view key, int32_t value) override {
        Written(key);
        _inner.SetInt(key, value);
    }
    void SetString(std::string_view key, std::string_view value) override {
        Written(key);
        _inner.SetString(key, value);
    }
    bool HasKey(std::string_view key) override { return _inner.HasKey(key); }
    void DeleteKey(std::string_view key) override { _inner.DeleteKey(key); }
    void DeleteAll() override { _inner.DeleteAll(); }
    std::vector<std::string> Keys() override { return _inner.Keys(); }
    Engine::StoredValue Get(std::string_view key) override { return _inner.Get(key); }
    void BeginTransaction() override { _inner.BeginTransaction(); }
    void Commit() override {
        if (failWrites) {
            throw Engine::KeyValueStoreError("disk full");
        }
        _inner.Commit();
    }
    void Rollback() override { _inner.Rollback(); }
    bool InTransaction() const override { return _inner.InTransaction(); }

    std::vector<std::string> writes;
    std::string failOn;
    bool failWrites = false;

private:
    void Written(std::string_view key) {
        if (failWrites || key == failOn) {
            throw Engine::KeyValueStoreError("disk full");
        }
        writes.emplace_back(key);
    }
    Engine::MemoryKeyValueStore _inner;
};

}  // namespace TestSupport
