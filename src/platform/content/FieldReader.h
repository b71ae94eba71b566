#pragma once
// FieldReader: fills the authored fields of one component, asset or nested struct from the
// "fields" object of a content file, checking every value's shape and naming the file, the place
// and the field in every error (ContentError).
//
// A type declares its authored fields with one public member template, each field once, in
// declaration order:
//
//     template <class V>
//     void Authored(V& v) {
//         v("_forwardSpeed", _forwardSpeed);
//         v("_playerCell", _playerCell, Engine::FieldRule::NotEmpty);
//     }
//
// (a derived type calls its base's Authored first; a plain struct that cannot be changed may
// declare a free `template <class V> void Authored(V& v, T& value)` beside itself instead).
// A field missing from the file keeps the value the type gave it, so defaults live in the code
// and a file states only what differs. A key that names no declared field is an error.
//
// Field types and how a file writes them:
//   bool                      true / false
//   integers, floats          numbers (integers range-checked, 5.0 reads as 5)
//   enums                     the value's name ("Th_Red") when the enum declares EnumName (see
//                             Format.h; a name that EnumName gives to several values, such as its
//                             "Unknown" fallback, is no member), or the integer value
//   std::string               "text"
//   glm::vec2/vec3/vec4       [x, y], [x, y, z], [x, y, z, w]; a vec4 (a colour) also takes
//                             [r, g, b] (alpha 1) and "#rrggbb" / "#rrggbbaa"
//   glm::quat                 Euler angles in degrees [x, y, z]
//   std::optional<X>          absent or null: none; else an X
//   std::vector<X>            [X, ...]
//   Ref<GameObject>           {"object": "path/in/template"}; "" is the template's root
//   Ref<C>, C a component     {"object": "path"} (the first component of type C there) or
//                             {"object": "path", "component": "TypeName"}
//   TemplateHandle            {"template": "path.json"}
//   TemplateOf<T>             the same; the template's root must carry a T
//   T*, T an Asset type       {"asset": "path.json"}, the one shared object of that file
//   a struct with Authored    {"field": value, ...}
// References, handles and asset pointers also take null (none). Object references are resolved
// in the instance being built, so each instance of a template refers to its own objects; assets
// cannot refer to scene objects. Paths of templates and assets are relative to the content
// directory, with or without ".json".
//
// Does not convert between types, read scene objects' own properties, or own anything it reads.

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/base/Format.h"
#include "platform/base/Json.h"
#include "platform/base/TypeName.h"
#include "platform/content/ContentError.h"
#include "platform/content/TemplateHandle.h"
#include "platform/scene/Asset.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace Engine {

// What a field must satisfy besides its shape.
enum class FieldRule : unsigned {
    None = 0,
    Required = 1,  // the file must state it
    NotEmpty = 2,  // a list with entries, a non-empty text, a reference, handle or asset that is set
    // Templates (or a list of them) whose files are only found when the field is read: each is
    // read, built and checked (its root's type too) when its prototype is first needed
    // (TemplateHandle::Prototype, ContentLoader::Build), so a long list costs nothing until used.
    Deferred = 4,
};

constexpr FieldRule operator|(FieldRule a, FieldRule b) {
    return static_cast<FieldRule>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasRule(FieldRule set, FieldRule rule) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(rule)) != 0;
}

// What a field reader asks of the loader while it reads one file. A reference that cannot be
// resolved throws ContentFault (the reader adds the place); a fault inside another file that the
// reference loads throws that file's ContentError.
class IFieldResolver {
public:
    virtual ~IFieldResolver() = default;
    // An object of the template being built, by names from its root; "" is the root.
    virtual GameObject& ResolveObject(std::string_view path) = 0;
    // The first component registered under `typeName` on the object.
    virtual Component& ResolveComponent(GameObject& object, std::string_view typeName) = 0;
    // `deferred`: only find the file; it is loaded when its prototype is first needed.
    virtual TemplateHandle ResolveTemplate(std::string_view path, bool deferred) = 0;
    // Whether a component on the template's root passes `isA`; for a deferred template, true, and
    // the check made (failing with `rootType` named) when the template is loaded.
    virtual bool TemplateRootHas(const TemplateHandle& handle, bool (*isA)(const Component&),
                                 const std::string& rootType) = 0;
    virtual Asset& ResolveAsset(std::string_view path) = 0;
};

class FieldReader;

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct RefTarget {
    using type = void;
};
template <class T>
struct RefTarget<Ref<T>> {
    using type = T;
};

