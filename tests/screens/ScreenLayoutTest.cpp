// The shipped screens as a player sees them, laid out at a phone's, a tall phone's and a landscape
// window's size: every widget on the screen, every caption inside its rect, no two widgets of a
// screen on top of each other, buttons big enough for a thumb, and the win screen clear of the
// band where the carts are framed.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/ObjectCloner.h"
#include "platform/core/ObjectPath.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/render/Animator.h"
#include "platform/render_backend/TextRasterizer.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiNode.h"
#include "screens/MyHutui.h"
#include "tests/support/ShippedGameEngine.h"

namespace lancers::test {
namespace {

struct Size {
  int width, height;
};
// Each entry runs every test of the suite once more. The shapes are 9:16, 9:19.5 and 16:9, so both
// a narrow and a wide canvas are covered.
const Size kSizes[] = {{540, 960}, {1080, 2340}, {1280, 720}};

// A screen: the layers shown, children shown or hidden below them, and captions filled with the
// longest values they take.
struct ScreenCase {
  std::string name;
  // Full paths of direct children of Canvas. The first one is special when clearOfCarts is set:
  // its own background may cover the carts' band.
  std::vector<std::string> layers;
  // Applied after the layers and before hide, so a path listed in both ends up hidden.
  std::vector<std::string> show;
  std::vector<std::string> hide;
  // Path to value. Each path must lead to an object with a Text, or Show fails the test with that
  // path.
  std::map<std::string, std::string> texts;
  bool clearOfCarts = false;  // nothing in the carts' band of the win and game-over screens
};

const std::string kWin = "Canvas/WinLayer/";

// The cases run in this order on one Screen, and Show switches off only the layers themselves.
// What a case changes deeper down is not put back: "drawing" hides the fight button, so "drawing
// done" has to show it again. When adding or moving a case, list each child whose state matters to
// it.
std::vector<ScreenCase> Screens() {
  return {
      {"drawing",
       {"Canvas/DrawLayer"},
       {"Canvas/DrawLayer/UpgradePanel", "Canvas/DrawLayer/BossBanner",
        "Canvas/DrawLayer/CannonPromo"},
       {"Canvas/DrawLayer/FightButton", "Canvas/DrawLayer/ClearButton"},
       {{"Canvas/DrawLayer/MoneyCaption/Caption", "99999"}}},
      {"drawing done",
       {"Canvas/DrawLayer"},
       {"Canvas/DrawLayer/FightButton", "Canvas/DrawLayer/ClearButton"},
       {"Canvas/DrawLayer/UpgradePanel"},
       {}},
      {"fight",
       {"Canvas/GameplayLayer", "Canvas/WelcomeLayer"},
       {"Canvas/GameplayLayer/RestartButton", "Canvas/GameplayLayer/BossBanner",
        "Canvas/GameplayLayer/PlayerNickWidget/Rank/310",
        "Canvas/GameplayLayer/EnemyWidget/Flags/Flag0"},
       {},
       {{"Canvas/GameplayLayer/EnemyWidget/EnemyNick", "Grimgear the Unbending"},
        {"Canvas/GameplayLayer/PlayerNickWidget/RankText", "999"},
        {"Canvas/GameplayLayer/MoneyCaption/Caption", "99999"},
        {"Canvas/GameplayLayer/ScoreText", "99999"}}},
      {"win with a new rank",
       {"Canvas/WinLayer"},
       {kWin + "RankUp", kWin + "RankUp/Icon/310", kWin + "ProgressBar/Ranks/Left/300",
        kWin + "ProgressBar/Ranks/Right/310"},
       {},
       {{kWin + "CoinsPanel/CoinsCaption", "+9999"},
        {kWin + "MoneyCaption/Caption", "99999"},
        {kWin + "ProgressBar/FirstLevel", "300"},
        {kWin + "ProgressBar/LastLevel", "310"},
        {kWin + "RankUp/RankText", "310"}},
       true},
      {"game over", {"Canvas/GameoverLayer"}, {}, {}, {}, true},
      {"game over, one restart",
       {"Canvas/GameoverLayer"},
       {"Canvas/GameoverLayer/CenteredRestartButton",
        "Canvas/GameoverLayer/CenteredRewardedRestartButton"},
       {"Canvas/GameoverLayer/RestartButton", "Canvas/GameoverLayer/RewardedRestartButton",
        "Canvas/GameoverLayer/RerollButton"},
       {},
       true},
      {"settings",
       {"Canvas/DrawLayer", "Canvas/SettingsLayer"},
       {},
       {"Canvas/SettingsLayer/Panel/SoundSwitch/markOff"},
       {}},
      {"exit", {"Canvas/GameplayLayer", "Canvas/ExitLayer"}, {}, {}, {}},
      {"offline earnings",
       {"Canvas/DrawLayer", "Canvas/OfflineEarnLayer"},
       {"Canvas/OfflineEarnLayer/OfflineEarnings/Popup"},
       {},
       {{"Canvas/OfflineEarnLayer/OfflineEarnings/Popup/Panel/CoinsText", "99999"}}},
  };
}

// The shipped game with its Match scene loaded, and a rasterizer to measure captions with. Loading
// is slow next to a layout pass, so a test makes one Screen and reuses it.
struct Screen {
  testing::ShippedGameEngine game;
  render_backend::TextRasterizer text;

