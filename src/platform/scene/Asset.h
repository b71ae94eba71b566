#pragma once
// Base of designer data objects that are not scene objects: the level list, the grade table, the
// game configuration. An asset is read from its own content file once; the content loader owns it
// for the loader's whole life and every field that names the file shares that one object.
// An asset type declares its authored fields like a component does (see FieldReader.h) and is
// registered by name in the ContentRegistry. Assets get no callbacks and are never destroyed
// before their loader.

#include <string>

namespace Engine {

class Asset {
public:
    virtual ~Asset() = default;
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;

    // The resource path it was loaded from ("config/GameConfiguration.json").
    const std::string& assetPath() const { return _assetPath; }

protected:
    Asset() = default;

private:
    friend class ContentLoader;
    std::string _assetPath;
};

}  // namespace Engine
