#include "platform/content/FieldReader.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/base/Format.h"

namespace Engine {

namespace detail {

EnumMembers KeepUniqueNames(const std::vector<ProbedMember>& probed) {
    // Nearly every probed value is a fallback, in long runs of one name: count runs, not values.
    struct Run {
        std::string_view name;
        int64_t firstValue;
        std::size_t length;
    };
    std::vector<Run> runs;
    for (const ProbedMember& member : probed) {
        if (!runs.empty() && runs.back().name == member.name) {
            ++runs.back().length;
        } else {
            runs.push_back({member.name, member.value, 1});
        }
    }
    std::map<std::string_view, std::size_t> uses;
    for (const Run& run : runs) {
        uses[run.name] += run.length;
    }
    EnumMembers members;
    for (const Run& run : runs) {
        if (!run.name.empty() && uses[run.name] == 1) {
            members.push_back({std::string(run.name), run.firstValue});
        }
    }
    return members;
}

}  // namespace detail

namespace {

const Json::Value& NoFields() {
    static const Json::Value empty = Json::Value::object();
    return empty;
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

std::string MemberList(const detail::EnumMembers& members) {
    std::string list;
    for (const detail::EnumMember& member : members) {
        list += (list.empty() ? "" : ", ") + member.name;
    }
    return list;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// "#rrggbb" or "#rrggbbaa" into four channels in 0..1.
bool ParseHexColour(const std::string& text, double* channels) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return false;
    }
    channels[3] = 1.0;
    for (std::size_t i = 1, channel = 0; i < text.size(); i += 2, ++channel) {
        const int high = HexDigit(text[i]);
        const int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        channels[channel] = (high * 16 + low) / 255.0;
    }
    return true;
}

}  // namespace

FieldReader::FieldReader(const Json::Value& fields, IFieldResolver& resolver, std::string file, std::string place,
                         std::string pathPrefix)
    : _fields(fields.is_null() ? NoFields() : fields),
      _resolver(resolver),
      _file(std::move(file)),
      _place(std::move(place)),
      _path(std::move(pathPrefix)) {
    if (!_fields.is_object()) {
        Fail("expected an object of fields {\"name\": value, ...}, got " + Describe(_fields));
    }
}

void FieldReader::Finish(std::string_view owner, std::initializer_list<std::string_view> alsoAllowed) const {
    if (_keysRead == _fields.size()) {
        return;  // every key was a field read
    }
    for (const auto& [key, value] : _fields.items()) {
        if (std::find(_visited.begin(), _visited.end(), key) != _visited.end() ||
            std::find(alsoAllowed.begin(), alsoAllowed.end(), key) != alsoAllowed.end()) {
            continue;
        }
        std::string known;
        for (const std::string_view name : _visited) {
            known += (known.empty() ? "" : ", ") + std::string(name);
        }
        for (const std::string_view name : alsoAllowed) {
            known += (known.empty() ? "" : ", ") + std::string(name);
        }
        FieldReader at(*this);
        at.PushField(key);
        at.Fail("unknown field " + Quoted(key) + " (" + std::string(owner) +
                (known.empty() ? " has no authored fields)" : " has: " + known + ")"));
    }
}

void FieldReader::Fail(const std::string& message) const {
    std::string place = _place;
    if (!_path.empty()) {
        place += (place.empty() ? "" : ", ") + std::string("field ") + _path;
    }
    throw ContentError(_file, std::move(place), message);
}

void FieldReader::NoteKeyRead(std::size_t index) {
    constexpr std::size_t kBits = 64;
    if (index < kBits) {
        const std::uint64_t bit = std::uint64_t{1} << index;
        if ((_firstKeysRead & bit) == 0) {
            _firstKeysRead |= bit;
            ++_keysRead;
        }
        return;
    }
    if (_laterKeysRead.empty()) {
        _laterKeysRead.resize(_fields.size() - kBits);
    }
    if (!_laterKeysRead[index - kBits]) {
        _laterKeysRead[index - kBits] = true;
        ++_keysRead;
    }
}

const Json::Value* FieldReader::Find(std::string_view name) {
    // The object keeps its keys in order and finds by walking them anyway; walking here spares
    // a copy of the name for each field read.
    std::size_t index = 0;
    for (auto it = _fields.begin(); it != _fields.end(); ++it, ++index) {
        if (it.key() == name) {
            NoteKeyRead(index);
            return &*it;
        }
    }
    return nullptr;
}

std::size_t FieldReader::PushField(std::string_view name) {
    const std::size_t mark = _path.size();
    if (!_path.empty()) {
        _path += '.';
    }
    _path += name;
    return mark;
}

std::size_t FieldReader::PushIndex(std::size_t index) {
    const std::size_t mark = _path.size();
    _path += "[" + std::to_string(index) + "]";
    return mark;
}

bool FieldReader::ReadBool(const Json::Value& value) const {
    if (!value.is_boolean()) {
        Fail("expected true or false, got " + Describe(value));
    }
    return value.get<bool>();
}

int64_t FieldReader::ReadInteger(const Json::Value& value, int64_t low, int64_t high) const {
    const std::string range = "[" + std::to_string(low) + ", " + std::to_string(high) + "]";
    if (value.is_number_unsigned()) {
        const auto number = value.get<uint64_t>();
        if (number > static_cast<uint64_t>(high)) {
            Fail(std::to_string(number) + " is out of range " + range);
        }
        return static_cast<int64_t>(number);
    }
    if (value.is_number_integer()) {
        const auto number = value.get<int64_t>();
        if (number < low || number > high) {
            Fail(std::to_string(number) + " is out of range " + range);
        }
        return number;
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        if (std::floor(number) != number) {
            Fail("expected a whole number, got " + Describe(value));
        }
        // (double)INT64_MAX rounds up to 2^63, which no int64 holds.
        if (number < static_cast<double>(low) || number > static_cast<double>(high) || number >= 0x1p63) {
            Fail(Describe(value) + " is out of range " + range);
        }
        return static_cast<int64_t>(number);
    }
    Fail("expected a whole number, got " + Describe(value));
}

double FieldReader::ReadNumber(const Json::Value& value, double largest) const {
    if (!value.is_number()) {
        Fail("expected a number, got " + Describe(value));
    }
    const double number = value.get<double>();
    if (!std::isfinite(number) || std::abs(number) > largest) {
        // The float's own shortest text: the limit as the designer's field holds it.
        const std::string limit = largest <= std::numeric_limits<float>::max()
                                      ? FormatFloat(static_cast<float>(largest))
                                      : FormatFloat(largest);
        Fail(Describe(value) + " is out of range [-" + limit + ", " + limit + "]");
    }
    return number;
}

std::string FieldReader::ReadString(const Json::Value& value) const {
    if (!value.is_string()) {
        Fail("expected a text \"...\", got " + Describe(value));
    }
    return value.get<std::string>();
}

int64_t FieldReader::ReadEnumMember(const Json::Value& value, const detail::EnumMembers& members,
                                    const std::string& enumName) const {
    if (value.is_string()) {
        const auto& name = value.get_ref<const std::string&>();
        for (const detail::EnumMember& member : members) {
            if (member.name == name) {
                return member.value;
            }
        }
        Fail("unknown " + enumName + " " + Quoted(name) + " (one of: " + MemberList(members) + ")");
    }
    if (value.is_number()) {
        const int64_t number =
            ReadInteger(value, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
        for (const detail::EnumMember& member : members) {
            if (member.value == number) {
                return number;
            }
        }
        Fail(std::to_string(number) + " is no " + enumName + " (one of: " + MemberList(members) + ")");
    }
    Fail("expected a " + enumName + " name or number, got " + Describe(value));
}

void FieldReader::ReadNumbers(const Json::Value& value, int count, double* numbers, double largest) const {
    const bool colour = count == 4;
    if (value.is_array() && (static_cast<int>(value.size()) == count || (colour && value.size() == 3))) {
        bool allNumbers = true;
        for (const auto& item : value) {
            allNumbers = allNumbers && item.is_number();
        }
        if (allNumbers) {
            for (std::size_t i = 0; i < value.size(); ++i) {
                numbers[i] = ReadNumber(value[i], largest);
            }
            return;
        }
    }
    if (colour && value.is_string() && ParseHexColour(value.get<std::string>(), numbers)) {
        return;
    }
    switch (count) {
        case 2:
            Fail("expected [x, y], got " + Describe(value));
        case 3:
            Fail("expected [x, y, z], got " + Describe(value));
        default:
            Fail("expected [x, y, z, w] or a colour [r, g, b], [r, g, b, a], \"#rrggbb\", \"#rrggbbaa\", got " +
                 Describe(value));
    }
}

GameObject& FieldReader::ReadObjectReference(const Json::Value& value, std::string* componentName) {
    const char* shape = componentName != nullptr
                            ? "{\"object\": \"path\"} or {\"object\": \"path\", \"component\": \"Type\"}"
                            : "{\"object\": \"path\"}";
    if (!value.is_object() || !value.contains("object") || !value["object"].is_string()) {
        Fail(std::string("expected a reference ") + shape + " or null, got " + Describe(value));
    }
    for (const auto& [key, member] : value.items()) {
        if (key == "object") {
            continue;
        }
        if (key == "component" && componentName != nullptr) {
            if (!member.is_string() || member.get<std::string>().empty()) {
                Fail("\"component\" takes a component type name, got " + Describe(member));
            }
            *componentName = member.get<std::string>();
            continue;
        }
        Fail("unknown key " + Quoted(key) + " in a reference; expected " + shape);
    }
    try {
        return _resolver.ResolveObject(value["object"].get<std::string>());
    } catch (const ContentFault& fault) {
        Fail(fault.what());
    }
}

Component& FieldReader::ResolveComponentOn(GameObject& object, const std::string& typeName) {
    try {
        return _resolver.ResolveComponent(object, typeName);
    } catch (const ContentFault& fault) {
        Fail(fault.what());
    }
}

TemplateHandle FieldReader::ReadTemplateReference(const Json::Value& value) {
    if (!value.is_object() || value.size() != 1 || !value.contains("template") || !value["template"].is_string()) {
        Fail("expected a template {\"template\": \"path.json\"} or null, got " + Describe(value));
    }
    try {
        return _resolver.ResolveTemplate(value["template"].get<std::string>(), _deferTemplates);
    } catch (const ContentFault& fault) {
        Fail(fault.what());
    }
}

void FieldReader::CheckTemplateRoot(const TemplateHandle& handle, bool (*isA)(const Component&),
                                    const std::string& rootType) {
    bool has = false;
    try {
        has = _resolver.TemplateRootHas(handle, isA, rootType);
    } catch (const ContentFault& fault) {
        Fail(fault.what());
    }
    if (!has) {
        Fail("template " + Quoted(handle.path()) + " has no " + rootType + " component on its root");
    }
}

Asset& FieldReader::ReadAssetReference(const Json::Value& value) {
    if (!value.is_object() || value.size() != 1 || !value.contains("asset") || !value["asset"].is_string()) {
        Fail("expected an asset {\"asset\": \"path.json\"} or null, got " + Describe(value));
    }
    try {
        return _resolver.ResolveAsset(value["asset"].get<std::string>());
    } catch (const ContentFault& fault) {
        Fail(fault.what());
    }
}

std::string FieldReader::ObjectPathOf(const Json::Value& reference) {
    return reference.value("object", std::string());
}

std::string FieldReader::ObjectLabel(const std::string& path) {
    return path.empty() ? "the root object" : "object " + Quoted(path);
}

std::string FieldReader::Describe(const Json::Value& value) {
    constexpr std::size_t kLongest = 40;
    std::string text = Json::ToText(value);
    if (text.size() > kLongest) {
        text = text.substr(0, kLongest) + "...";
    }
    return text;
}

}  // namespace Engine
