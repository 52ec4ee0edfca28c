/*
 * Checks how JsonRecord turns plain structs into JSON text and back. Pair and Progress name their
 * members in DescribeFields, and writing and reading both go by that list. The tests cover full
 * round trips, text with members missing or added, and text that must be refused with a message
 * giving source and path. References are one-way: they are written out, but read back as null.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/JsonRecord.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace lancers {
namespace {

// Shaped like the game's progress record: a nested record that may be absent, a reference to a
// live object that means nothing once saved, and a list of records.
struct Pair {
  Ref<GameObject> player;
  Ref<Transform> seat;
  // Minus one marks an index that was not set, so it can be told from a real index 0.
  int playerIndex = -1;
  std::string enemyName;
  int enemyIndex = -1;
  // The strings are the keys in the saved text, so changing one makes older text lose that member
  // without an error.
  static void DescribeFields(RecordBuilder<Pair>& b) {
    b.Field("player", &Pair::player)
        .Field("seat", &Pair::seat)
        .Field("playerIndex", &Pair::playerIndex)
        .Field("enemyName", &Pair::enemyName)
        .Field("enemyIndex", &Pair::enemyIndex);
  }
};

struct Progress {
  int Coins = 0;
  bool muted = false;
  int lvlInk = 1;
  float rate = 0.5f;
  // Absent is written as null, unlike the empty list below, which is written as [].
  std::optional<Pair> enemyData;
  std::vector<Pair> history;
  static void DescribeFields(RecordBuilder<Progress>& b) {
    b.Field("Coins", &Progress::Coins)
        .Field("muted", &Progress::muted)
        .Field("lvlInk", &Progress::lvlInk)
        .Field("rate", &Progress::rate)
        .Field("enemyData", &Progress::enemyData)
        .Field("history", &Progress::history);
  }
};

TEST(JsonRecordTest, MembersAreWrittenInDeclarationOrderAndAnAbsentRecordAsNull) {
  Progress p;
  p.Coins = 50;
  EXPECT_EQ(JsonRecord::ToJson(p),
            R"({"Coins":50,"muted":false,"lvlInk":1,"rate":0.5,"enemyData":null,"history":[]})");
}

TEST(JsonRecordTest, FloatsAreWrittenInTheirShortestFormAndReadBackExactly) {
  Progress p;
  p.rate = 0.1f;
  std::string text = JsonRecord::ToJson(p);
  // Widened to double, 0.1f would print as 0.10000000149011612. The comma in the searched text
  // makes sure the number ends right after 0.1.
  EXPECT_NE(text.find(R"("rate":0.1,)"), std::string::npos) << text;
  auto back = JsonRecord::FromJson<Progress>(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->rate, 0.1f);
}

TEST(JsonRecordTest, ANestedRecordSurvivesTheRoundTripButReferencesDoNot) {
  Engine engine;
  GameObject* cart = engine.activeScene().CreateGameObject("PlayerCart");
  Progress p;
  p.Coins = 120;
  p.muted = true;
  // The braces fill Pair's members in the order they are declared, so reordering them there
  // changes what this line means.
  p.enemyData = Pair{Ref<GameObject>(cart), Ref<Transform>(cart->transform()), 2, "Rusty", 17};
  // The line break and the quotes have to be escaped on writing and restored on reading.
  p.history.push_back(Pair{nullptr, nullptr, 0, "A\n\"quoted\"", 3});

  std::string text = JsonRecord::ToJson(p);
  // An object is written as its name, a component as its object's name plus its type.
  EXPECT_NE(
      text.find(R"("player":"PlayerCart","seat":{"object":"PlayerCart","component":"Transform"})"),
      std::string::npos)
      << text;

  std::string error;
  auto back = JsonRecord::FromJson<Progress>(text, &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->Coins, 120);
  EXPECT_TRUE(back->muted);
  ASSERT_TRUE(back->enemyData);
  EXPECT_EQ(back->enemyData->playerIndex, 2);
  EXPECT_EQ(back->enemyData->enemyName, "Rusty");
  EXPECT_EQ(back->enemyData->enemyIndex, 17);
  // Null although PlayerCart still exists in the engine: the written name is not looked up again.
  EXPECT_EQ(back->enemyData->player, nullptr);
  EXPECT_EQ(back->enemyData->seat, nullptr);
  ASSERT_EQ(back->history.size(), 1u);
  EXPECT_EQ(back->history[0].enemyName, "A\n\"quoted\"");
}

TEST(JsonRecordTest, MembersMissingFromTheTextKeepTheirDefaults) {
  // The nested record is created with its own defaults before its members are read, so playerIndex
  // stays -1 beside the given enemyIndex.
  auto p = JsonRecord::FromJson<Progress>(R"({"Coins":7,"enemyData":{"enemyIndex":4}})");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->Coins, 7);
  EXPECT_EQ(p->lvlInk, 1);
  ASSERT_TRUE(p->enemyData);
  EXPECT_EQ(p->enemyData->enemyIndex, 4);
  EXPECT_EQ(p->enemyData->playerIndex, -1);

  Progress kept;
  kept.lvlInk = 5;
  // The result is false for good text, the reverse of FromJson, which gives a true value when a
  // record was read. The 5 must survive, not fall back to the default of 1.
  EXPECT_FALSE(JsonRecord::FromJsonOverwrite(R"({"Coins":1})", kept));
  EXPECT_EQ(kept.lvlInk, 5);
}

TEST(JsonRecordTest, MembersTheRecordDoesNotHaveAreSkipped) {
  std::string error;
  // One unknown member sits at the top and one in the nested record, as both levels must skip
  // them.
  auto read = JsonRecord::FromJson<Progress>(
      R"({"Coins":7,"futureField":[1,2],"enemyData":{"enemyIndex":1,"retired":true}})", &error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->Coins, 7);
  ASSERT_TRUE(read->enemyData);
  EXPECT_EQ(read->enemyData->enemyIndex, 1);
}

TEST(JsonRecordTest, BadTextGivesAProblemNamingTheSourceAndPath) {
  struct Case {
    const char* text;
    const char* problem;
  };
  // A fault in the text as a whole is reported at the path "/". The limits are those of int:
  // 2147483648 is one above the largest value and -2147483649 one below the smallest. A fraction
  // such as 1.5 is refused, not rounded.
  const Case cases[] = {
      {"", "MySettings: /: not valid JSON"},
      {"{\"Coins\":", "MySettings: /: not valid JSON"},
      {"[1]", "MySettings: /: expected an object, found an array"},
      {R"({"Coins":"many"})", "MySettings: /Coins: expected an integer, found a string"},
      {R"({"enemyData":{"enemyIndex":"x"}})",
       "MySettings: /enemyData/enemyIndex: expected an integer, found a string"},
      // Never wrapped: 2^64 - 1 would read as -1 through a signed 64-bit integer.
      {R"({"Coins":18446744073709551615})", "MySettings: /Coins: integer out of range"},
      {R"({"Coins":9223372036854775808})", "MySettings: /Coins: integer out of range"},
      {R"({"Coins":2147483648})", "MySettings: /Coins: integer out of range"},
      {R"({"Coins":-2147483649})", "MySettings: /Coins: integer out of range"},
      {R"({"Coins":1.5})", "MySettings: /Coins: expected an integer, found a number"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(JsonRecord::FromJson<Progress>(c.text, &error, "MySettings")) << c.text;
    EXPECT_EQ(error, c.problem) << c.text;
  }
}

// The parser would stop at a NUL as at the end of the text and drop what follows unseen.
TEST(JsonRecordTest, TextWithANulByteIsNoRecord) {
  std::string error;
  // The length of 13 is needed: 11 characters of valid record, the NUL and one brace. Without it
  // the string would end at the NUL and hold a good record.
  const std::string text("{\"Coins\":5}\0{", 13);
  EXPECT_FALSE(JsonRecord::FromJson<Progress>(text, &error, "MySettings"));
  EXPECT_EQ(error, "MySettings: /: not valid JSON (a NUL byte in the text)");
}

// Saved records keep no references, so no form a reference was written in can cost the record.
TEST(JsonRecordTest, AReferenceInAnyFormReadsAsNoneAndTheRestIsKept) {
  // Each entry is raw JSON put in for both references, so the string form carries its own quotes.
  for (const char* player :
       {"7", "true", "[1, 2]", R"("Cart/Seat")", R"({"object": 3})", R"({"instanceID": 12})",
        R"({"odd": "member"})", R"({"object": "A", "template": "B"})"}) {
    SCOPED_TRACE(player);
    std::string error;
    const std::optional<Progress> read = JsonRecord::FromJson<Progress>(
        std::string(R"({"Coins": 9, "enemyData": {"player": )") + player + R"(, "seat": )" +
            player + R"(, "enemyIndex": 4}})",
        &error);
    ASSERT_TRUE(read) << error;
    // Coins stands before the references and enemyIndex after them, so both being right shows that
    // reading went on past them.
    EXPECT_EQ(read->Coins, 9);
    ASSERT_TRUE(read->enemyData);
    EXPECT_FALSE(read->enemyData->player);
    EXPECT_FALSE(read->enemyData->seat);
    EXPECT_EQ(read->enemyData->enemyIndex, 4);
  }
}

}  // namespace
}  // namespace lancers
