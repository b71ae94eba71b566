#pragma once
// The player's privacy-policy profile.

#include <cstdint>
#include <string>

namespace Core::PlayerModule {

class IPrivacyPolicy {
public:
    virtual ~IPrivacyPolicy() = default;
    virtual std::string Name() const = 0;
    virtual int32_t Age() const = 0;
    virtual std::string Country() const = 0;
    virtual std::string Avater() const = 0;
    virtual void SetName(const std::string& name) = 0;
    virtual void SetAge(int32_t age) = 0;
    virtual void SetCountry(const std::string& country) = 0;
    virtual void SetAvatar(const std::string& avatarName) = 0;
};

}  // namespace Core::PlayerModule
