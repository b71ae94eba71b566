#pragma once
// Parts of the player's data that store themselves. IStoragable<> writes to and reads from the
// key-value store; IStoragable<TData> writes into and reads from a storage record of type TData.

namespace Core::Storage {

template <class TData = void>
class IStoragable {
public:
    virtual ~IStoragable() = default;
    virtual void Save(TData& data) = 0;
    virtual void Load(TData& data) = 0;
};

template <>
class IStoragable<void> {
public:
    virtual ~IStoragable() = default;
    virtual void Save() = 0;
    virtual void Load() = 0;
};

}  // namespace Core::Storage
