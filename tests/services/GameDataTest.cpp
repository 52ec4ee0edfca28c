/*
 * Checks GameData from two sides: its option getters and setters, compared with what Prefs holds
 * under the prefixed key, and its typed cache behind SetData and GetData. Both are reached through
 * static calls, so the fixture supplies a live engine and resets the cache around each test to
 * keep values from leaking between them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/system/LogCapture.h"
#include "platform/system/Prefs.h"
#include "services/GameData.h"

namespace lancers {
namespace {

struct GameDataTest : ::testing::Test {
  Engine engine;  // an in-memory store
  // The engine member is built before SetUp and destroyed after TearDown, so both resets run while
  // it exists.
  void SetUp() override { GameData::ResetCache(); }
  void TearDown() override { GameData::ResetCache(); }
};

TEST_F(GameDataTest, OptionsLiveUnderThePrefixedKey) {
  GameData::SetInt("sound", 0);
  // The default differs from the stored 0, so a write that missed this key would read back as 1.
  EXPECT_EQ(Prefs::GetInt("MOLVENTA_sound", 1), 0);
  EXPECT_EQ(GameData::GetInt("sound", 1), 0);
  GameData::SetString("name", "Ana");
  EXPECT_EQ(Prefs::GetString("MOLVENTA_name"), "Ana");
  GameData::SetFloat("volume", 0.5f);
  EXPECT_EQ(GameData::GetFloat("volume", 1), 0.5f);
  EXPECT_EQ(GameData::GetInt("enterFlag", 0), 0);  // absent: the default
}

TEST_F(GameDataTest, OnlyAStoredOneReadsAsTrue) {
  struct Case {
    std::optional<int> stored;
    bool defaultValue;
    bool expected;
  };
  for (const Case& c :
       {Case{std::nullopt, true, true}, Case{std::nullopt, false, false}, Case{1, false, true},
        Case{0, true, false}, Case{2, true, false}, Case{-1, true, false}}) {
    // The cases share one store, so the key left by the previous case must go before an absent
    // value can be tested.
    Prefs::DeleteKey("MOLVENTA_flag");
    if (c.stored) Prefs::SetInt("MOLVENTA_flag", *c.stored);
    EXPECT_EQ(GameData::GetBool("flag", c.defaultValue), c.expected)
        << "stored " << (c.stored ? std::to_string(*c.stored) : "nothing") << ", default "
        << c.defaultValue;
  }
  GameData::SetBool("flag", true);
  EXPECT_EQ(Prefs::GetInt("MOLVENTA_flag"), 1);
  GameData::SetBool("flag", false);
  // A fallback of 7 tells a stored 0 from a deleted key.
  EXPECT_EQ(Prefs::GetInt("MOLVENTA_flag", 7), 0);
}

TEST_F(GameDataTest, TheCacheStartsWithTheTwoStoredOptions) {
  // Written after SetUp's reset but before the first GetData, which is expected to pick up this 0.
  Prefs::SetInt("MOLVENTA_opt_shake", 0);  // opt_sound absent: on
  EXPECT_EQ(GameData::GetData<bool>(GameData::OPT_SHAKE), false);
  EXPECT_EQ(GameData::GetData<bool>(GameData::OPT_SOUND), true);
}

TEST_F(GameDataTest, TheCacheIgnoresEmptyNamesAndAbsentValuesAndNamesAWrongType) {
  GameData::SetData<int>("", 5);
  EXPECT_FALSE(GameData::GetData<int>(""));
  GameData::SetData<int>("lives", 3);
  GameData::SetData<std::optional<int>>("lives", std::nullopt);  // absent: no change
  GameData::SetData<std::shared_ptr<int>>("ptr", nullptr);
  EXPECT_EQ(GameData::GetData<int>("lives"), 3);
  EXPECT_FALSE(GameData::GetData<std::shared_ptr<int>>("ptr"));
  EXPECT_FALSE(GameData::GetData<int>("missing"));
  GameData::SetData<int>("lives", 4);
  EXPECT_EQ(GameData::GetData<int>("lives"), 4);

  LogCapture log;
  // The key holds the int 4 by now, so asking for a string yields nothing and logs the key's name.
  EXPECT_FALSE(GameData::GetData<std::string>("lives"));
  EXPECT_TRUE(log.Contains("GameData: \"lives\" holds a value of another type"));
}

}  // namespace
}  // namespace lancers