  Screen() {
    EXPECT_EQ(game.engine.scenes().LoadSceneNow("Match"), std::nullopt);
    // Lets the scene run for a tenth of a second before a case starts switching layers by hand.
    game.Seconds(0.1f);
    EXPECT_EQ(text.Init(), "");
  }
  GameObject* Find(const std::string& path) { return game.engine.activeScene().FindByPath(path); }
  // Shows exactly the case's layers (dialogs over the screen behind included) with their pops
  // played out.
  void Show(const ScreenCase& c) {
    Transform& canvas = Find("Canvas")->transform();
    // Everything goes off first, so a layer left on by the case before cannot add widgets to this
    // one.
    for (int i = 0; i < canvas.childCount(); ++i) canvas.GetChild(i)->gameObject().SetActive(false);
    for (const std::string& path : c.layers) Show(path, true);
    for (const std::string& path : c.show) Show(path, true);
    for (const std::string& path : c.hide) Show(path, false);
    for (const auto& [path, value] : c.texts) {
      GameObject* o = Find(path);
      // A failed ASSERT returns from this function only, and the calling test goes on. The path in
      // the message tells which entry of the case was wrong.
      ASSERT_NE(o, nullptr) << path;
      ASSERT_NE(o->GetComponent<Text>(), nullptr) << path;
      o->GetComponent<Text>()->SetText(value);
    }
    // Stands in for the end of the pop animations. The tests step no frame after this, so the
    // animators get no chance to change the scale before the layout is read.
    for (Animator* a : canvas.gameObject().GetComponentsInChildren<Animator>())
      a->transform().SetLocalScale({1, 1, 1});
  }
  void Show(const std::string& path, bool on) {
    GameObject* o = Find(path);
    ASSERT_NE(o, nullptr) << path;
    o->SetActive(on);
  }
};

// Walks from the object up to the root. An object counts as under itself, which lets the overlap
// check skip two graphics that have the same owner.
bool IsUnder(const GameObject& o, const GameObject& ancestor) {
  for (const Transform* t = &o.transform(); t; t = t->parent())
    if (t == &ancestor.transform()) return true;
  return false;
}

// A graphic stretched over its parent is the parent's face (a background, a fill, a dim): it
// counts as the parent's for overlaps.
const GameObject& Owner(const GameObject& o) {
  const RectTransform* r = o.GetComponent<RectTransform>();
  const Transform* parent = o.transform().parent();
  // Anchors at opposite corners with a zero sizeDelta give the graphic exactly its parent's size.
  // With a sizeDelta of (-20, 0) it would be a widget of its own. Only one step up is taken, so a
  // fill inside a fill belongs to the inner parent.
  if (r && parent && r->anchorMin == Vector2(0, 0) && r->anchorMax == Vector2(1, 1) &&
      r->sizeDelta == Vector2(0, 0))
    return parent->gameObject();
  return o;
}

struct Box {
  float x0, y0, x1, y1;  // pixels, origin bottom-left
};

Box BoxOf(const UiNode& n) {
  // The rect comes as x, y, width and height, turned here into two corners. With the origin at the
  // bottom, y1 is the upper edge.
  const Vector4 r = n.rect.ScreenRect();
  return {r.x, r.y, r.x + r.z, r.y + r.w};
}

bool Overlap(const Box& a, const Box& b) {
  constexpr float kSlack = 1;  // rounding at touching edges
  // The shared width and the shared height must both pass the slack. Boxes spanning 0 to 100 and
  // 99.5 to 200 share half a pixel and only touch; 90 to 200 shares 10 and overlaps if the heights
  // do too. Boxes that are apart give a negative number.
  return std::min(a.x1, b.x1) - std::max(a.x0, b.x0) > kSlack &&
         std::min(a.y1, b.y1) - std::max(a.y0, b.y0) > kSlack;
}

// Turns each run of white space, line breaks included, into one space and drops it at the ends, so
// "a \n b" becomes "a b". A line with nothing but spaces comes out empty.
std::string Collapsed(const std::string& s) {
  std::istringstream in(s);
  std::string word, out;
  while (in >> word) out += (out.empty() ? "" : " ") + word;
  return out;
}

// Why a caption does not fit its rect as drawn, or "".
std::string TextProblem(render_backend::TextRasterizer& raster, const Text& text, const UiNode& n) {
  render_backend::TextStyle style;
  // Font sizes are in canvas units, so they are scaled to pixels and rounded: size 40 at a canvas
  // scale of 0.5 is measured at 20 pixels.
  style.pixelSize =
      std::clamp(static_cast<int>(std::lround(text.fontSize * n.canvasScale)), 1, 1024);
  style.bold = text.bold;
  // Rounded down, so that a line never counts on part of a pixel: a rect of 200.7 pixels allows
  // 200.
  style.maxWidth = std::max(0, static_cast<int>(std::floor(n.rect.size.x * n.canvasScale)));
  const render_backend::TextLayout layout = raster.Layout(text.text, style);
  if (!layout.Ok()) return layout.error;
  std::string joined;
  for (const auto& line : layout.lines) {
    if (line.width > style.maxWidth) return "a line is wider than the rect";
    joined += (joined.empty() ? "" : " ") + line.utf8;
  }
  // The lines were joined with spaces, so a break between words gives the same text back. A word
  // broken into "Grim" and "gear" comes back as "Grim gear", which no longer matches "Grimgear".
  if (Collapsed(joined) != Collapsed(text.text)) return "a word is split across lines";
  // Only a name plate may wrap; other captions keep the lines they were written with.
  const bool plate = text.gameObject().name == "EnemyNick";
  // A caption written with one line break may take two lines, and one without any takes a single
  // line. More than that means the layout added a break.
  if (!plate && static_cast<long>(layout.lines.size()) >
                    1 + std::count(text.text.begin(), text.text.end(), '\n'))
    return "the caption wraps";
  // Both sides are in pixels, with one pixel allowed for rounding.
  if (layout.height > n.rect.size.y * n.canvasScale + 1)
    return std::to_string(layout.lines.size()) + " lines are taller than the rect";
  return "";
}

// Gives the first of the case's layers that holds the object, or null when none does. Callers
// compare the pointers to tell whether two widgets lie in the same layer. Show must have run
// first, since it checks that the layers exist.
const GameObject* LayerOf(const GameObject& o, const ScreenCase& c, Screen& screen) {
  for (const std::string& layer : c.layers)
    if (IsUnder(o, *screen.Find(layer))) return screen.Find(layer);
  return nullptr;
}

class ScreenLayout : public ::testing::TestWithParam<Size> {};

TEST_P(ScreenLayout, EveryScreenFitsWithoutOverlapsAndWithThumbSizedButtons) {
  const Size size = GetParam();
  Screen screen;
  for (const ScreenCase& c : Screens()) {
    SCOPED_TRACE(c.name);
    screen.Show(c);
    std::vector<UiNode> nodes;
    // Lays out the whole scene at this size and keeps what belongs to the case. The layers are
    // siblings, so no graphic is taken twice.
    for (const UiNode& n : CollectScreenUi(screen.game.engine, size.width, size.height))
      for (const std::string& layer : c.layers)
        if (IsUnder(n.graphic->gameObject(), *screen.Find(layer))) nodes.push_back(n);
    // Without this an empty screen would pass, as the loops below would have nothing to check.
    ASSERT_FALSE(nodes.empty());
    for (const UiNode& n : nodes) {
      const GameObject& o = n.graphic->gameObject();
      const std::string path = PathFromRoot(o);
      const Box b = BoxOf(n);
      EXPECT_TRUE(b.x0 >= -1 && b.y0 >= -1 && b.x1 <= size.width + 1 && b.y1 <= size.height + 1)
          << path << " leaves the screen";
      // Captions that are still empty have nothing to fit and are passed over.
      if (const Text* t = dynamic_cast<const Text*>(n.graphic); t && !t->text.empty()) {
        EXPECT_EQ(TextProblem(screen.text, *t, n), "") << path << ": \"" << t->text << "\"";
      }
      // Looks at the height only, in pixels of the tested window, and only where the Button sits
      // on the same object as the graphic.
      if (o.GetComponent<Button>()) {
        EXPECT_GE(b.y1 - b.y0, 44) << path << " is too small to tap";
      }
      // The layer's own full-size background is let off; everything else in the layer has to keep
      // clear.
      if (c.clearOfCarts && &Owner(o) != screen.Find(c.layers[0])) {
        // The carts' band runs from 36 % to 62 % of the height from the top.
        const float top = size.height * (1 - 0.36f), bottom = size.height * (1 - 0.62f);
        EXPECT_TRUE(b.y0 >= top - 1 || b.y1 <= bottom + 1) << path << " sits over the carts";
      }
    }
    for (size_t i = 0; i < nodes.size(); ++i)
      for (size_t j = i + 1; j < nodes.size(); ++j) {
        // Owners decide whether a pair is compared at all, so a background does not clash with the
        // widgets it lies behind. The boxes compared further down are those of the graphics
        // themselves.
        const GameObject& a = Owner(nodes[i].graphic->gameObject());
        const GameObject& b = Owner(nodes[j].graphic->gameObject());
        // A dialog lies over the screen behind it on purpose.
        if (IsUnder(a, b) || IsUnder(b, a) || LayerOf(a, c, screen) != LayerOf(b, c, screen))
          continue;
        EXPECT_FALSE(Overlap(BoxOf(nodes[i]), BoxOf(nodes[j])))
            << PathFromRoot(nodes[i].graphic->gameObject()) << " overlaps "
            << PathFromRoot(nodes[j].graphic->gameObject());
      }
  }
}

// Every opponent name fits the fight screen's name plate on whole words.
TEST_P(ScreenLayout, EveryOpponentNameFitsItsPlate) {
  const Size size = GetParam();
  Screen screen;
  const std::string nick = "Canvas/GameplayLayer/EnemyWidget/EnemyNick";
  screen.Show({"fight", {"Canvas/GameplayLayer"}, {}, {}, {}});
  std::ifstream in(std::string(LANCERS_SOURCE_DIR) + "/assets/Resources/names.txt");
  std::string name;
  int names = 0;
  while (std::getline(in, name)) {
    // Blank lines in the list are not names and are not counted.
    if (Collapsed(name).empty()) continue;
    ++names;
    screen.Find(nick)->GetComponent<Text>()->SetText(name);
    // Laid out afresh for each name, so the rect measured belongs to the text just set.
    for (const UiNode& n : CollectScreenUi(screen.game.engine, size.width, size.height))
      if (PathFromRoot(n.graphic->gameObject()) == nick) {
        EXPECT_EQ(TextProblem(screen.text, *dynamic_cast<const Text*>(n.graphic), n), "") << name;
      }
  }
  // A file that cannot be opened yields no lines, and the loop above would then pass without
  // checking a name.
  EXPECT_GT(names, 0);
}

// The other-games item hidden (a stroke has begun) leaves nothing drawn behind; shown, it draws
// its plate and caption.
TEST_P(ScreenLayout, TheOtherGamesItemHiddenDrawsNothing) {
  const Size size = GetParam();
  Screen screen;
  screen.Show({"drawing", {"Canvas/DrawLayer"}, {}, {}, {}});
  MyHutui* hutui = screen.Find("Canvas/DrawLayer/MyHutui")->GetComponent<MyHutui>();
  ASSERT_NE(hutui, nullptr);
  // Shown comes first, so that hiding has something to clear away.
  for (bool shown : {true, false}) {
    hutui->SetVisible(shown);
    // IsUnder adds 0 or 1 for each graphic, which makes this a count of what the item draws.
    int drawn = 0;
    for (const UiNode& n : CollectScreenUi(screen.game.engine, size.width, size.height))
      drawn += IsUnder(n.graphic->gameObject(), *screen.Find("Canvas/DrawLayer/MyHutui"));
    EXPECT_EQ(drawn, shown ? 2 : 0) << shown;
  }
}

// A tip in Chinese comes out in the CJK face, on one line inside its rect.
TEST_P(ScreenLayout, AFloatingTipInChineseUsesTheCjkFaceAndFits) {
  const Size size = GetParam();
  Screen screen;
  screen.Show({"drawing", {"Canvas/DrawLayer", "Canvas/FloatTips"}, {}, {}, {}});
  auto tip = Resources::LoadTemplate("Prefabs/UI/FloatTip");
  ASSERT_TRUE(tip);
  // Hung under the FloatTips layer, so the tip is laid out at the canvas scale of the real screen.
  GameObject* shown = Instantiate(*tip, &screen.Find("Canvas/FloatTips")->transform());
  ASSERT_NE(shown, nullptr);
  Text* text = shown->GetComponent<Text>();
  ASSERT_NE(text, nullptr);
  text->SetText("\u91d1\u5e01\u4e0d\u8db3");
  int found = 0;
  for (const UiNode& n : CollectScreenUi(screen.game.engine, size.width, size.height)) {
    // Compared by address: only the graphic of the tip just made is wanted.
    if (n.graphic != text) continue;
    ++found;
    EXPECT_EQ(TextProblem(screen.text, *text, n), "");
    render_backend::TextStyle style;
    style.pixelSize = static_cast<int>(std::lround(text->fontSize * n.canvasScale));
    style.bold = text->bold;
    const render_backend::TextLayout layout = screen.text.Layout(text->text, style);
    ASSERT_EQ(layout.lines.size(), 1u);
    // A line can be made up of several runs with a face each, so a single character taken from
    // another face fails here.
    for (const auto& run : layout.lines[0].runs)
      EXPECT_EQ(run.face, render_backend::FontFace::Fallback) << run.utf8;
  }
  EXPECT_EQ(found, 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenLayout, ::testing::ValuesIn(kSizes),
                         [](const ::testing::TestParamInfo<Size>& info) {
                           // Names each run after its size, such as 1080x2340. GoogleTest accepts
                           // only letters, digits and underscores here, so another separator must
                           // be one of those.
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace lancers::test