template <class T>
struct TemplateRoot {
    using type = void;
};
template <class T>
struct TemplateRoot<TemplateOf<T>> {
    using type = T;
};

template <class T>
struct IsGlmVector : std::false_type {};
template <glm::length_t L, class T, glm::qualifier Q>
struct IsGlmVector<glm::vec<L, T, Q>> : std::true_type {};

template <class T>
constexpr bool IsAssetPointer =
    std::is_pointer_v<T>&& std::is_base_of_v<Asset, std::remove_cv_t<std::remove_pointer_t<T>>>;

template <class T>
concept HasAuthoredMember = requires(T& value, FieldReader& reader) {
    value.Authored(reader);
};
template <class T>
concept HasAuthoredFree = requires(T& value, FieldReader& reader) {
    Authored(reader, value);
};

template <class>
constexpr bool kUnsupported = false;

// The members of an enum as its EnumName gives them, probed once per enum type.
struct EnumMember {
    std::string name;
    int64_t value;
};
using EnumMembers = std::vector<EnumMember>;
// One probed value and the name EnumName gave it (names are the EnumName functions' literals).
struct ProbedMember {
    std::string_view name;
    int64_t value;
};
// Drops names given to more than one value: those are fallbacks, not members.
EnumMembers KeepUniqueNames(const std::vector<ProbedMember>& probed);

template <class E>
const EnumMembers& MembersOf() {
    static_assert(std::is_same_v<decltype(EnumName(E{})), std::string_view>,
                  "EnumName must give a view of a name that lives on (the probe keeps views)");
    static const EnumMembers members = [] {
        using U = std::underlying_type_t<E>;
        const int64_t low = std::max<int64_t>(static_cast<int64_t>(std::numeric_limits<U>::min()), -128);
        const int64_t high = std::min<int64_t>(static_cast<int64_t>(std::numeric_limits<U>::max()), 1023);
        std::vector<ProbedMember> probed;
        probed.reserve(static_cast<std::size_t>(high - low + 1));
        for (int64_t i = low; i <= high; ++i) {
            probed.push_back({EnumName(static_cast<E>(i)), i});
        }
        return KeepUniqueNames(probed);
    }();
    return members;
}

}  // namespace detail

class FieldReader {
public:
    // `fields` is the JSON object to read (null reads as no fields); `file` and `place` name where
    // it is, for errors; `pathPrefix` is the field path of a nested struct ("_levels[2]").
    FieldReader(const Json::Value& fields, IFieldResolver& resolver, std::string file, std::string place,
                std::string pathPrefix = {});

    // Reads one field; `name` must outlive the reader (the Authored functions pass literals).
    template <class T>
    void operator()(std::string_view name, T& field, FieldRule rules = FieldRule::None) {
        _visited.emplace_back(name);
        const std::size_t mark = PushField(name);
        const Json::Value* value = Find(name);
        if (value == nullptr) {
            if (HasRule(rules, FieldRule::Required)) {
                Fail("missing; this field is required");
            }
        } else {
            _deferTemplates = HasRule(rules, FieldRule::Deferred);
            Read(*value, field);
            _deferTemplates = false;
        }
        if (HasRule(rules, FieldRule::NotEmpty)) {
            if constexpr (CanBeEmpty<T>) {
                if (IsEmpty(field)) {
                    Fail("must not be empty");
                }
            } else {
                throw std::logic_error("FieldRule::NotEmpty on field " + std::string(name) + ", which cannot be empty");
            }
        }
        _path.resize(mark);
    }

    // After the owner's Authored: every key of the file must have been a declared field or one
    // of `alsoAllowed` (keys its caller reads). `owner` names the type in the error
    // ("unknown field \"_sped\" (Cell has: ...)").
    void Finish(std::string_view owner, std::initializer_list<std::string_view> alsoAllowed = {}) const;

