#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/system/LogCapture.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "screens/FloatTipManager.h"
#include "screens/LevelLoader.h"
#include "screens/MyHutui.h"
#include "screens/SwitchBtn.h"
#include "services/PushItem.h"
#include "tests/support/GameTypesCheck.h"
#include "tests/support/TempDir.h"

namespace lancers::test {
namespace {

const char* kTips = R"({"name": "T", "objects": [
    {"name": "Tips", "components": [{"type": "FloatTipManager", "prefabTip": "GameTypes/Tip"}]}]})";

int TipCount(GameEngine& t) {
  return static_cast<int>(t.Find("Tips")->transform().childCount());
}

// A tip stays put for its stay, rises 100 units over the next second, then is gone; two tips
// run side by side, each on its own clock.
TEST(FloatTipManager, ATipStaysThenRisesAndIsGone) {
  GameEngine t;
  ASSERT_EQ(t.LoadJson(kTips), "");
  t.Frames(1);
  FloatTipManager::Show("short of coins", 1);
  t.Frames(30);
  FloatTipManager::Show("later", 1);
  ASSERT_EQ(TipCount(t), 2);
  Transform& first = *t.Find("Tips")->transform().GetChild(0);
  EXPECT_EQ(first.gameObject().GetComponent<Text>()->text, "short of coins");
  float startY = first.position().y;
  t.Frames(29);  // 59 frames: still waiting
  EXPECT_FLOAT_EQ(first.position().y, startY);
  t.Frames(32);  // mid-rise
  EXPECT_GT(first.position().y, startY);
  EXPECT_LT(first.position().y, startY + 100);
  t.Frames(30);  // just past 2 s: the first is gone, the second still rising
  EXPECT_EQ(TipCount(t), 1);
  t.Frames(31);
  EXPECT_EQ(TipCount(t), 0);
}

TEST(FloatTipManager, ShowWithoutAManagerDoesNothing) {
  GameEngine t;
  ASSERT_EQ(t.LoadJson(R"({"name": "T", "objects": [{"name": "Empty"}]})"), "");
  t.Frames(1);
  EXPECT_EQ(FloatTipManager::inst(), nullptr);
  FloatTipManager::Show("nobody listens", 1);
  t.Frames(2);
  EXPECT_EQ(t.Find("Empty")->transform().childCount(), 0);
}

// The switch finds its parts by name when the scene leaves them unset and starts off; with a
// part missing it reads off and ignores writes.
TEST(SwitchBtn, FindsItsPartsStartsOffAndIgnoresWritesWithAPartMissing) {
  const struct {
    const char* children;
    bool complete;
  } cases[] = {
      {R"([{"name": "bgOn"}, {"name": "markOff", "active": false}])", true},
      {R"([{"name": "markOff"}])", false},
      {R"([{"name": "bgOn"}])", false},
  };
  for (const auto& c : cases) {
    GameEngine t;
    ASSERT_EQ(t.LoadJson(std::string(R"({"name": "T", "objects": [{"name": "Switch",
        "components": [{"type": "SwitchBtn"}], "children": )") +
                         c.children + "}]}"),
              "");
    t.Frames(1);
    SwitchBtn& sw = *t.Find("Switch")->GetComponent<SwitchBtn>();
    EXPECT_FALSE(sw.isOn()) << c.children;
    if (c.complete) {
      EXPECT_FALSE(t.Find("Switch/bgOn")->activeSelf());
      EXPECT_TRUE(t.Find("Switch/markOff")->activeSelf());
    }
    sw.SetIsOn(true);
    EXPECT_EQ(sw.isOn(), c.complete) << c.children;
    sw.SetIsOn(false);
    EXPECT_FALSE(sw.isOn()) << c.children;
  }
}

