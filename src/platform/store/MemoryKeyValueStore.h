#pragma once
// A key-value store held in memory, for tests and for runs that must not touch the disk.
// Forgets everything when destroyed.

#include <map>
#include <optional>

#include "platform/store/IKeyValueStore.h"

namespace Engine {

class MemoryKeyValueStore final : public IKeyValueStore {
public:
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) override;
    void SetInt(std::string_view key, int32_t value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    std::vector<std::string> Keys() override;
    StoredValue Get(std::string_view key) override;

    void BeginTransaction() override;
    void Commit() override;
    void Rollback() override;
    bool InTransaction() const override { return _beforeTransaction.has_value(); }

private:
    using Map = std::map<std::string, StoredValue, std::less<>>;

    Map _values;
    // The values as they were when the open transaction began.
    std::optional<Map> _beforeTransaction;
};

}  // namespace Engine
