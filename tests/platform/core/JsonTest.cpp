/*
 * Checks how JSON text is parsed, read leniently, described and written back. parseJson gives an
 * optional, empty for bad text, and the tests dereference it where the text is known to be good.
 * The reading helpers are then tried on values of the wrong type or shape, where they must answer
 * with an empty result or a fallback instead of throwing.
 */
#include "platform/core/Json.h"

#include <gtest/gtest.h>

namespace qzv {
namespace {

TEST(JsonTest, NumberOrTextReadsAgree) {
  struct Case {
    const char* json;
    // Empty where no integer can be read. Fractions are cut, so 2.5 gives 2, while true reads as
    // the text "1" and yet as no integer.
    std::optional<long long> integer;
    std::string text;
  } cases[] = {
      {"3", 3, "3"},          {"\"3\"", 3, "3"},       {"\" 42 \"", 42, " 42 "},
      {"12.0", 12, "12"},     {"\"12.5\"", 12, "12.5"}, {"-7", -7, "-7"},
      {"\"abc\"", {}, "abc"}, {"null", {}, ""},         {"true", {}, "1"},
      {"\"\"", {}, ""},       {"2.5", 2, "2.5"},        {"[1]", {}, "[1]"},
      // Outside the 64-bit range: no integer at all.
      {"1e300", {}, "1e+300"}, {"-1e300", {}, "-1e+300"}, {"\"1e300\"", {}, "1e300"},
      {"9.3e18", {}, "9.3e+18"}, {"18446744073709551615", {}, "18446744073709551615"},
      {"-9223372036854775808", -9223372036854775807LL - 1, "-9223372036854775808"},
      // Floats keep every digit that reads back to them.
      {"12345678901234.56", 12345678901234, "12345678901234.56"}, {"0.1", 0, "0.1"},
  };
  for (const auto& c : cases) {
    Json value = *parseJson(c.json);
    EXPECT_EQ(asInt(value), c.integer) << c.json;
    EXPECT_EQ(asText(value), c.text) << c.json;
  }
}

TEST(JsonTest, ValueAtNeverThrowsOnAValueOfAnotherShape) {
  const Json fallback("none");
  for (const char* text : {"null", "[1,2]", "\"text\"", "7", "{}", "{\"id\":null}"}) {
    const Json value = *parseJson(text);
    // Only an object that has the key gives its own value. In {"id":null} the key is present, so
    // null is expected and not the fallback, while {} gives "none".
    EXPECT_EQ(valueAt(value, "id", fallback), value.is_object() && value.contains("id") ? Json() : fallback) << text;
  }
  EXPECT_EQ(valueAt(*parseJson(R"({"id": 12})"), "id"), Json(12));
}

TEST(JsonTest, ShapeTellsKeysAndTypesButNoValue) {
  const Json reply = *parseJson(
      R"({"msg":"Success","msgInfo":{"product":null,"price":12.5,"imgs":[{"url":"secret-path"}],"ok":true,"tags":[]}})");
  const std::string shape = jsonShape(reply);
  // The one-element array shows its element's shape and then the count 1, and the empty array
  // stays [].
  EXPECT_EQ(shape,
            "{\"msg\":text,\"msgInfo\":{\"product\":null,\"price\":number,\"imgs\":[{\"url\":text}\u2026\u00d71],"
            "\"ok\":boolean,\"tags\":[]}}");
  EXPECT_EQ(shape.find("Success"), std::string::npos);
  EXPECT_EQ(shape.find("secret-path"), std::string::npos);
  // With a limit of 2 levels, the value of "b" is no longer opened and only its type, object, is
  // named.
  EXPECT_EQ(jsonShape(*parseJson(R"({"a":{"b":{"c":1}}})"), 2), "{\"a\":{\"b\":object}}");
}

TEST(JsonTest, NullAbsentAndEmptyAreTold) {
  Json record = *parseJson(R"({"user": null, "msg": "", "n": 0})");
  EXPECT_TRUE(isNullOrAbsent(record, "user"));
  EXPECT_TRUE(isNullOrAbsent(record, "missing"));
  EXPECT_FALSE(isNullOrAbsent(record, "msg"));
  // member answers with a pointer, which is null both for a missing key and for a value that is
  // not an object.
  EXPECT_EQ(member(record, "missing"), nullptr);
  EXPECT_EQ(member(Json::array(), "user"), nullptr);
  EXPECT_EQ(intAt(record, "n"), 0);
}

TEST(JsonTest, RejectsWhatIsNotJsonAndKeepsKeyOrder) {
  EXPECT_FALSE(parseJson("").has_value());
  EXPECT_FALSE(parseJson("{\"a\":").has_value());
  EXPECT_FALSE(parseJson("<html>").has_value());
  Json ordered = *parseJson(R"({"z":1,"a":2,"m":3})");
  // A map sorted by key would write a, m, z here.
  EXPECT_EQ(toJsonText(ordered), R"({"z":1,"a":2,"m":3})");
  EXPECT_EQ(toJsonText(Json{{"name", "中文"}}), "{\"name\":\"中文\"}");
}

TEST(JsonTest, NestingPastTheLimitIsNoJson) {
  // nested(2) gives "[[]]", and `inside` goes into the innermost array.
  auto nested = [](int depth, const std::string& inside = "") {
    return std::string(depth, '[') + inside + std::string(depth, ']');
  };
  EXPECT_FALSE(parseJson(nested(100'000)).has_value());
  // The object adds one level around maxJsonDepth arrays, which makes it exactly one too deep. The
  // same arrays alone are accepted below.
  EXPECT_FALSE(parseJson("{\"x\":" + nested(maxJsonDepth) + "}").has_value());
  ASSERT_TRUE(parseJson(nested(maxJsonDepth)).has_value());
  // Brackets inside texts are no nesting.
  Json text = *parseJson(nested(2, "\"" + std::string(1000, '[') + "\\\"{\""));
  // The escaped quote does not end the text, so the brace after it is no nesting either.
  EXPECT_EQ(text[0][0], std::string(1000, '[') + "\"{");
}

}  // namespace
}  // namespace qzv
