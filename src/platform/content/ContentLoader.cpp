#include "platform/content/ContentLoader.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <typeindex>
#include <unordered_set>

#include "platform/content/ContentFile.h"
#include "platform/content/FieldReader.h"
#include "platform/scene/World.h"

namespace Engine {

namespace {

using detail::ContentFile;

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

const Json::Value& Null() {
    static const Json::Value null;
    return null;
}

std::string ObjectPlace(const std::string& path, const std::string& name) {
    return path.empty() ? "root object " + Quoted(name) : "object " + Quoted(path);
}

// The scene-object properties of an object entry, read like authored fields.
struct ObjectProperties {
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};
    glm::vec3 scale{1.0f};

    template <class V>
    void Authored(V& v) {
        v("name", name, FieldRule::Required | FieldRule::NotEmpty);
        v("tag", tag, FieldRule::NotEmpty);
        v("layer", layer);
        v("active", active);
        v("position", position);
        v("rotation", rotation);
        v("scale", scale);
    }
};

// A nested template instance: the file, and what it changes on the instance's root.
struct InstanceProperties {
    std::string templatePath;
    std::optional<std::string> name;
    std::optional<std::string> tag;
    std::optional<int> layer;
    std::optional<bool> active;
    std::optional<glm::vec3> position;
    std::optional<glm::vec3> rotation;
    std::optional<glm::vec3> scale;

    template <class V>
    void Authored(V& v) {
        v("template", templatePath, FieldRule::NotEmpty);
        v("name", name);
        v("tag", tag);
        v("layer", layer);
        v("active", active);
        v("position", position);
        v("rotation", rotation);
        v("scale", scale);
    }
};

constexpr int kLayerCount = 32;

void CheckObjectNaming(const std::string& file, const std::string& place, const std::string& name,
                       std::optional<int> layer) {
    if (name.find('/') != std::string::npos) {
        throw ContentError(file, place + ", field name", "an object name cannot contain \"/\" (paths use it)");
    }
    if (layer && (*layer < 0 || *layer >= kLayerCount)) {
        throw ContentError(
            file, place + ", field layer",
            "layer " + std::to_string(*layer) + " is out of range [0, " + std::to_string(kLayerCount - 1) + "]");
    }
}

std::string PathFrom(const GameObject& root, const GameObject& object) {
    std::string path;
    for (const GameObject* o = &object; o != nullptr && o != &root; o = o->parent()) {
        path = path.empty() ? o->name() : o->name() + "/" + path;
    }
    return path;
}

// Line and column (from 1) of a byte offset.
std::pair<std::size_t, std::size_t> LineAndColumn(const std::string& text, std::size_t offset) {
    offset = std::min(offset, text.size());
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return {line, offset - lineStart + 1};
}

// The parser's own text without its "[json.exception...] parse error at line L, column C: " prefix.
std::string ParserReason(const std::string& what) {
    const std::size_t column = what.find("column");
    const std::size_t colon = what.find(": ", column == std::string::npos ? 0 : column);
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

// Keeps a file on one of the loader's stacks for a scope, however the scope ends.
class StackEntry {
public:
    StackEntry(std::vector<ContentFile*>& stack, ContentFile& file) : _stack(stack) { _stack.push_back(&file); }
    ~StackEntry() { _stack.pop_back(); }
    StackEntry(const StackEntry&) = delete;
    StackEntry& operator=(const StackEntry&) = delete;

private:
    std::vector<ContentFile*>& _stack;
};

}  // namespace

struct ContentLoader::Pending {
    Component* component;
    const ContentRegistry::ComponentType* type;
    const Json::Value* fields;
    std::string place;
};

// Resolves the references of one file: object paths inside the template being built (none for
// assets), other templates and assets through the loader.
class ContentLoader::Scope final : public IFieldResolver {
public:
    Scope(ContentLoader& loader, GameObject* root) : _loader(loader), _root(root) {}

