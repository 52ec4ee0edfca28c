// The drawing stage: the squared paper behind the player's cart, the opponent's card, the
// tutorial hand and the short-stroke tip.
#include <cmath>
#include <string>
#include <vector>

#include "MatchScene.h"

namespace match_scene {

// The drawing stage: a squared sheet behind the player's cart, lifted away when the fight starts.
// It covers all a drawing camera shows at any screen shape (a stroke can start anywhere the
// pointer is), so no stroke is ever drawn off the paper.
Json EditorDecor() {
  constexpr double kLeft = -20.5, kBottom = -10.5, kWidth = 40, kHeight = 28;
  Json d = Group("EditorDecor");
  AddChild(d, Mesh("Sheet", "Quad", {1, 0.98, 0.92},
                   Vec(kLeft + kWidth / 2, kBottom + kHeight / 2, 4), Vec(kWidth, kHeight, 1)));
  const Json grid = Colour({0.6, 0.75, 0.95}, 0.6);
  for (int i = 0; i <= kWidth; ++i) {
    Json line = Object("Column" + std::to_string(i));
    line["position"] = Vec(kLeft + i, kBottom + kHeight / 2, 3.9);
    line["scale"] = Vec(0.03, kHeight, 1);
    AddComponent(line,
                 Component("SpriteRenderer", {{"sprite", "builtin:Square"}, {"color", grid}}));
    AddChild(d, std::move(line));
  }
  for (int i = 0; i <= kHeight; ++i) {
    Json line = Object("Row" + std::to_string(i));
    line["position"] = Vec(kLeft + kWidth / 2, kBottom + i, 3.9);
    line["scale"] = Vec(kWidth, 0.03, 1);
    AddComponent(line,
                 Component("SpriteRenderer", {{"sprite", "builtin:Square"}, {"color", grid}}));
    AddChild(d, std::move(line));
  }
  return d;
}

// The opponent's card, sized to stay inside the paper's top right, clear of the top bar and the
// ink gauge on a 9 : 16 phone (the drawing camera keeps that width on taller screens).
Json EnemyThumb() {
  // The preview cart stands at the origin with its lance reaching far to the left.
  Json t = Group("EnemyThumb", Vec(2.5, 6.1, 0));
  t["scale"] = Vec(0.68, 0.68, 1);
  Json board = Object("Board");
  board["position"] = Vec(-1.3, 1.8, 2.5);
  board["scale"] = Vec(6.4, 4.2, 1);
  AddComponent(board, Component("SpriteRenderer", {{"sprite", "builtin:RoundedSquare"},
                                                   {"color", Colour({1, 0.92, 0.85}, 0.9)},
                                                   {"sortingOrder", -2}}));
  AddChild(t, std::move(board));
  auto text = [](const std::string& name, const std::string& s, Json pos, double size, Rgb c) {
    Json o = Object(name);
    o["position"] = std::move(pos);
    AddComponent(o, Component("TextMesh", {{"text", s},
                                           {"fontSize", 64},
                                           {"characterSize", size},
                                           {"anchor", "MiddleCenter"},
                                           {"alignment", "Center"},
                                           {"color", Colour(c)},
                                           {"bold", true},
                                           {"sortingOrder", 3}}));
    return o;
  };
  AddChild(t, text("Versus", "VS", Vec(-3.6, 3.2, -0.5), 0.09, {0.85, 0.2, 0.2}));
  AddChild(t, text("Loading", "...", Vec(-1.3, 1.7, -0.5), 0.12, {0.4, 0.4, 0.45}));
  AddChild(t, text("OpponentName", "", Vec(-1.3, 0.3, -0.5), 0.055, {0.2, 0.15, 0.3}));
  return t;
}

namespace {

// A hand whose fingertip draws a sample body (under the rider and up into a post in front of
// it) with a fading trail of ink dots, over and over until the first stroke. The sprite is
// written by tools/gen_hand.cpp; its child is offset so that the fingertip is the hand's origin.
Json TutorialHandObject() {
  Json o = Object("TutorialHand");
  const std::string self = "DrawTutorial/TutorialHand/";
  Json path = Json::array();
  for (P2 p : std::vector<P2>{
           {-1.7, 0.5}, {-0.6, 0.25}, {0.6, 0.25}, {1.5, 0.45}, {1.65, 1.3}, {1.5, 2.2}})
    path.push_back(Vec(p.x, p.y, 0));
  Json trail = Json::array();
  constexpr int kDots = 10;
  for (int i = 0; i < kDots; ++i) {
    Json dot = Object("Trail_" + std::to_string(i));
    dot["active"] = false;  // until the hand has passed its place
    dot["scale"] = Vec(0.26, 0.26, 1);
    AddComponent(dot, Component("SpriteRenderer", {{"sprite", "builtin:Circle"},
                                                   {"color", Colour({0.16, 0.3, 0.85}, 0.85)},
                                                   {"sortingOrder", 6}}));
    AddChild(o, std::move(dot));
    trail.push_back(self + "Trail_" + std::to_string(i));
  }
  Json hand = Object("Hand");
  hand["position"] = path.front();
  Json sprite = Object("Sprite");
  sprite["position"] = Vec(0.18, -0.57, -0.1);
  sprite["scale"] = Vec(0.5, 0.5, 1);
  AddComponent(sprite,
               Component("SpriteRenderer", {{"sprite", "sprites/hand.png"}, {"sortingOrder", 7}}));
  AddChild(hand, std::move(sprite));
  AddChild(o, std::move(hand));
  AddComponent(o, Component("TutorialHand", {{"path", path},
                                             {"speed", 3},
                                             {"pause", 0.7},
                                             {"hand", self + "Hand"},
                                             {"trail", trail},
                                             {"trailSpacing", 0.3}}));
  return o;
}

}  // namespace

Json DrawTutorial() {
  Json t = Group("DrawTutorial", Vec(-2, 0, -3));
  Json hint = Object("Hint");
  hint["position"] = Vec(0, 5.3, 0);
  AddComponent(hint,
               Component("TextMesh", {{"text", "Draw a body that joins\nthe wheels and the rider!"},
                                      {"fontSize", 64},
                                      {"characterSize", 0.06},
                                      {"anchor", "MiddleCenter"},
                                      {"alignment", "Center"},
                                      {"color", Colour({0.15, 0.3, 0.7})},
                                      {"bold", true},
                                      {"sortingOrder", 6}}));
  AddChild(t, std::move(hint));
  AddChild(t, TutorialHandObject());
  return t;
}

// Says why a stroke too short for a piece left nothing (src/screens/StrokeTips.h).
Json StrokeTipsObject() {
  Json o = Object("StrokeTips");
  AddComponent(o, Component("StrokeTips"));
  return o;
}

}  // namespace match_scene
