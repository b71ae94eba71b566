#include <gtest/gtest.h>

#include <string>

#include "platform/base/Json.h"

namespace {

using Engine::Json::ShapeError;
using Engine::Json::Value;

TEST(Json, WritesCompactTextInInsertionOrder) {
    Value record = Value::object();
    record["Type"] = 0;
    record["Count"] = 100;
    record["A"] = "关卡";
    EXPECT_EQ(Engine::Json::ToText(record), "{\"Type\":0,\"Count\":100,\"A\":\"关卡\"}");
}

TEST(Json, ReadersNameTheFailingPlace) {
    const auto message = [](auto&& read) {
        try {
            read();
        } catch (const ShapeError& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    const Value object = Engine::Json::Parse(R"({"n":5,"big":4294967296,"neg":-2147483648,"f":1.5,"s":"x"})");
    EXPECT_EQ(Engine::Json::RequireInt32(Engine::Json::RequireMember(object, "n", "root"), "root.n"), 5);
    EXPECT_EQ(Engine::Json::RequireInt32(object["neg"], "neg"), INT32_MIN);
    EXPECT_EQ(message([&] { Engine::Json::RequireMember(object, "m", "root"); }), "root: missing member \"m\"");
    EXPECT_EQ(message([&] { Engine::Json::RequireMember(object["n"], "m", "root.n"); }), "root.n: expected an object");
    EXPECT_EQ(message([&] { Engine::Json::RequireInt32(object["big"], "root.big"); }),
              "root.big: expected a 32-bit integer, got 4294967296");
    EXPECT_EQ(message([&] { Engine::Json::RequireInt32(object["f"], "root.f"); }),
              "root.f: expected a 32-bit integer, got 1.5");
    EXPECT_EQ(message([&] { Engine::Json::RequireArray(object["s"], "root.s"); }), "root.s: expected an array");
    EXPECT_EQ(message([&] { Engine::Json::RequireInt32(object["s"], "root.s"); }),
              "root.s: expected a 32-bit integer, got \"x\"");
    EXPECT_EQ(message([&] { Engine::Json::RequireInt32(object, "root"); }),
              "root: expected a 32-bit integer, got an object");
    // A deeply nested value is named, not written out: writing it would overflow the stack.
    const Value deep = Engine::Json::Parse(std::string(100000, '[') + std::string(100000, ']'), 100000);
    EXPECT_EQ(message([&] { Engine::Json::RequireInt32(deep, "deep"); }),
              "deep: expected a 32-bit integer, got an array");
    EXPECT_NE(message([] { Engine::Json::Parse("{\"MoneyData\":["); }).find("not valid JSON"), std::string::npos);
}

TEST(Json, DepthAndNumberRangeAreCheckedBeforeParsing) {
    struct Case {
        std::string text;
        std::size_t offset;  // of the fault; npos for none
        const char* reason;
    };
    constexpr auto kNone = std::string::npos;
    const Case cases[] = {
        {R"({"a":[[1]]})", kNone, ""},
        {R"({"a":[[[1]]]})", 7, "nested deeper than 3 levels"},
        // Brackets and digits inside texts, escaped quotes included, are not counted.
        {R"({"a":"[[[[\"[[[[1e999"})", kNone, ""},
        {R"({"a":1e999})", 5, "number 1e999 is out of range"},
        {R"({"a":-1E+400})", 5, "number -1E+400 is out of range"},
        {"[" + std::string(400, '7') + "]", 1, "is out of range"},
        // The longest plain numbers below the largest double, and the shortest above it.
        {"[" + std::string(308, '9') + ",-" + std::string(308, '9') + "]", kNone, ""},
        {"[1" + std::string(308, '0') + ".5]", kNone, ""},
        {"[" + std::string(309, '9') + "]", 1, "is out of range"},
        {"[0,-" + std::string(309, '9') + "]", 3, "is out of range"},
        {R"({"a":1e-999,"b":1.7e308})", kNone, ""},
        {std::string(200000, '[') + "1", 3, "nested deeper than 3 levels"},
        {std::string("{\"a\":[]}") + std::string(1, '\0') + "{", 8, "a NUL byte"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        const auto fault = Engine::Json::FindTextFault(c.text, 3);
        if (c.offset == kNone) {
            EXPECT_FALSE(fault.has_value()) << fault->reason;
            continue;
        }
        ASSERT_TRUE(fault.has_value());
        EXPECT_EQ(fault->offset, c.offset);
        EXPECT_NE(fault->reason.find(c.reason), std::string::npos) << fault->reason;
    }
}

TEST(Json, ParseRefusesWhatWouldCrashOrEscapeItsErrorsAsAShapeError) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    for (const std::string& text :
         {"{\"a\":" + deep + ",\"b\":1}", std::string(R"({"a":1e999})"),
          std::string(R"({"a":)") + std::string(400, '9') + "}", "\"" + std::string(1 << 20, '\xff') + "\""}) {
        SCOPED_TRACE(text.substr(0, 20));
        try {
            Engine::Json::Parse(text);
            ADD_FAILURE() << "parsed";
        } catch (const ShapeError& error) {
            EXPECT_NE(std::string(error.what()).find("not valid JSON"), std::string::npos);
            EXPECT_LT(std::string(error.what()).size(), 300u);
        }
    }
}

}  // namespace