    GameObject& ResolveObject(std::string_view path) override {
        if (_root == nullptr) {
            throw ContentFault("an asset cannot refer to scene objects");
        }
        GameObject* at = _root;
        if (path.empty()) {
            return *at;
        }
        std::size_t begin = 0;
        while (begin <= path.size()) {
            const std::size_t end = std::min(path.find('/', begin), path.size());
            const std::string_view name = path.substr(begin, end - begin);
            if (name.empty()) {
                throw ContentFault("bad object path " + Quoted(path) +
                                   " (names separated by \"/\", \"\" for the root)");
            }
            GameObject* next = nullptr;
            int matches = 0;
            for (const auto& child : at->children()) {
                if (child->name() == name) {
                    next = next != nullptr ? next : child.get();
                    ++matches;
                }
            }
            const std::string where = at == _root ? "the root" : Quoted(PathFrom(*_root, *at));
            if (matches == 0) {
                throw ContentFault("no object at " + Quoted(path) + " (" + where + " has no child " + Quoted(name) +
                                   ")");
            }
            if (matches > 1) {
                throw ContentFault("object path " + Quoted(path) + " is ambiguous: " + std::to_string(matches) +
                                   " children of " + where + " are named " + Quoted(name));
            }
            at = next;
            begin = end + 1;
        }
        return *at;
    }

    Component& ResolveComponent(GameObject& object, std::string_view typeName) override {
        const ContentRegistry::ComponentType* type = _loader._registry.FindComponent(typeName);
        if (type == nullptr) {
            throw ContentFault("unknown component type " + Quoted(typeName));
        }
        for (const auto& component : object.components()) {
            const Component& candidate = *component;
            if (std::type_index(typeid(candidate)) == type->type) {
                return *component;
            }
        }
        const std::string path = PathFrom(*_root, object);
        throw ContentFault((path.empty() ? "the root object" : "object " + Quoted(path)) + " has no " +
                           std::string(typeName) + " component");
    }

    TemplateHandle ResolveTemplate(std::string_view path, bool deferred) override {
        if (deferred) {
            return TemplateHandle(_loader, _loader.Record(path, "template"));
        }
        ContentFile& file = _loader.LoadTemplateFile(path);
        _loader.NoteReference(file);
        return TemplateHandle(_loader, file);
    }

    bool TemplateRootHas(const TemplateHandle& handle, bool (*isA)(const Component&),
                         const std::string& rootType) override {
        ContentFile& file = _loader.FileOf(handle);
        if (file.state == ContentFile::State::Deferred) {
            file.rootChecks.push_back({isA, rootType});
            return true;
        }
        return _loader.RootHas(file, isA);
    }

