#pragma once
// The privacy-policy profile is not built yet: it holds nothing and every member raises
// NotImplementedError, so a caller learns at once instead of reading empty values.

#include <stdexcept>

#include "player/IPrivacyPolicy.h"

namespace Core::PlayerModule {

class NotImplementedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class PrivacyPolicy final : public IPrivacyPolicy {
public:
    std::string Name() const override;
    int32_t Age() const override;
    std::string Country() const override;
    std::string Avater() const override;
    void SetName(const std::string& name) override;
    void SetAge(int32_t age) override;
    void SetCountry(const std::string& country) override;
    void SetAvatar(const std::string& avatarName) override;
};

}  // namespace Core::PlayerModule
