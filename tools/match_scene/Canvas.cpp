// The screens of the match on one canvas: drawing, fight, welcome, win, game over, offline
// earnings, settings, privacy and exit, the drive hint and the floating tips.
#include <cmath>
#include <string>
#include <vector>

#include "MatchScene.h"
#include "Widgets.h"

namespace match_scene {

namespace {

// Makes one card of the upgrade panel: a button whose press calls `op` on UpgradeManager, with its
// captions, level slider and two covers. The UpgradeButton component finds these parts by text
// paths built from `self`, so `name`, the child names below and the UpgradePanel name in DrawLayer
// have to stay in step. `title` is only the visible text, while `type` is what the component
// receives as theType.
Json UpgradeButton(const std::string& name, const std::string& title, const std::string& type,
                   const std::string& op, double x, Rgb colour) {
  const std::string self = "Canvas/DrawLayer/UpgradePanel/" + name;
  Json b =
      Panel(name, colour, 1, Vec(0.5, 0), Vec(0.5, 0), Vec(240, 230), Vec(x, 20), true, "button");
  // Component 0 holds the anchors and the pivot. With the pivot on the bottom edge, the 20 in the
  // position is the gap under the card, so a card 230 high spans 20 to 250 within the 270 of the
  // panel.
  b["components"][0]["anchorMin"] = Vec(0.5, 0);
  b["components"][0]["pivot"] = Vec(0.5, 0);
  AddComponent(b,
               ButtonComponent(Json::array({Binding("UpgradeManager", "UpgradeManager." + op)})));
  AddComponent(b, Component("UpgradeButton", {{"levelCaption", self + "/Level"},
                                              {"priceCaption", self + "/Price"},
                                              {"inactiveBG", self + "/Inactive"},
                                              {"rewardedBG", self + "/Rewarded"},
                                              {"levelSlider", self + "/LevelSlider"},
                                              {"theType", type}}));
  Json t =
      Label("Title", title, kTypeBody, kWhite, Vec(0, 1), Vec(1, 1), Vec(-20, 64), Vec(0, -42));
  AddChild(b, Outlined(t));
  Json level = Label("Level", "LVL 1", kTypeSmall, kWhite, Vec(0, 0.5), Vec(1, 0.5), Vec(-20, 50),
                     Vec(0, 8));
  AddChild(b, Outlined(level));
  // Sized for the dearest price, "$2147483647", on one line.
  Json price =
      Label("Price", "$20", kTypeSmall, kGold, Vec(0, 0), Vec(1, 0), Vec(-20, 60), Vec(0, 58));
  AddChild(b, Outlined(price));
  // Stretched from 12 % to 88 % of the card's width, about 182 of 240 units. It only displays the
  // level, so it is not interactable; its starting value of 1 agrees with the "LVL 1" caption
  // above.
  Json slider = Rect("LevelSlider", Vec(0.12, 0), Vec(0.88, 0), Vec(0, 12), Vec(0, 22));
  AddComponent(slider,
               Component("Slider", {{"interactable", false}, {"maxValue", 10}, {"value", 1}}));
  AddChild(b, std::move(slider));
  // The two covers fill the whole card and come after the captions, so that they lie over them.
  // Both start hidden and take no touch themselves, which leaves the press to the card's own
  // button underneath.
  Json inactive = Panel("Inactive", kDark, 0.55, Vec(0, 0), Vec(1, 1), Vec(0, 0), Vec(0, 0), false);
  inactive["active"] = false;
  AddChild(b, std::move(inactive));
  Json rewarded =
      Panel("Rewarded", kPurple, 0.92, Vec(0, 0), Vec(1, 1), Vec(0, 0), Vec(0, 0), false);
  rewarded["active"] = false;
  AddChild(rewarded, Icon("Icon", "video", 70, Vec(0.5, 0.5), Vec(0, 30)));
  Json watch = Label("Caption", "Watch", kTypeSmall, kWhite, Vec(0, 0.5), Vec(1, 0.5), Vec(-20, 50),
                     Vec(0, -45));
  AddChild(rewarded, Outlined(watch));
  AddChild(b, std::move(rewarded));
  return b;
}

// The drawing screen. The top bar holds the settings, the new-foe offer, the other games and the
// coins; the fight and clear buttons share the band under the floor with the upgrades, which
// are hidden while they show, so that nothing sits over the paper.
Json DrawLayer() {
  Json l = Full("DrawLayer");
  AddChild(l, ButtonObj("SettingsButton", "", kDark, Vec(0, 1), Vec(120, 120), Vec(85, -85),
                        Json::array({Binding("UIManager", "UIManager.ShowSettings")}), kTypeBody,
                        "settings"));
  AddChild(
      l, ButtonObj("RerollButton", "New foe", kPurple, Vec(0, 1), Vec(320, 120), Vec(330, -85),
                   Json::array({Binding("UIManager", "UIManager.ResetRV")}), kTypeSmall, "video"));
  AddChild(l, CoinCaption("Canvas/DrawLayer/MoneyCaption", Vec(1, 1), Vec(-200, -85)));
  // The ink supply, shared with the drawing tests.
  AddChild(l, Instance("Prefabs/Drawing/InkGauge", "InkPot"));

  // With 380 and 280 units of width, the offsets of 220 and 170 leave 30 units to the screen's
  // sides. The fight button spans heights 125 to 275 and so crosses the upgrade cards' 20 to 250:
  // the two groups can't be shown together.
  AddChild(l, ButtonObj("FightButton", "FIGHT!", kGreen, Vec(1, 0), Vec(380, 150), Vec(-220, 200),
                        Json::array({Binding("GameController", "GameController.StartFight")}),
                        kTypeLarge));
  AddChild(l, ButtonObj("ClearButton", "Clear", kOrange, Vec(0, 0), Vec(280, 130), Vec(170, 200),
                        Json::array({Binding("Draw", "Draw.ClrScr")}), kTypeBody, "retry"));

  // A strip as wide as the screen, standing on its bottom edge through the pivot at (0.5, 0). The
  // four cards are 240 wide and 260 apart, which leaves gaps of 20 and takes up −510 to 510,
  // inside the 1080 units of the narrowest canvas.
  Json upgrades = Rect("UpgradePanel", Vec(0, 0), Vec(1, 0), Vec(0, 270), Vec(0, 0), Vec(0.5, 0));
  AddChild(upgrades, UpgradeButton("BtnInk", "Ink", "Ink", "UpgradeInk", -390, kBlue));
  AddChild(upgrades, UpgradeButton("BtnSpeed", "Speed", "Speed", "UpgradeSpeed", -130, kOrange));
  AddChild(upgrades, UpgradeButton("BtnHealth", "Health", "Health", "UpgradeHealth", 130, kRed));
  AddChild(upgrades,
           UpgradeButton("BtnOffline", "Offline", "Offline", "UpgradeOffline", 390, kGreen));
  AddChild(l, std::move(upgrades));

  Json boss =
      Panel("BossBanner", kRed, 0.95, Vec(0.5, 1), Vec(0.5, 1), Vec(640, 110), Vec(0, -330));
  boss["active"] = false;
  Json bossCaption = FillLabel("Caption", "BOSS FIGHT!", kTypeLarge, kWhite);
  AddChild(boss, Outlined(bossCaption));
  AddChild(l, std::move(boss));

  // Hidden at first. Its animator names no default clip, unlike the one in WelcomeLayer, so "Show"
  // has to be asked for by name. The button is a child of the animated rectangle and moves with
  // it.
  Json promo = Rect("CannonPromo", Vec(1, 0.5), Vec(1, 0.5), Vec(320, 160), Vec(-180, -150));
  promo["active"] = false;
  AddComponent(promo, Component("Animator", {{"clips", Json::array({PopClip("Show", 0)})}}));
  AddChild(promo,
           ButtonObj("BtnRVCannon", "Cannon!", kPurple, Vec(0.5, 0.5), Vec(320, 160), Vec(0, 0),
                     Json::array({Binding("LevelManager", "LevelManager.AddCannonRV")}), kTypeSmall,
                     "video"));
  AddChild(l, std::move(promo));

  // The offset of 600 fits the item into the top bar: the new-foe button ends at 330 + 160 = 490
  // and this one spans 510 to 690. Widening either means moving the other.
  Json hutui = Rect("MyHutui", Vec(0, 1), Vec(0, 1), Vec(180, 120), Vec(600, -85));
  AddComponent(hutui, Component("MyHutui"));
  // The item shows and hides its children, so its whole look sits on one child: hidden, no empty
  // plate stays behind.
  Json push = Rect("PushItem", Vec(0, 0), Vec(1, 1), Vec(0, 0), Vec(0, 0));
  AddComponent(push, Component("PushItem"));
  // The face has to stay the first child of PushItem, and PushItem the first child of MyHutui,
  // because WithMoreGamesPress reaches it by those positions. It is made here without taking
  // touches; that function turns them on and adds the button.
  Json face = Panel("Face", kGold, 1, Vec(0, 0), Vec(1, 1), Vec(0, 0), Vec(0, 0), false, "button");
  AddChild(face, Label("Caption", "More\ngames", kTypeSmall, kDark, Vec(0, 0), Vec(1, 1),
                       Vec(-20, -16), Vec(0, 3)));
  AddChild(push, std::move(face));
  AddChild(hutui, std::move(push));
  AddChild(l, std::move(hutui));
  return l;
}

// The screen shown during the fight, hidden at first. At a width of 1080 the player's plate covers
// 25 to 365 and the opponent's 495 to 1055; both end 155 below the top, so the coins, the score
// and the boss banner go on the centre line beneath them.
Json GameplayLayer() {
  Json l = Full("GameplayLayer");
  l["active"] = false;
  // The player's rank badge and win count, captioned so that it never reads as a second coin
  // counter beside the coins at the top centre.
  Json nick = Rect("PlayerNickWidget", Vec(0, 1), Vec(0, 1), Vec(340, 130), Vec(195, -90));
  AddChild(nick, Panel("Back", kDark, 0.55, Vec(0, 0), Vec(1, 1), Vec(0, 0), Vec(0, 0), false));
  // The badge sits left of the plate's centre and the captions right of it. The captions stretch
  // with the plate less 170, so they are 170 wide, and the shift of 70 puts them from −15 to 155
  // about the centre, clear of a badge centred at −104.
  Json rank = RankIcons("Rank", 104);
  rank["position"] = Vec(-104, 0);
  AddChild(nick, std::move(rank));
  AddChild(nick, Label("WinsCaption", "WINS", kTypeSmall, kWhite, Vec(0, 0.5), Vec(1, 0.5),
                       Vec(-170, 44), Vec(70, 30)));
  Json wins = Label("RankText", "0", kTypeBody, kWhite, Vec(0, 0.5), Vec(1, 0.5), Vec(-170, 66),
                    Vec(70, -25));
  AddChild(nick, Outlined(wins));
  AddChild(l, std::move(nick));

  // Two lines of 40 fit every opponent name of Resources/names.txt.
  Json enemy = Rect("EnemyWidget", Vec(1, 1), Vec(1, 1), Vec(560, 130), Vec(-305, -90));
  AddChild(enemy, Panel("Back", kRed, 0.9, Vec(0, 0), Vec(1, 1), Vec(0, 0), Vec(0, 0), false));
  // Starts empty. The text area is 560 − 135 = 425 wide and shifted left by 52, so it ends about
  // 160 right of the plate's centre, while the flags begin at 175. A wider name area would run
  // under the flag.
  Json nickText =
      Label("EnemyNick", "", 40, kWhite, Vec(0, 0), Vec(1, 1), Vec(-135, -14), Vec(-52, 0));
  AddChild(enemy, Outlined(nickText));
  Json flags = Rect("Flags", Vec(1, 0.5), Vec(1, 0.5), Vec(90, 60), Vec(-60, 0));
  const Rgb flagColours[] = {
      {0.2, 0.4, 0.9}, {0.95, 0.8, 0.1}, {0.2, 0.7, 0.3}, {0.9, 0.9, 0.9}, {0.6, 0.2, 0.7}};
  // The flags all fill the same rectangle and start hidden, so one that is shown covers any shown
  // before it. The loop's bound has to match the number of colours above.
  for (int i = 0; i < 5; ++i) {
    Json f = Panel("Flag" + std::to_string(i), flagColours[i], 1, Vec(0, 0), Vec(1, 1), Vec(0, 0),
                   Vec(0, 0), false, "builtin:Square");
    f["active"] = false;
    AddChild(flags, std::move(f));
  }
  AddChild(enemy, std::move(flags));
  AddChild(l, std::move(enemy));
  AddChild(l, CoinCaption("Canvas/GameplayLayer/MoneyCaption", Vec(0.5, 1), Vec(0, -240)));
  AddChild(l, Label("ScoreText", "", kTypeBody, kDark, Vec(0.5, 1), Vec(0.5, 1), Vec(300, 70),
                    Vec(0, -345)));
  AddChild(l,
           ButtonObj("RestartButton", "Restart", kOrange, Vec(0, 0), Vec(360, 120), Vec(205, 120),
                     Json::array({Binding("GameController", "GameController.RestartWhilePlay")}),
                     kTypeBody, "retry"));
  Json boss =
      Panel("BossBanner", kRed, 0.95, Vec(0.5, 1), Vec(0.5, 1), Vec(600, 100), Vec(0, -450), false);
  boss["active"] = false;
  Json bossCaption = FillLabel("Caption", "BOSS", kTypeLarge, kWhite);
  AddChild(boss, Outlined(bossCaption));
  AddChild(l, std::move(boss));
  return l;
}

// The opening caption of a fight, hidden until its layer is activated. The animator has "Intro" as
// its default clip, so the caption needs no separate call to play it.
Json WelcomeLayer() {
  Json l = Full("WelcomeLayer");
  l["active"] = false;
  Json caption = Label("Caption", "FIGHT!", kTypeHuge, kOrange, Vec(0, 0.5), Vec(1, 0.5),
                       Vec(0, 260), Vec(0, 300));
  // Outlined changes the label in place as well as returning it, so the result can be dropped
  // here. It has to come before the caption is moved into the layer.
  Outlined(caption);
  // The pop clip is stretched to 1.6 seconds and given a fade: full until 1.1, then down to
  // nothing at 1.6. The last key and the duration have to agree, or the clip would end before the
  // caption has gone or run on with it invisible.
  Json intro = PopClip("Intro", 0.2);
  intro["duration"] = 1.6;
  intro["alpha"] = Json::array(
      {{{"time", 0}, {"value", 1}}, {{"time", 1.1}, {"value", 1}}, {{"time", 1.6}, {"value", 0}}});
  AddComponent(caption,
               Component("Animator", {{"clips", Json::array({intro})}, {"defaultClip", "Intro"}}));
  AddChild(l, std::move(caption));
  return l;
}

// The win screen frames the carts in the band from 36 % to 62 % of the screen height (from the
// top). The title, the badge and the rank bar stack from the top edge and end above it; the
// coins and the buttons stack from the bottom edge and end below it. The canvas is at least
// 1920 units tall, so 680 units from either edge stay clear of the band at any shape.
Json WinLayer() {
  // On the shortest canvas, 1920 units, the band begins about 691 below the top and ends about 730
  // above the bottom. The upper stack takes up 20 to 210 for the title, 215 to 435 for the badge
  // and 455 to 605 for the bar. From the bottom, the buttons and coins take up 75 to 225, 265 to
  // 425 and 470 to 610.
  Json l = Full("WinLayer");
  l["active"] = false;
  // The dim cover is the first child, so it lies behind the rest of the screen. It takes touches,
  // which keeps a press beside the buttons from reaching the layers below.
  AddChild(l, Panel("Dim", kDark, 0.35, Vec(0, 0), Vec(1, 1), Vec(0, 0), Vec(0, 0), true, ""));
  Json title = Label("Title", "VICTORY!", kTypeHuge, kGold, Vec(0, 1), Vec(1, 1), Vec(-40, 190),
                     Vec(0, -115));
  AddChild(l, Outlined(title));

  // The badge with its caption and the new rank's number beside it, off the badge's stars.
  Json rankUp = Rect("RankUp", Vec(0.5, 1), Vec(0.5, 1), Vec(220, 220), Vec(-160, -325));
  rankUp["active"] = false;
  PopIn(rankUp);
  AddChild(rankUp, RankIcons("Icon", 200));
  Json rankUpTitle = Label("RankUpTitle", "RANK UP!", kTypeBody, kGold, Vec(1, 0.5), Vec(1, 0.5),
                           Vec(330, 64), Vec(190, 40));
  AddChild(rankUp, Outlined(rankUpTitle));
  Json badgeNumber = Label("RankText", "0", kTypeLarge, kWhite, Vec(1, 0.5), Vec(1, 0.5),
                           Vec(330, 80), Vec(190, -36));
  AddChild(rankUp, Outlined(badgeNumber));
  AddChild(l, std::move(rankUp));

  Json bar = Rect("ProgressBar", Vec(0.5, 1), Vec(0.5, 1), Vec(840, 150), Vec(0, -530));
  AddComponent(bar, Component("Animator", {{"clips", Json::array({PopClip("Popup", 0.6)})}}));
  AddChild(bar, Panel("Back", kDark, 0.55, Vec(0, 0), Vec(1, 1), Vec(0, 0), Vec(0, 0), false));
  // The slider is 840 − 320 = 520 wide and starts 160 from the bar's edge, past the badge that
  // ends at 130. The range from −1 to 9 has ten steps: −1 is an empty bar, 0 already fills a tenth
  // of it and 9 fills it. The fill's path has to match the child added below.
  Json slider = Rect("Slider", Vec(0, 0.5), Vec(1, 0.5), Vec(-320, 44), Vec(0, 10));
  AddComponent(slider,
               Component("Slider", {{"interactable", false},
                                    {"minValue", -1},
                                    {"maxValue", 9},
                                    {"wholeNumbers", true},
                                    {"value", 0},
                                    {"fillRect", "Canvas/WinLayer/ProgressBar/Slider/Fill"}}));
  AddChild(slider,
           Panel("Background", kWhite, 0.3, Vec(0, 0), Vec(1, 1), Vec(0, 0), Vec(0, 0), false));
  AddChild(slider, Panel("Fill", kGreen, 1, Vec(0, 0), Vec(1, 1), Vec(0, 0), Vec(0, 0), false));
  AddChild(bar, std::move(slider));
  Json first =
      Label("FirstLevel", "0", kTypeBody, kWhite, Vec(0, 0), Vec(0, 0), Vec(130, 56), Vec(85, 28));
  AddChild(bar, Outlined(first));
  Json last =
      Label("LastLevel", "10", kTypeBody, kWhite, Vec(1, 0), Vec(1, 0), Vec(130, 56), Vec(-85, 28));
  AddChild(bar, Outlined(last));
  Json ranks = Rect("Ranks", Vec(0, 0), Vec(1, 1), Vec(0, 0));
  // The badges are moved from their usual anchors to the bar's side edges, so that their offsets
  // of 85 match the level numbers' and each badge stands over its number. At 90 units high and
  // raised by 28, a badge starts 58 above the bar's bottom, just over the number's 56. The anchors
  // are in component 0.
  Json left = RankIcons("Left", 90);
  left["components"][0]["anchorMin"] = Vec(0, 0.5);
  left["components"][0]["anchorMax"] = Vec(0, 0.5);
  left["position"] = Vec(85, 28);
  Json right = RankIcons("Right", 90);
  right["components"][0]["anchorMin"] = Vec(1, 0.5);
  right["components"][0]["anchorMax"] = Vec(1, 0.5);
  right["position"] = Vec(-85, 28);
  AddChild(ranks, std::move(left));
  AddChild(ranks, std::move(right));
  AddChild(bar, std::move(ranks));
  AddChild(l, std::move(bar));

  // The reward and the player's total share one row: this panel spans −445 to 55 about the centre
  // line and the total is centred at 245. Inside, the caption is shifted right by 65 to clear the
  // coin.
  Json coins = Panel("CoinsPanel", kDark, 0.6, Vec(0.5, 0), Vec(0.5, 0), Vec(500, 140),
                     Vec(-195, 540), false);
  PopIn(coins);
  AddChild(coins, Icon("Coin", "coin", 100, Vec(0, 0.5), Vec(75, 0)));
  Json reward = Label("CoinsCaption", "+0", kTypeTitle, kGold, Vec(0, 0), Vec(1, 1), Vec(-150, -10),
                      Vec(65, 0));
  AddChild(coins, Outlined(reward));
  AddChild(l, std::move(coins));
  AddChild(l, CoinCaption("Canvas/WinLayer/MoneyCaption", Vec(0.5, 0), Vec(245, 540)));

  Json rv = Rect("RvButtons", Vec(0.5, 0), Vec(0.5, 0), Vec(620, 160), Vec(0, 345));
  AddChild(rv, ButtonObj("TripleCoinButton", "x3 coins", kPurple, Vec(0.5, 0.5), Vec(620, 150),
                         Vec(0, 0), Json::array({Binding("UIManager", "UIManager.TripleCoinRV")}),
                         kTypeLarge, "video"));
  AddChild(l, std::move(rv));
  AddChild(l, ButtonObj("NextButton", "Next", kGreen, Vec(0.5, 0), Vec(440, 150), Vec(0, 150),
                        Json::array({Binding("GameController", "GameController.NextLevel")}),
                        kTypeLarge));
  // Seven coins in a zigzag over the row of coins: 80 apart from −240 to 240, by turns 45 below
  // and 45 above the middle. "Burst" is the default clip, so activating the object is enough to
  // play it.
  Json particles =
      Rect("TripleCoinParticles", Vec(0.5, 0), Vec(0.5, 0), Vec(600, 260), Vec(0, 540));
  particles["active"] = false;
  for (int i = 0; i < 7; ++i)
    AddChild(particles, Icon("Coin" + std::to_string(i), "coin", 70, Vec(0.5, 0.5),
                             Vec(-240 + i * 80, (i % 2) * 90 - 45)));
  AddComponent(particles, Component("Animator", {{"clips", Json::array({PopClip("Burst", 0.2)})},
                                                 {"defaultClip", "Burst"}}));
  AddChild(l, std::move(particles));
  return l;
}

// The screen after a loss, hidden at first. On a canvas 1920 high the lowest button, at 0.675,
// reaches down to 1236 units above the bottom, just over the band's upper edge at about 1229. The
// gaps between the buttons are about 23 there and grow with the height, so a larger button needs
// new fractions.
Json GameoverLayer() {
  Json l = Full("GameoverLayer");
  l["active"] = false;
  AddChild(l, Panel("Dim", kDark, 0.5, Vec(0, 0), Vec(1, 1), Vec(0, 0), Vec(0, 0), true, ""));
  // The fall framing holds the winner's cart and its bubble below 0.45 of the screen height, and a
  // loss without a fall keeps the fight's framing, so the title and the buttons stack above the
  // carts' band of the win screen. Anchors in screen fractions keep them there on tall phones and
  // in a landscape window alike.
  Json title =
      Label("Title", "KNOCKED OUT!", kTypeTitle, kRed, Vec(0, 0.93), Vec(1, 0.93), Vec(-40, 130));
  AddChild(l, Outlined(title));
  // Each binding list serves two buttons, the normal one and its centred twin, so both twins run
  // the same action.
  auto restart = Json::array({Binding("GameController", "GameController.RestartAfterLose")});
  auto rewarded = Json::array({Binding("GameController", "GameController.RewardedRestart")});
  AddChild(l, ButtonObj("RewardedRestartButton", "Retry this foe", kPurple, Vec(0.5, 0.84),
                        Vec(640, 140), Vec(0, 0), rewarded, kTypeBody, "video"));
  AddChild(l, ButtonObj("RestartButton", "Try again", kGreen, Vec(0.5, 0.755), Vec(520, 140),
                        Vec(0, 0), restart, kTypeLarge, "retry"));
  AddChild(l,
           ButtonObj("RerollButton", "New foe", kBlue, Vec(0.5, 0.675), Vec(520, 120), Vec(0, 0),
                     Json::array({Binding("UIManager", "UIManager.ResetRV")}), kTypeBody, "video"));
  // The centred pair is another arrangement for the same place: at 0.72 and 0.82 these buttons
  // overlap the stack of three above. They start hidden, and showing them calls for hiding that
  // stack.
  Json centred = ButtonObj("CenteredRestartButton", "Try again", kGreen, Vec(0.5, 0.72),
                           Vec(520, 140), Vec(0, 0), restart, kTypeLarge, "retry");
  centred["active"] = false;
  AddChild(l, std::move(centred));
  Json centredRewarded =
      ButtonObj("CenteredRewardedRestartButton", "Retry", kPurple, Vec(0.5, 0.82), Vec(520, 140),
                Vec(0, 0), rewarded, kTypeLarge, "video");
  centredRewarded["active"] = false;
  AddChild(l, std::move(centredRewarded));
  return l;
}

// A dimmed screen with a paper panel that grows in whenever the dialog is shown.
Json Dialog(const std::string& layerName, const std::string& title, double height) {
  // The callers rely on the order built here: child 0 of the layer is the dim cover, child 1 is
  // the panel, and the panel's child 0 is the title. They add their own widgets to the panel and
  // some change the title through these indices, so anything new belongs after them.
  Json l = Full(layerName);
  l["active"] = false;
  AddChild(l, Panel("Dim", kDark, 0.55, Vec(0, 0), Vec(1, 1), Vec(0, 0), Vec(0, 0), true, ""));
  Json panel = Panel("Panel", kPaper, 1, Vec(0.5, 0.5), Vec(0.5, 0.5), Vec(880, height));
  PopIn(panel);
  AddChild(panel, Label("Title", title, kTypeTitle, kDark, Vec(0, 1), Vec(1, 1), Vec(-60, 130),
                        Vec(0, -95)));
  AddChild(l, std::move(panel));
  return l;
}

// One of the two looks of the sound switch. It fills the switch and takes no touch, so a press
// reaches the button on the switch itself whichever face is showing.
Json SoundFace(const std::string& name, Rgb colour, const std::string& icon,
               const std::string& caption) {
  Json face = Panel(name, colour, 1, Vec(0, 0), Vec(1, 1), Vec(0, 0), Vec(0, 0), false, "button");
  AddChild(face, Icon("Icon", icon, 80, Vec(0, 0.5), Vec(70, 3)));
  Json label = Label("Caption", caption, kTypeBody, kWhite, Vec(0, 0), Vec(1, 1), Vec(-150, -16),
                     Vec(55, 3));
  AddChild(face, Outlined(label));
  return face;
}

Json SettingsLayer() {
  Json l = Dialog("SettingsLayer", "Settings", 720);
  // This reference points into the layer's own array of children, so nothing may be added to the
  // layer while it is in use; adding to the panel is fine. The same holds for the other dialogs.
  Json& panel = l["children"][1];
  Json sw = Panel("SoundSwitch", kGrey, 1, Vec(0.5, 0.5), Vec(0.5, 0.5), Vec(520, 130), Vec(0, 85),
                  true, "button");
  AddComponent(sw,
               ButtonComponent(Json::array({Binding("UIManager", "UIManager.SetSoundSwitch")})));
  const std::string self = "Canvas/SettingsLayer/Panel/SoundSwitch/";
  // The component gets both faces by path, so the names passed to SoundFace below have to match
  // these endings.
  AddComponent(sw,
               Component("SwitchBtn", {{"objOn", self + "bgOn"}, {"objOff", self + "markOff"}}));
  AddChild(sw, SoundFace("bgOn", kGreen, "sound_on", "Sound on"));
  AddChild(sw, SoundFace("markOff", kGrey, "sound_off", "Sound off"));
  AddChild(panel, std::move(sw));
  // Offsets are from the panel's centre, and its 720 units reach 360 either way. The switch spans
  // 150 down to 20, this button −10 to −130 and the close button −165 to −285, so there is little
  // room for another row without a taller panel.
  AddChild(panel,
           ButtonObj("GDPRButton", "Privacy", kBlue, Vec(0.5, 0.5), Vec(460, 120), Vec(0, -70),
                     Json::array({Binding("UIManager", "UIManager.OpenPrivacy")}), kTypeBody));
  AddChild(panel,
           ButtonObj("CloseButton", "Close", kOrange, Vec(0.5, 0.5), Vec(460, 120), Vec(0, -225),
                     Json::array({Binding("UIManager", "UIManager.HideSettings")}), kTypeBody));
  return l;
}

Json ExitLayer() {
  Json l = Dialog("ExitLayer", "Leave the joust?", 440);
  // Gives the title another font size: the panel's first child is the title, and component 1 of a
  // label is its text. OfflineEarnLayer does the same to its own popup.
  l["children"][1]["children"][0]["components"][1]["fontSize"] = kTypeLarge;
  Json& panel = l["children"][1];
  // The action bound here doesn't last: WithExitPanel finds this button by its name and replaces
  // the binding. A change to what "Quit" does belongs there.
  AddChild(
      panel,
      ButtonObj("SureButton", "Quit", kRed, Vec(0.5, 0.5), Vec(320, 130), Vec(-180, -70),
                Json::array({Binding("UIManager", "UIManager.onClickExitGameBtn")}), kTypeLarge));
  AddChild(
      panel,
      ButtonObj("CancelButton", "Stay", kGreen, Vec(0.5, 0.5), Vec(320, 130), Vec(180, -70),
                Json::array({Binding("UIManager", "UIManager.onCancelExitGameBtn")}), kTypeLarge));
  return l;
}

// The layer and its view stay active and only the popup inside starts hidden, so the view's
// component is live before there is anything to show. `self` is both the root of the component's
// paths and the target of the claim buttons, so it has to match the names of the layer and the
// view.
Json OfflineEarnLayer() {
  Json l = Full("OfflineEarnLayer");
  const std::string self = "Canvas/OfflineEarnLayer/OfflineEarnings";
  Json view = Full("OfflineEarnings");
  AddComponent(view, Component("OfflineEarningsView",
                               {{"coinsText", self + "/Popup/Panel/CoinsText"},
                                {"view", self + "/Popup"},
                                {"coinsParticles", self + "/CoinsParticles"},
                                {"bigCoinsParticles", self + "/BigCoinsParticles"},
                                {"btnClaim_x3", self + "/Popup/Panel/ClaimX3Button"}}));
  Json popup = Dialog("Popup", "While you were away", 820);
  popup["active"] = false;
  Json& panel = popup["children"][1];
  panel["children"][0]["components"][1]["fontSize"] = kTypeLarge;
  AddChild(panel, Icon("Coin", "coin", 130, Vec(0.5, 0.5), Vec(-190, 120)));
  Json coinsText = Label("CoinsText", "0", kTypeTitle, kGold, Vec(0.5, 0.5), Vec(0.5, 0.5),
                         Vec(400, 150), Vec(90, 120));
  AddChild(panel, Outlined(coinsText));
  AddChild(panel,
           ButtonObj("ClaimButton", "Claim", kGreen, Vec(0.5, 0.5), Vec(460, 130), Vec(0, -85),
                     Json::array({Binding(self, "OfflineEarningsView.ClaimBtn")}), kTypeLarge));
  AddChild(panel,
           ButtonObj("ClaimX3Button", "Claim x3", kPurple, Vec(0.5, 0.5), Vec(560, 130),
                     Vec(0, -250), Json::array({Binding(self, "OfflineEarningsView.TripleCoinRV")}),
                     kTypeLarge, "video"));
  AddChild(view, std::move(popup));
  // Two bursts of the same width: five coins 120 apart or nine larger ones 60 apart, both from
  // −240 to 240. They sit beside the popup rather than in it, so hiding the popup leaves them
  // showing.
  for (const char* name : {"CoinsParticles", "BigCoinsParticles"}) {
    // The name is a plain character pointer, so it is made a string to compare the text rather
    // than the addresses.
    const bool big = std::string(name) == "BigCoinsParticles";
    Json p = Rect(name, Vec(0.5, 0.5), Vec(0.5, 0.5), Vec(600, 300), Vec(0, 200));
    p["active"] = false;
    for (int i = 0; i < (big ? 9 : 5); ++i)
      AddChild(p, Icon("Coin" + std::to_string(i), "coin", big ? 90 : 70, Vec(0.5, 0.5),
                       Vec(-240 + i * (big ? 60 : 120), (i % 2) * 80 - 40)));
    AddComponent(p, Component("Animator", {{"clips", Json::array({PopClip("Burst", 0.2)})},
                                           {"defaultClip", "Burst"}}));
    AddChild(view, std::move(p));
  }
  AddChild(l, std::move(view));
  return l;
}

// How to drive, over the first fight of a new player (src/screens/DriveHint.h): a caption and
// the tutorial hand sweeping over a double arrow. Nothing in it takes a touch: the drag it asks
// for goes to the drive.
Json DriveHintPanel() {
  // Unlike most of the screens, this one isn't set inactive here. The component sits on the outer
  // object and gets the panel by path, so the panel can be hidden while the component stays
  // active.
  Json o = Full("DriveHint");
  const std::string self = "Canvas/DriveHint/Panel/";
  // Along the bottom edge, under the carts that the fight camera holds low on a phone.
  Json panel = Rect("Panel", Vec(0.5, 0), Vec(0.5, 0), Vec(940, 400), Vec(0, 240));
  AddChild(panel, Panel("Back", kDark, 0.5, Vec(0, 0), Vec(1, 1), Vec(0, 0), Vec(0, 0), false));
  AddChild(panel, Label("Caption", "Drag sideways to drive — hold to keep going", 46, kWhite,
                        Vec(0, 1), Vec(1, 1), Vec(-40, 110), Vec(0, -70)));
  AddChild(panel, Panel("Arrow", kWhite, 1, Vec(0.5, 0.5), Vec(0.5, 0.5), Vec(560, 140),
                        Vec(0, -40), false, "sprites/drag_arrow.png"));
  AddChild(panel, Panel("Hand", kWhite, 1, Vec(0.5, 0.5), Vec(0.5, 0.5), Vec(170, 170), Vec(0, -90),
                        false, "sprites/hand.png"));
  AddComponent(o, Component("DriveHint", {{"panel", "Canvas/DriveHint/Panel"},
                                          {"hand", self + "Hand"},
                                          {"sweepPixels", 180},
                                          {"sweepSeconds", 1.6},
                                          {"fadeSeconds", 0.5}}));
  AddChild(o, std::move(panel));
  return o;
}

// What the game keeps and where, opened from the settings dialog's privacy button.
Json PrivacyLayer() {
  // The text tells the player what is stored and where, so it has to be changed along with what
  // the game saves. The body spans 240 down to −180 about the panel's centre, between the title
  // ending at 250 and the button starting at −255; a longer text needs a taller dialog.
  Json l = Dialog("PrivacyLayer", "Privacy", 820);
  Json& panel = l["children"][1];
  AddChild(panel, Label("Body",
                        "Scribble Lancers keeps your progress and options (coins, wins, "
                        "upgrades, sound) in a small SQLite file on this device.\n\n"
                        "Nothing leaves the device: the game sends no data anywhere.",
                        44, kDark, Vec(0, 0.5), Vec(1, 0.5), Vec(-80, 420), Vec(0, 30), false));
  AddChild(panel,
           ButtonObj("CloseButton", "Close", kOrange, Vec(0.5, 0), Vec(420, 110), Vec(0, 100),
                     Json::array({Binding("UIManager", "UIManager.ClosePrivacy")}), 52));
  return l;
}

// The exit dialog's own component: "Quit" saves and ends the run.
Json WithExitPanel(Json exitLayer) {
  // Works on a finished exit layer passed by value and hands it back. The button is matched by
  // name, so renaming "SureButton" would leave its old binding in place without any error. "Stay"
  // keeps the binding ExitLayer gave it.
  AddComponent(exitLayer, Component("ExitPanel"));
  for (Json& child : exitLayer["children"][1]["children"])
    if (child["name"] == "SureButton")
      for (Json& c : child["components"])
        if (c["type"] == "Button")
          c["onClick"] = Json::array({Binding("Canvas/ExitLayer", "ExitPanel.SureClick")});
  return exitLayer;
}

// The cross-promotion item answers a press: offline there is nothing to open, and it says so.
Json WithMoreGamesPress(Json drawLayer) {
  for (Json& child : drawLayer["children"]) {
    if (child["name"] != "MyHutui") continue;
    // The first child of the first child of MyHutui is the visible face. The button goes there
    // because the face has the image that can take the touch.
    Json& item = child["children"][0]["children"][0];
    // Without this the face would let presses through, since DrawLayer makes it with touches off.
    // The button is added only after the loop, because adding a component grows the array that the
    // loop is walking.
    for (Json& c : item["components"])
      if (c["type"] == "Image") c["raycastTarget"] = true;
    AddComponent(item,
                 Component("Button", {{"onClick", Json::array({Binding("Canvas/DrawLayer/MyHutui",
                                                                       "MyHutui.OnItemClick")})}}));
  }
  return drawLayer;
}

}  // namespace

// Builds the whole interface under one root. Its name begins the paths used by the screens'
// components, so renaming it breaks them. The children are drawn in order, later ones on top: the
// dialogs come after the screens, privacy after the settings that open it, and the tips last so
// that they show over everything. The drawing, hint, offline and tip layers start active, the
// others hidden.
Json Canvas() {
  Json c = Object("Canvas");
  // The screens are laid out for a 1080 x 1920 phone; expanding keeps all of them on a tall
  // phone and in a landscape window, where a blended scale would overlap their stacks.
  AddComponent(c, Component("Canvas", {{"expand", true}}));
  AddChild(c, WithMoreGamesPress(DrawLayer()));
  AddChild(c, GameplayLayer());
  AddChild(c, DriveHintPanel());
  AddChild(c, WelcomeLayer());
  AddChild(c, WinLayer());
  AddChild(c, GameoverLayer());
  AddChild(c, OfflineEarnLayer());
  AddChild(c, SettingsLayer());
  AddChild(c, PrivacyLayer());
  AddChild(c, WithExitPanel(ExitLayer()));
  Json tips = Full("FloatTips");
  AddComponent(tips, Component("FloatTipManager", {{"prefabTip", "Prefabs/UI/FloatTip"}}));
  AddChild(c, std::move(tips));
  return c;
}

// A short message over the screen; CJK text comes from the rasterizer's fallback face.
Json FloatTip() {
  // The template that FloatTipManager names as "Prefabs/UI/FloatTip". The text starts empty, and
  // it takes no touch, so a tip over a button doesn't block the press.
  Json tip = Rect("FloatTip", Vec(0.5, 0.5), Vec(0.5, 0.5), Vec(800, 120), Vec(0, 200));
  AddComponent(tip, Component("Text", {{"text", ""},
                                       {"fontSize", kTypeLarge},
                                       {"color", Colour(kGold)},
                                       {"alignment", "Center"},
                                       {"bold", true},
                                       {"raycastTarget", false}}));
  Outlined(tip);
  // A file of its own rather than a part of the canvas, so the single object is wrapped in an
  // "objects" list. The outline has to be added before this, as the tip is moved away here.
  return Json{{"objects", Json::array({std::move(tip)})}};
}

}  // namespace match_scene