    // Throws the ContentError for the current place.
    [[noreturn]] void Fail(const std::string& message) const;

private:
    template <class T>
    void Read(const Json::Value& value, T& out) {
        if constexpr (std::is_same_v<T, bool>) {
            out = ReadBool(value);
        } else if constexpr (std::is_integral_v<T>) {
            const int64_t high = static_cast<uint64_t>(std::numeric_limits<T>::max()) >
                                         static_cast<uint64_t>(std::numeric_limits<int64_t>::max())
                                     ? std::numeric_limits<int64_t>::max()
                                     : static_cast<int64_t>(std::numeric_limits<T>::max());
            out = static_cast<T>(ReadInteger(value, static_cast<int64_t>(std::numeric_limits<T>::min()), high));
        } else if constexpr (std::is_floating_point_v<T>) {
            out = static_cast<T>(ReadNumber(value, static_cast<double>(std::numeric_limits<T>::max())));
        } else if constexpr (std::is_enum_v<T>) {
            ReadEnum(value, out);
        } else if constexpr (std::is_same_v<T, std::string>) {
            out = ReadString(value);
        } else if constexpr (detail::IsGlmVector<T>::value) {
            ReadVector(value, out);
        } else if constexpr (std::is_same_v<T, glm::quat>) {
            glm::vec3 degrees{0.0f};
            ReadVector(value, degrees);
            out = EulerToQuat(degrees);
        } else if constexpr (detail::IsOptional<T>::value) {
            if (value.is_null()) {
                out.reset();
            } else {
                typename T::value_type inner{};
                Read(value, inner);
                out = std::move(inner);
            }
        } else if constexpr (detail::IsVector<T>::value) {
            ReadList(value, out);
        } else if constexpr (!std::is_void_v<typename detail::RefTarget<T>::type>) {
            ReadRef(value, out);
        } else if constexpr (std::is_base_of_v<TemplateHandle, T>) {
            ReadTemplate(value, out);
        } else if constexpr (detail::IsAssetPointer<T>) {
            ReadAsset(value, out);
        } else if constexpr (detail::HasAuthoredMember<T> || detail::HasAuthoredFree<T>) {
            ReadStruct(value, out);
        } else {
            static_assert(detail::kUnsupported<T>, "this type cannot be an authored field");
        }
    }

    template <class E>
    void ReadEnum(const Json::Value& value, E& out) {
        using U = std::underlying_type_t<E>;
        if constexpr (NamedEnum<E>) {
            out = static_cast<E>(ReadEnumMember(value, detail::MembersOf<E>(), TypeName<E>()));
        } else {
            out = static_cast<E>(ReadInteger(value, static_cast<int64_t>(std::numeric_limits<U>::min()),
                                             static_cast<int64_t>(std::numeric_limits<U>::max())));
        }
    }

    template <glm::length_t L, class T, glm::qualifier Q>
    void ReadVector(const Json::Value& value, glm::vec<L, T, Q>& out) {
        static_assert(std::is_floating_point_v<T>, "authored vectors are of floats");
        double numbers[4] = {0.0, 0.0, 0.0, 1.0};
        ReadNumbers(value, static_cast<int>(L), numbers, static_cast<double>(std::numeric_limits<T>::max()));
        for (glm::length_t i = 0; i < L; ++i) {
            out[i] = static_cast<T>(numbers[i]);
        }
    }

    template <class T>
    void ReadList(const Json::Value& value, std::vector<T>& out) {
        if (!value.is_array()) {
            Fail("expected a list [...], got " + Describe(value));
        }
        std::vector<T> items;
        items.reserve(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            const std::size_t mark = PushIndex(i);
            T item{};
            Read(value[i], item);
            items.push_back(std::move(item));
            _path.resize(mark);
        }
        out = std::move(items);
    }

    template <class T>
    void ReadRef(const Json::Value& value, Ref<T>& out) {
        if (value.is_null()) {
            out.Reset();
            return;
        }
        if constexpr (std::is_same_v<T, GameObject>) {
            out = Ref<GameObject>(&ReadObjectReference(value, nullptr));
        } else {
            static_assert(std::is_base_of_v<Component, T>, "a Ref field refers to a scene object or a component");
            std::string typeName;
            GameObject& object = ReadObjectReference(value, &typeName);
            Component* found = nullptr;
            if (typeName.empty()) {
                found = object.GetComponent<T>();
                if (found == nullptr) {
                    Fail(ObjectLabel(ObjectPathOf(value)) + " has no " + TypeName<T>() + " component");
                }
            } else {
                found = &ResolveComponentOn(object, typeName);
            }
            T* typed = dynamic_cast<T*>(found);
            if (typed == nullptr) {
                Fail("component " + typeName + " is not a " + TypeName<T>());
            }
            out = Ref<T>(typed);
        }
    }

