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
    const Value deep = Engine::Json::Parse(std::string(100000, '[') + std::string(100000, ']'));
    EXPECT_EQ(message([&] { Engine::Json::RequireInt32(deep, "deep"); }),
              "deep: expected a 32-bit integer, got an array");
    EXPECT_NE(message([] { Engine::Json::Parse("{\"MoneyData\":["); }).find("not valid JSON"), std::string::npos);
}

}  // namespace