// The holder writes its line and passes the flag to an item below it, if there is one; a press
// of the item says in a tip that there is nothing to fetch offline.
TEST(MyHutui, PassesTheFlagToItsItemAndSaysWhyThereIsNothingMore) {
  const struct {
    const char* holder;
    bool hasItem;
  } cases[] = {
      {R"({"name": "Hutui", "components": [{"type": "MyHutui"}], "children": [
          {"name": "Item", "components": [{"type": "PushItem"}],
           "children": [{"name": "Caption"}]}]})",
       true},
      {R"({"name": "Hutui", "components": [{"type": "MyHutui"}]})", false},
  };
  for (const auto& c : cases) {
    GameEngine t;
    LogCapture log;
    ASSERT_EQ(t.LoadJson(std::string(R"({"name": "T", "objects": [)") + c.holder +
                         R"(, {"name": "Tips", "components": [{"type": "FloatTipManager",
                                "prefabTip": "GameTypes/Tip"}]}]})"),
              "");
    t.Frames(1);
    EXPECT_TRUE(log.Contains("MyHutui  SetVisible False"));
    MyHutui& hutui = *t.Find("Hutui")->GetComponent<MyHutui>();
    if (c.hasItem) {
      EXPECT_FALSE(t.Find("Hutui/Item/Caption")->activeSelf());
    }
    hutui.SetVisible(true);
    EXPECT_TRUE(log.Contains("MyHutui  SetVisible True"));
    if (c.hasItem) {
      EXPECT_TRUE(t.Find("Hutui/Item/Caption")->activeSelf());
    }
    hutui.OnItemClick();
    ASSERT_EQ(TipCount(t), 1);
    EXPECT_EQ(t.Find("Tips")->transform().GetChild(0)->gameObject().GetComponent<Text>()->text,
              MyHutui::kOfflineTip);
  }
}

TEST(LevelLoader, ShownProgressStretchesTheLoadersRange) {
  const struct {
    float progress, shown;
  } cases[] = {{0, 0}, {0.45f, 0.5f}, {0.9f, 1}, {1, 1}, {-0.1f, 0}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(LevelLoader::ShownProgress(c.progress), c.shown);
}

// A loading scene and the scene it loads, as build indices 0 and 1.
struct LoaderAssets {
  lancers::testing::TempDir dir;
  LoaderAssets() {
    std::filesystem::create_directories(dir.path() / "scenes");
    Write("scenes/build.json", R"({"scenes": ["Loading", "Next"]})");
    Write("scenes/Loading.json", R"({"name": "Loading", "objects": [
        {"name": "Bar", "components": [{"type": "Slider"}]},
        {"name": "Loader", "components": [{"type": "LevelLoader", "slider": "Bar"}]}]})");
    Write("scenes/Next.json", R"({"name": "Next", "objects": [{"name": "Arrived"}]})");
  }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(dir.File(name)) << text;
  }
};

// The loader names the build switches, then writes one progress line per frame until the next
// scene is up.
TEST(LevelLoader, WritesTheSwitchesThenLoadsBuildIndexOne) {
  LoaderAssets assets;
  EngineOptions o;
  o.assetDir = assets.dir.path().string();
  o.headless = true;
  SceneTestEngine t(o);
  RegisterAllTypes(t.engine.registry());
  LogCapture log;
  ASSERT_EQ(t.engine.scenes().LoadSceneNow("Loading"), std::nullopt);
  t.Frames(3);
  ASSERT_NE(t.Find("Arrived"), nullptr);
  std::vector<std::string> texts;
  for (const LogLine& line : log.lines()) texts.push_back(line.text);
  auto at = std::find(texts.begin(), texts.end(), "isTestEnabled = True");
  ASSERT_NE(at, texts.end());
  ASSERT_GE(texts.end() - at, 4);
  EXPECT_EQ(at[1], "isTestAd = False");
  EXPECT_EQ(at[2], "isOverSeaVersion = False");
  // A headless run finishes the load within the frame that asked, so one progress line; the
  // loader's worker may already be under way, so its value is only bounded.
  int progressLines = 0;
  for (auto it = at + 3; it != texts.end(); ++it) {
    char* end = nullptr;
    float p = std::strtof(it->c_str(), &end);
    if (end == it->c_str() || *end != '\0') continue;
    ++progressLines;
    EXPECT_GE(p, 0);
    EXPECT_LE(p, 1);
  }
  EXPECT_EQ(progressLines, 1);
}

}  // namespace
}  // namespace lancers::test