    template <class H>
    void ReadTemplate(const Json::Value& value, H& out) {
        if (value.is_null()) {
            out = H{};
            return;
        }
        const TemplateHandle handle = ReadTemplateReference(value);
        if constexpr (std::is_same_v<H, TemplateHandle>) {
            out = handle;
        } else {
            using Root = typename detail::TemplateRoot<H>::type;
            static_assert(!std::is_void_v<Root>, "template fields are TemplateHandle or TemplateOf<T>");
            CheckTemplateRoot(
                handle, +[](const Component& c) { return dynamic_cast<const Root*>(&c) != nullptr; }, TypeName<Root>());
            out = H(handle);
        }
    }

    template <class P>
    void ReadAsset(const Json::Value& value, P& out) {
        using A = std::remove_cv_t<std::remove_pointer_t<P>>;
        if (value.is_null()) {
            out = nullptr;
            return;
        }
        Asset& asset = ReadAssetReference(value);
        A* typed = dynamic_cast<A*>(&asset);
        if (typed == nullptr) {
            Fail("asset \"" + asset.assetPath() + "\" is not a " + TypeName<A>());
        }
        out = typed;
    }

    template <class T>
    void ReadStruct(const Json::Value& value, T& out) {
        if (!value.is_object()) {
            Fail("expected an object with the fields of " + TypeName<T>() + ", got " + Describe(value));
        }
        FieldReader nested(value, _resolver, _file, _place, _path);
        if constexpr (detail::HasAuthoredMember<T>) {
            out.Authored(nested);
        } else {
            Authored(nested, out);
        }
        nested.Finish(TypeName<T>());
    }

    template <class T>
    static constexpr bool CanBeEmpty =
        detail::IsVector<T>::value || std::is_same_v<T, std::string> || detail::IsOptional<T>::value ||
        !std::is_void_v<typename detail::RefTarget<T>::type> || std::is_base_of_v<TemplateHandle, T> ||
        detail::IsAssetPointer<T>;

    template <class T>
    static bool IsEmpty(const T& field) {
        if constexpr (detail::IsVector<T>::value || std::is_same_v<T, std::string>) {
            return field.empty();
        } else if constexpr (detail::IsOptional<T>::value) {
            return !field.has_value();
        } else {
            return !static_cast<bool>(field);
        }
    }

    // The field's value, or nullptr; counts the keys read, so Finish knows when none is left.
    const Json::Value* Find(std::string_view name);
    void NoteKeyRead(std::size_t index);
    std::size_t PushField(std::string_view name);
    std::size_t PushIndex(std::size_t index);

    bool ReadBool(const Json::Value& value) const;
    int64_t ReadInteger(const Json::Value& value, int64_t low, int64_t high) const;
    // A number whose magnitude is at most `largest` (the range of the field's type): a float field
    // read from 1e39 would be infinite, and positions and sizes built on it never finite again.
    double ReadNumber(const Json::Value& value, double largest) const;
    std::string ReadString(const Json::Value& value) const;
    int64_t ReadEnumMember(const Json::Value& value, const detail::EnumMembers& members,
                           const std::string& enumName) const;
    // `count` numbers; four (a colour) also accepts three and a "#rrggbb[aa]" text.
    void ReadNumbers(const Json::Value& value, int count, double* numbers, double largest) const;

    // {"object": path} (and "component" when `componentName` is given, which receives it).
    GameObject& ReadObjectReference(const Json::Value& value, std::string* componentName);
    Component& ResolveComponentOn(GameObject& object, const std::string& typeName);
    TemplateHandle ReadTemplateReference(const Json::Value& value);
    void CheckTemplateRoot(const TemplateHandle& handle, bool (*isA)(const Component&), const std::string& rootType);
    Asset& ReadAssetReference(const Json::Value& value);
    static std::string ObjectPathOf(const Json::Value& reference);
    // "the root object" or "object \"path\"".
    static std::string ObjectLabel(const std::string& path);

    // The value's JSON text, shortened, for "got ..." in errors.
    static std::string Describe(const Json::Value& value);

    const Json::Value& _fields;
    IFieldResolver& _resolver;
    std::string _file;
    std::string _place;
    std::string _path;
    std::vector<std::string_view> _visited;  // the names of the fields read (their callers' literals)
    // Which keys of _fields were read, by their order: the first 64 in a word (no allocation for
    // nearly every object), the rest in a list.
    std::uint64_t _firstKeysRead = 0;
    std::vector<bool> _laterKeysRead;
    std::size_t _keysRead = 0;
    bool _deferTemplates = false;  // reading a field with FieldRule::Deferred
};

}  // namespace Engine
