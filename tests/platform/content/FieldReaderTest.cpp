#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/ContentError.h"
#include "platform/content/FieldReader.h"

namespace {

// Plain fields only: any reference is a fault of the test.
class NoReferences final : public Engine::IFieldResolver {
public:
    Engine::GameObject& ResolveObject(std::string_view) override { throw std::logic_error("no objects"); }
    Engine::Component& ResolveComponent(Engine::GameObject&, std::string_view) override {
        throw std::logic_error("no components");
    }
    Engine::TemplateHandle ResolveTemplate(std::string_view, bool) override { throw std::logic_error("no templates"); }
    bool TemplateRootHas(const Engine::TemplateHandle&, bool (*)(const Engine::Component&),
                         const std::string&) override {
        throw std::logic_error("no templates");
    }
    Engine::Asset& ResolveAsset(std::string_view) override { throw std::logic_error("no assets"); }
};

// The fields "f0".."f69": more keys than one word of flags holds.
const std::vector<std::string>& FieldNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> made;
        for (int i = 0; i < 70; ++i) {
            made.push_back("f" + std::to_string(i));
        }
        return made;
    }();
    return names;
}

TEST(FieldReader, FinishFindsAnUnknownKeyWhereverItStands) {
    struct Case {
        const char* what;
        const char* extra;  // a key besides f0..f69, before them (first) or after; nullptr for none
        bool first;
        int readTwice;  // a field read a second time; -1 for none
    };
    const Case cases[] = {
        {"every key a field", nullptr, false, -1},
        {"a field read twice", nullptr, false, 3},
        {"an unknown key before the fields", "_speed", true, -1},
        {"an unknown key past the 64th", "_speed", false, -1},
        {"a field read twice does not stand in for an unknown key", "_sped", false, 68},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Json::Value fields = Engine::Json::Value::object();
        if (c.extra != nullptr && c.first) {
            fields[c.extra] = 1;
        }
        for (const std::string& name : FieldNames()) {
            fields[name] = 2;
        }
        if (c.extra != nullptr && !c.first) {
            fields[c.extra] = 1;
        }
        NoReferences resolver;
        Engine::FieldReader reader(fields, resolver, "test.json", "");
        for (const std::string& name : FieldNames()) {
            int value = 0;
            reader(name, value);
            EXPECT_EQ(value, 2);
        }
        if (c.readTwice >= 0) {
            int again = 0;
            reader(FieldNames()[static_cast<std::size_t>(c.readTwice)], again);
        }
        if (c.extra == nullptr) {
            EXPECT_NO_THROW(reader.Finish("Many"));
            continue;
        }
        try {
            reader.Finish("Many");
            ADD_FAILURE() << "no error for the unknown key";
        } catch (const Engine::ContentError& error) {
            EXPECT_NE(std::string(error.what()).find("unknown field \"" + std::string(c.extra) + "\""),
                      std::string::npos)
                << error.what();
        }
    }
}

TEST(FieldReader, FinishNamesAnUnknownKeyPastTheSixtyFourth) {
    Engine::Json::Value fields = Engine::Json::Value::object();
    for (const std::string& name : FieldNames()) {
        fields[name] = 1;
    }
    NoReferences resolver;
    Engine::FieldReader reader(fields, resolver, "test.json", "");
    // f66 is never read: the only key left over sits past the first 64.
    for (const std::string& name : FieldNames()) {
        if (name != "f66") {
            int value = 0;
            reader(name, value);
        }
    }
    try {
        reader.Finish("Many");
        ADD_FAILURE() << "no error for f66";
    } catch (const Engine::ContentError& error) {
        EXPECT_NE(std::string(error.what()).find("unknown field \"f66\""), std::string::npos) << error.what();
    }
}

}  // namespace