    Asset& ResolveAsset(std::string_view path) override {
        ContentFile& file = _loader.LoadAssetFile(path);
        _loader.NoteReference(file);
        return *file.asset;
    }

private:
    ContentLoader& _loader;
    GameObject* _root;
};

ContentLoader::ContentLoader(std::filesystem::path contentDir, const ContentRegistry& registry)
    : _contentDir(std::move(contentDir)), _registry(registry) {}

ContentLoader::~ContentLoader() = default;

std::string ContentLoader::NormalizePath(std::string_view path) {
    if (path.empty()) {
        return {};
    }
    const std::filesystem::path raw{std::string(path)};
    if (raw.is_absolute()) {
        return {};
    }
    std::string normal = raw.lexically_normal().generic_string();
    if (normal.empty() || normal == "." || normal.back() == '/' || normal == ".." || normal.starts_with("../")) {
        return {};
    }
    if (!normal.ends_with(".json")) {
        normal += ".json";
    }
    return normal;
}

std::string ContentLoader::DisplayPath(std::string_view path) const {
    const std::string normal = NormalizePath(path);
    return (_contentDir / (normal.empty() ? std::string(path) : normal)).generic_string();
}

template <class F>
auto ContentLoader::Guarded(std::string_view path, F&& operation) -> decltype(operation()) {
    const bool outermost = _operationDepth == 0;
    ++_operationDepth;
    try {
        try {
            auto result = operation();
            --_operationDepth;
            if (outermost) {
                for (ContentFile* file : _loadedThisOperation) {
                    file->dependsOnUnfinished = false;
                }
                _loadedThisOperation.clear();
            }
            return result;
        } catch (const ContentFault& fault) {
            throw ContentError(DisplayPath(path), "", fault.what());
        }
    } catch (const ContentError& error) {
        Abandon(outermost, error);
        throw;
    } catch (const std::exception& failure) {
        // A broken invariant in a component's code: raised as it is, but the files stay consistent.
        Abandon(outermost,
                ContentError(DisplayPath(path), "", std::string("loading stopped by an error: ") + failure.what()));
        throw;
    }
}

void ContentLoader::Abandon(bool outermost, const ContentError& error) {
    --_operationDepth;
    if (!outermost) {
        return;
    }
    for (ContentFile* file : _loadedThisOperation) {
        if (file->state == ContentFile::State::Loading || file->dependsOnUnfinished) {
            file->state = ContentFile::State::Failed;
            file->failure = error;
            file->buildingPrototype = false;  // its build stopped with the error
        }
        file->dependsOnUnfinished = false;
    }
    _loadedThisOperation.clear();
}

void ContentLoader::NoteReference(const ContentFile& target) {
    if (!_loadStack.empty() && (target.state == ContentFile::State::Loading || target.dependsOnUnfinished)) {
        _loadStack.back()->dependsOnUnfinished = true;
    }
}

TemplateHandle ContentLoader::LoadTemplate(std::string_view path) {
    return Guarded(path, [&] { return TemplateHandle(*this, LoadTemplateFile(path)); });
}

Asset& ContentLoader::LoadAsset(std::string_view path) {
    return *Guarded(path, [&] { return LoadAssetFile(path).asset.get(); });
}

bool ContentLoader::IsAssetFile(std::string_view path) {
    return Guarded(path, [&] { return File(path, "content").kind == ContentFile::Kind::Asset; });
}

void ContentLoader::Prepare(const TemplateHandle& handle) {
    ContentFile& file = FileOf(handle);
    if (file.state != ContentFile::State::Ready && !file.buildingPrototype) {
        Guarded(file.path, [&] { return &LoadTemplateFile(file.path); });
    }
    CheckDeferredRoots(file);
}

void ContentLoader::CheckDeferredRoots() {
    for (const auto& [path, file] : _files) {
        CheckDeferredRoots(*file);
    }
}

void ContentLoader::CheckDeferredRoots(ContentFile& file) {
    if (file.state != ContentFile::State::Ready) {
        return;
    }
    // A wrong root type is the fault of the field that asked for it: the template stays loaded.
    const std::vector<ContentFile::RootCheck> checks = std::move(file.rootChecks);
    file.rootChecks.clear();
    for (const ContentFile::RootCheck& check : checks) {
        if (!RootHas(file, check.isA)) {
            throw ContentError(file.displayPath, "root object", "has no " + check.rootType + " component");
        }
    }
}

std::unique_ptr<GameObject> ContentLoader::Build(const TemplateHandle& handle) {
    Prepare(handle);
    ContentFile& file = FileOf(handle);
    if (file.state != ContentFile::State::Ready) {
        throw std::logic_error("template " + file.path + " is not loaded");
    }
    return Guarded(file.path, [&] { return BuildFrom(file); });
}

GameObject& ContentLoader::Instantiate(World& world, const TemplateHandle& handle, GameObject* parent,
                                       const BeforeWake& beforeWake) {
    std::unique_ptr<GameObject> root = Build(handle);
    if (beforeWake) {
        beforeWake(*root);
    }
    return world.Add(std::move(root), parent);
}

GameObject& ContentLoader::Instantiate(const TemplateHandle& handle, GameObject* parent, const BeforeWake& beforeWake) {
    World* world = parent != nullptr ? parent->world() : World::Current();
    if (world == nullptr) {
        throw std::logic_error(parent != nullptr ? "instantiating under an object that is in no world"
                                                 : "instantiating with no current world");
    }
    return Instantiate(*world, handle, parent, beforeWake);
}

ContentFile& ContentLoader::FileOf(const TemplateHandle& handle) const {
    if (!handle || handle.loader() != this) {
        throw std::logic_error(handle ? "a template handle of another loader" : "an empty template handle");
    }
    return *handle._file;
}

ContentFile& ContentLoader::Record(std::string_view path, const char* kind) {
    const std::string normal = NormalizePath(path);
    if (normal.empty()) {
        throw ContentFault("bad " + std::string(kind) + " path " + Quoted(path) +
                           " (expected a path inside the content directory, such as \"levels/Level1\")");
    }
    if (const auto found = _files.find(normal); found != _files.end()) {
        if (found->second->state == ContentFile::State::Failed) {
            throw *found->second->failure;
        }
        return *found->second;
    }
    const std::filesystem::path full = _contentDir / normal;
    std::error_code error;
    if (!std::filesystem::is_regular_file(full, error)) {
        throw ContentFault("no " + std::string(kind) + " file " + Quoted(normal) + " in " +
                           Quoted(_contentDir.generic_string()));
    }
    auto record = std::make_unique<ContentFile>();
    ContentFile& file = *record;
    file.path = normal;
    file.displayPath = full.generic_string();
    file.state = ContentFile::State::Deferred;
    _files.emplace(normal, std::move(record));
    return file;
}

ContentFile& ContentLoader::File(std::string_view path, const char* kind) {
    ContentFile& file = Record(path, kind);
    if (file.state == ContentFile::State::Deferred) {
        Parse(file);
    }
    return file;
}

void ContentLoader::Parse(ContentFile& file) {
    file.state = ContentFile::State::Loading;
    const std::filesystem::path full = _contentDir / file.path;

    // A file that does not parse fails for good, like one that fails to load.
    const auto fail = [&file](std::string place, std::string message) {
        file.state = ContentFile::State::Failed;
        file.failure.emplace(file.displayPath, std::move(place), std::move(message));
        throw *file.failure;
    };
    std::ifstream in(full, std::ios::binary);
    std::ostringstream read;
    read << in.rdbuf();
    if (!in) {
        fail("", "cannot be read");
    }
    const std::string text = read.str();
    const auto at = [&text](std::size_t offset) {
        const auto [line, column] = LineAndColumn(text, offset);
        return "line " + std::to_string(line) + ", column " + std::to_string(column);
    };
    // Before parsing: the parser and the loader recurse, and the parser names no place for a
    // number it cannot hold.
    if (const auto fault = Json::FindTextFault(text, MaxDepth)) {
        fail(at(fault->offset), "malformed JSON: " + fault->reason);
    }
    try {
        file.json = Json::Value::parse(text);
    } catch (const Json::Value::parse_error& parseError) {
        fail(at(parseError.byte == 0 ? 0 : parseError.byte - 1), "malformed JSON: " + ParserReason(parseError.what()));
    } catch (const Json::Value::exception& error) {
        fail("", std::string("malformed JSON: ") + error.what());
    }
    if (!file.json.is_object()) {
        fail("", "expected an object {...} at the top level");
    }
    file.kind = file.json.contains("asset") ? ContentFile::Kind::Asset : ContentFile::Kind::Template;
}

ContentFile& ContentLoader::LoadTemplateFile(std::string_view path) {
    ContentFile& file = File(path, "template");
    if (file.kind != ContentFile::Kind::Template) {
        throw ContentFault(Quoted(file.path) + " is an asset, not a template");
    }
    if (file.state == ContentFile::State::Ready || file.buildingPrototype) {
        return file;
    }
    _loadedThisOperation.push_back(&file);
    StackEntry loading(_loadStack, file);
    file.buildingPrototype = true;
    file.prototype = BuildFrom(file);
    file.buildingPrototype = false;
    file.state = ContentFile::State::Ready;
    return file;
}

ContentFile& ContentLoader::LoadAssetFile(std::string_view path) {
    ContentFile& file = File(path, "asset");
    if (file.kind != ContentFile::Kind::Asset) {
        throw ContentFault(Quoted(file.path) + " is a template, not an asset");
    }
    if (file.asset) {
        return file;  // ready, or being read higher up a circle of assets
    }
    _loadedThisOperation.push_back(&file);
    StackEntry loading(_loadStack, file);
    for (const auto& [key, value] : file.json.items()) {
        if (key != "asset" && key != "fields") {
            throw ContentError(file.displayPath, "",
                               "unknown key " + Quoted(key) + " (an asset file has \"asset\" and \"fields\")");
        }
    }
    const Json::Value& typeName = file.json["asset"];
    if (!typeName.is_string()) {
        throw ContentError(file.displayPath, "field asset",
                           "expected the asset type name, got " + Json::ToText(typeName));
    }
    const ContentRegistry::AssetType* type = _registry.FindAsset(typeName.get<std::string>());
    if (type == nullptr) {
        throw ContentError(file.displayPath, "field asset",
                           "unknown asset type " + Quoted(typeName.get<std::string>()));
    }
    file.asset = type->create();
    file.asset->_assetPath = file.path;
    Scope scope(*this, nullptr);
    const auto fields = file.json.find("fields");
    FieldReader reader(fields == file.json.end() ? Null() : *fields, scope, file.displayPath, "");
    type->read(*file.asset, reader);
    reader.Finish(type->name);
    if (auto fault = _registry.CheckRules(*file.asset)) {
        throw ContentError(file.displayPath, "", *fault);
    }
    file.state = ContentFile::State::Ready;
    return file;
}

std::unique_ptr<GameObject> ContentLoader::BuildFrom(ContentFile& file) {
    StackEntry building(_buildStack, file);
    std::vector<Pending> pending;
    std::unique_ptr<GameObject> root = BuildObject(file, file.json, "", "", true, pending);

    Scope scope(*this, root.get());
    for (const Pending& p : pending) {
        FieldReader reader(*p.fields, scope, file.displayPath, p.place);
        p.type->read(*p.component, reader);
        reader.Finish(p.type->name);
    }
    // Rules run once every field is in, so they may look at what the fields refer to; and once per
    // file, when its prototype is built: every later build of it reads the same fields into the
    // same detached hierarchy, and checking each of a level's many cells again made big lists slow.
    if (!file.buildingPrototype) {
        return root;
    }
    for (const Pending& p : pending) {
        if (auto fault = _registry.CheckRules(*p.component)) {
            throw ContentError(file.displayPath, p.place, *fault);
        }
    }
    return root;
}

std::unique_ptr<GameObject> ContentLoader::BuildObject(ContentFile& file, const Json::Value& json,
                                                       const std::string& parentPath, const std::string& place,
                                                       bool isRoot, std::vector<Pending>& pending) {
    std::string entryPlace = isRoot ? "root object" : place;
    bool placeIsObjectPlace = false;  // entryPlace already names the object by its path
    if (json.is_object() && json.contains("name") && json["name"].is_string() && !json.contains("template")) {
        const std::string& name = json["name"].get_ref<const std::string&>();
        entryPlace = ObjectPlace(isRoot ? "" : (parentPath.empty() ? "" : parentPath + "/") + name, name);
        placeIsObjectPlace = true;
    }
    if (!json.is_object()) {
        throw ContentError(file.displayPath, entryPlace,
                           "expected an object {\"name\": ...}, got " + Json::ToText(json));
    }
    if (json.contains("template")) {
        if (isRoot) {
            throw ContentError(file.displayPath, entryPlace,
                               "the root of a template is an object, not a template instance");
        }
        return BuildInstance(file, json, place);
    }

    Scope noReferences(*this, nullptr);
    ObjectProperties properties;
    FieldReader reader(json, noReferences, file.displayPath, entryPlace);
    properties.Authored(reader);
    reader.Finish("an object", {"components", "children"});

    const std::string path = isRoot ? "" : (parentPath.empty() ? "" : parentPath + "/") + properties.name;
    // The name read is the one entryPlace was made from.
    const std::string objectPlace = placeIsObjectPlace ? std::move(entryPlace) : ObjectPlace(path, properties.name);
    CheckObjectNaming(file.displayPath, objectPlace, properties.name, properties.layer);

    auto object = std::make_unique<GameObject>(properties.name);
    object->SetTag(properties.tag);
    object->SetLayer(properties.layer);
    object->SetActive(properties.active);
    object->transform().SetLocalPosition(properties.position);
    object->transform().SetLocalEulerAngles(properties.rotation);
    object->transform().SetLocalScale(properties.scale);

    if (const auto components = json.find("components"); components != json.end()) {
        if (!components->is_array()) {
            throw ContentError(file.displayPath, objectPlace + ", components",
                               "expected a list [{\"type\": \"TypeName\", \"fields\": {...}}, ...]");
        }
        // An object holds one component of each kind: a second copy would run twice (and the
        // per-kind rules look at every copy, so a long list of copies would check slowly).
        std::unordered_set<std::string> kinds;
        for (std::size_t i = 0; i < components->size(); ++i) {
            const Json::Value& entry = (*components)[i];
            // Made only for an error: most entries need none.
            const auto entryAt = [&objectPlace, i] { return objectPlace + ", components[" + std::to_string(i) + "]"; };
            if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
                throw ContentError(file.displayPath, entryAt(),
                                   "expected {\"type\": \"TypeName\", \"fields\": {...}}, got " + Json::ToText(entry));
            }
            for (const auto& [key, value] : entry.items()) {
                if (key != "type" && key != "fields") {
                    throw ContentError(file.displayPath, entryAt(),
                                       "unknown key " + Quoted(key) + " (a component has \"type\" and \"fields\")");
                }
            }
            const std::string& typeName = entry["type"].get_ref<const std::string&>();
            const ContentRegistry::ComponentType* type = _registry.FindComponent(typeName);
            if (type == nullptr) {
                throw ContentError(file.displayPath, entryAt(), "unknown component type " + Quoted(typeName));
            }
            if (!kinds.insert(typeName).second) {
                throw ContentError(
                    file.displayPath, entryAt(),
                    "a second " + Quoted(typeName) + " on the same object (an object holds one of each kind)");
            }
            Component& component = object->AddComponent(type->create());
            const auto fields = entry.find("fields");
            pending.push_back({&component, type, fields == entry.end() ? &Null() : &*fields,
                               objectPlace + ", component " + typeName});
        }
    }

