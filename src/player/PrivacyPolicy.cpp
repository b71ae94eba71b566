#include "player/PrivacyPolicy.h"

namespace Core::PlayerModule {

namespace {
[[noreturn]] void NotImplemented(const char* member) {
    throw NotImplementedError(std::string("PrivacyPolicy::") + member + " is not implemented");
}
}  // namespace

std::string PrivacyPolicy::Name() const {
    NotImplemented("Name");
}
int32_t PrivacyPolicy::Age() const {
    NotImplemented("Age");
}
std::string PrivacyPolicy::Country() const {
    NotImplemented("Country");
}
std::string PrivacyPolicy::Avater() const {
    NotImplemented("Avater");
}
void PrivacyPolicy::SetName(const std::string&) {
    NotImplemented("SetName");
}
void PrivacyPolicy::SetAge(int32_t) {
    NotImplemented("SetAge");
}
void PrivacyPolicy::SetCountry(const std::string&) {
    NotImplemented("SetCountry");
}
void PrivacyPolicy::SetAvatar(const std::string&) {
    NotImplemented("SetAvatar");
}

}  // namespace Core::PlayerModule
