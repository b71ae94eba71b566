#include "platform/store/MemoryKeyValueStore.h"

#include "platform/base/Log.h"

namespace Engine {

int32_t MemoryKeyValueStore::GetInt(std::string_view key, int32_t defaultValue) {
    const auto it = _values.find(key);
    if (it == _values.end()) {
        return defaultValue;
    }
    if (const auto* value = std::get_if<int32_t>(&it->second)) {
        return *value;
    }
    Log::Warning("Stored \"{0}\" holds a text where an integer was expected; using {1}", key, defaultValue);
    return defaultValue;
}

std::string MemoryKeyValueStore::GetString(std::string_view key, std::string_view defaultValue) {
    const auto it = _values.find(key);
    if (it == _values.end()) {
        return std::string(defaultValue);
    }
    if (const auto* value = std::get_if<std::string>(&it->second)) {
        return *value;
    }
    Log::Warning("Stored \"{0}\" holds an integer where a text was expected; using the default", key);
    return std::string(defaultValue);
}

void MemoryKeyValueStore::SetInt(std::string_view key, int32_t value) {
    _values.insert_or_assign(std::string(key), value);
}

void MemoryKeyValueStore::SetString(std::string_view key, std::string_view value) {
    _values.insert_or_assign(std::string(key), std::string(value));
}

bool MemoryKeyValueStore::HasKey(std::string_view key) {
    return _values.find(key) != _values.end();
}

void MemoryKeyValueStore::DeleteKey(std::string_view key) {
    const auto it = _values.find(key);
    if (it != _values.end()) {
        _values.erase(it);
    }
}

void MemoryKeyValueStore::DeleteAll() {
    _values.clear();
}

std::vector<std::string> MemoryKeyValueStore::Keys() {
    std::vector<std::string> keys;
    keys.reserve(_values.size());
    for (const auto& entry : _values) {
        keys.push_back(entry.first);
    }
    return keys;
}

StoredValue MemoryKeyValueStore::Get(std::string_view key) {
    const auto it = _values.find(key);
    if (it == _values.end()) {
        throw std::out_of_range("no stored value under \"" + std::string(key) + "\"");
    }
    return it->second;
}

void MemoryKeyValueStore::BeginTransaction() {
    if (_beforeTransaction) {
        throw std::logic_error("key-value store: a transaction is already open");
    }
    _beforeTransaction = _values;
}

void MemoryKeyValueStore::Commit() {
    if (!_beforeTransaction) {
        throw std::logic_error("key-value store: commit without a transaction");
    }
    _beforeTransaction.reset();
}

void MemoryKeyValueStore::Rollback() {
    if (!_beforeTransaction) {
        throw std::logic_error("key-value store: rollback without a transaction");
    }
    _values = std::move(*_beforeTransaction);
    _beforeTransaction.reset();
}

}  // namespace Engine