    if (const auto children = json.find("children"); children != json.end()) {
        if (!children->is_array()) {
            throw ContentError(file.displayPath, objectPlace + ", children", "expected a list of objects [...]");
        }
        for (std::size_t i = 0; i < children->size(); ++i) {
            const std::string childPlace = objectPlace + ", children[" + std::to_string(i) + "]";
            object->AddChild(BuildObject(file, (*children)[i], path, childPlace, false, pending));
        }
    }
    return object;
}

std::unique_ptr<GameObject> ContentLoader::BuildInstance(ContentFile& file, const Json::Value& json,
                                                         const std::string& place) {
    Scope noReferences(*this, nullptr);
    InstanceProperties properties;
    FieldReader reader(json, noReferences, file.displayPath, place);
    properties.Authored(reader);
    reader.Finish("a template instance");
    if (properties.name) {
        CheckObjectNaming(file.displayPath, place, *properties.name, properties.layer);
    } else {
        CheckObjectNaming(file.displayPath, place, "", properties.layer);
    }

    ContentFile* nested = nullptr;
    try {
        nested = &LoadTemplateFile(properties.templatePath);
    } catch (const ContentFault& fault) {
        throw ContentError(file.displayPath, place + ", field template", fault.what());
    }
    NoteReference(*nested);
    if (const auto cycle = std::find(_buildStack.begin(), _buildStack.end(), nested); cycle != _buildStack.end()) {
        std::string chain;
        for (auto it = cycle; it != _buildStack.end(); ++it) {
            chain += (*it)->path + " > ";
        }
        throw ContentError(file.displayPath, place + ", field template",
                           "templates nest each other in a circle: " + chain + nested->path);
    }

    std::unique_ptr<GameObject> root = BuildFrom(*nested);
    if (properties.name) {
        root->SetName(*properties.name);
    }
    if (properties.tag) {
        root->SetTag(*properties.tag);
    }
    if (properties.layer) {
        root->SetLayer(*properties.layer);
    }
    if (properties.active) {
        root->SetActive(*properties.active);
    }
    if (properties.position) {
        root->transform().SetLocalPosition(*properties.position);
    }
    if (properties.rotation) {
        root->transform().SetLocalEulerAngles(*properties.rotation);
    }
    if (properties.scale) {
        root->transform().SetLocalScale(*properties.scale);
    }
    return root;
}

bool ContentLoader::RootHas(const ContentFile& file, bool (*isA)(const Component&)) const {
    const auto components = file.json.find("components");
    if (components == file.json.end() || !components->is_array()) {
        return false;
    }
    for (const Json::Value& entry : *components) {
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            continue;  // the template's own build reports it
        }
        if (const auto* type = _registry.FindComponent(entry["type"].get<std::string>())) {
            if (isA(*type->create())) {
                return true;
            }
        }
    }
    return false;
}

void ContentLoader::RequireRoot(const TemplateHandle& handle, bool (*isA)(const Component&),
                                const std::string& rootType) const {
    const ContentFile& file = FileOf(handle);
    if (!RootHas(file, isA)) {
        throw ContentError(file.displayPath, "root object", "has no " + rootType + " component");
    }
}

}  // namespace Engine
