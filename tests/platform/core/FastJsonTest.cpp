#include <gtest/gtest.h>

#include <string>

#include "platform/core/FastJson.h"

namespace lancers {
namespace {

// The same tree, down to each value's kind (integer, unsigned, float) and member order.
void ExpectSameTree(const Json& fast, const Json& slow, const std::string& where) {
  ASSERT_EQ(fast.type(), slow.type()) << where;
  if (fast.is_object()) {
    ASSERT_EQ(fast.size(), slow.size()) << where;
    auto a = fast.begin();
    for (auto b = slow.begin(); b != slow.end(); ++a, ++b) {
      ASSERT_EQ(a.key(), b.key()) << where;
      ExpectSameTree(*a, *b, where + "/" + b.key());
    }
  } else if (fast.is_array()) {
    ASSERT_EQ(fast.size(), slow.size()) << where;
    for (size_t i = 0; i < fast.size(); ++i)
      ExpectSameTree(fast[i], slow[i], where + "/" + std::to_string(i));
  } else {
    EXPECT_EQ(fast.dump(), slow.dump()) << where;
  }
}

TEST(CoreFastJson, ReadsTheTreeNlohmannBuilds) {
  const char* texts[] = {
      R"({"name": "Match", "objects": [{"position": [0, -1.5, 2e3], "scale": [1.0, 0.1, 3]}]})",
      R"({"b": 1, "a": 2, "c": {"z": [], "y": {}}})",  // member order
      R"({"a": 1, "b": 2, "a": 3})",                   // repeated member
      R"([0, 5, -5, 18446744073709551615, -9223372036854775808, 9223372036854775807])",
      R"([0.1, 1e-7, -0.0, 0.30000000000000004, 3.4028235e38, 1e-320])",
      R"(["", "caf\u00e9 \ud83d\ude00", "tab\tnew\nline \"q\" \\", "\u0000in"])",
      R"([true, false, null, [[[]]], {"": ""}])",
      "  {\"spaced\" :\n\t[ 1 ,2 ] }  ",
      R"("just a string")",
      "42",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    const std::optional<Json> fast = ParseJsonFast(text);
    ASSERT_TRUE(fast);
    ExpectSameTree(*fast, Json::parse(text), "");
  }
}

// What it would not read alike, or cannot read at all, it leaves to nlohmann.
TEST(CoreFastJson, DeclinesErrorsAndWhatItWouldReadOtherwise) {
  const char* texts[] = {
      "",
      "{",
      R"({"a": 1,})",
      R"({"a": 1} trailing)",
      R"([1e400])",                 // beyond a double: nlohmann names it
      R"([18446744073709551616])",  // beyond 64 bits: nlohmann makes it a double
      R"([-0])",                    // nlohmann: the integer 0
      R"({"x": -0, "y": 1})",
      "[\"\xff\"]",  // not UTF-8
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ParseJsonFast(text));
  }
  // "-0" inside a longer number is an ordinary number.
  const std::optional<Json> minus = ParseJsonFast("[-0.5, -0e1]");
  ASSERT_TRUE(minus);
  ExpectSameTree(*minus, Json::parse("[-0.5, -0e1]"), "");
}

}  // namespace
}  // namespace lancers
