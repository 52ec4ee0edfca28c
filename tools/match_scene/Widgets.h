#pragma once
// The screens' building blocks: palette, type scale, rectangles, labels, panels and buttons.
#include <algorithm>
#include <string>

#include "MatchScene.h"

namespace match_scene {

inline constexpr int kRankBuckets = 32;  // 0, 10, ... 310

// The screens' palette: every colour of a widget is one of these.
inline const Rgb kGreen{0.22, 0.74, 0.36}, kBlue{0.22, 0.52, 0.94}, kOrange{0.98, 0.56, 0.14},
    kRed{0.9, 0.27, 0.3}, kPurple{0.58, 0.37, 0.9}, kDark{0.13, 0.12, 0.22}, kGold{1, 0.8, 0.15},
    kWhite{1, 1, 1}, kPaper{0.99, 0.97, 0.91}, kGrey{0.58, 0.58, 0.64}, kShadow{0.05, 0.04, 0.12};

// The type scale, in reference units: every label uses one of these sizes.
constexpr int kTypeHuge = 150, kTypeTitle = 96, kTypeLarge = 64, kTypeBody = 48, kTypeSmall = 36;

// The generated sprites of tools/gen_ui_sprites.cpp.
inline std::string UiSprite(const std::string& name) {
  return "sprites/ui/" + name + ".png";
}

inline std::string RankSprite(int bucket) {
  return UiSprite("ranks/rank_" + std::to_string(bucket));
}

inline Json Rect(const std::string& name, Json anchorMin, Json anchorMax, Json size,
                 Json position = Vec(0, 0), Json pivot = Vec(0.5, 0.5)) {
  Json o = Object(name);
  o["position"] = std::move(position);
  AddComponent(o, Component("RectTransform", {{"anchorMin", std::move(anchorMin)},
                                              {"anchorMax", std::move(anchorMax)},
                                              {"pivot", std::move(pivot)},
                                              {"sizeDelta", std::move(size)}}));
  return o;
}

inline Json Full(const std::string& name) {
  return Rect(name, Vec(0, 0), Vec(1, 1), Vec(0, 0));
}

inline Json Label(const std::string& name, const std::string& text, int size, Rgb colour,
                  Json anchorMin, Json anchorMax, Json rectSize, Json position = Vec(0, 0),
                  bool bold = true) {
  Json o = Rect(name, std::move(anchorMin), std::move(anchorMax), std::move(rectSize),
                std::move(position));
  AddComponent(o, Component("Text", {{"text", text},
                                     {"fontSize", size},
                                     {"color", Colour(colour)},
                                     {"alignment", "Center"},
                                     {"bold", bold},
                                     {"raycastTarget", false}}));
  return o;
}

inline Json FillLabel(const std::string& name, const std::string& text, int size, Rgb colour) {
  return Label(name, text, size, colour, Vec(0, 0), Vec(1, 1), Vec(0, 0));
}

// White text on a coloured face reads better with a soft dark edge under it.
inline Json& Outlined(Json& label) {
  for (Json& c : label["components"])
    if (c["type"] == "Text") {
      c["outlineColor"] = Colour(kShadow, 0.55);
      c["outlineWidth"] = 4;
      c["shadowColor"] = Colour(kShadow, 0.35);
      c["shadowOffset"] = Vec(0, -6);
    }
  return label;
}

// The frames are small rounded sprites sliced so that their corners keep their size.
inline Json FrameImage(Rgb colour, double alpha, bool raycast, const std::string& frame) {
  Json image = Component("Image", {{"color", Colour(colour, alpha)}, {"raycastTarget", raycast}});
  image["sprite"] = UiSprite(frame);
  image["imageType"] = "Sliced";
  image["border"] = Json::array({36, 36, 36, 36});
  image["pixelsPerUnit"] = 1;
  return image;
}

inline Json Panel(const std::string& name, Rgb colour, double alpha, Json anchorMin, Json anchorMax,
                  Json size, Json position = Vec(0, 0), bool raycast = true,
                  const std::string& sprite = "rounded") {
  Json o =
      Rect(name, std::move(anchorMin), std::move(anchorMax), std::move(size), std::move(position));
  if (sprite == "rounded" || sprite == "button") {
    AddComponent(o, FrameImage(colour, alpha, raycast, sprite));
  } else {
    Json image = Component("Image", {{"color", Colour(colour, alpha)}, {"raycastTarget", raycast}});
    if (!sprite.empty()) image["sprite"] = sprite;
    AddComponent(o, std::move(image));
  }
  return o;
}

inline Json Icon(const std::string& name, const std::string& sprite, double size, Json anchor,
                 Json position, Rgb colour = kWhite) {
  return Panel(name, colour, 1, anchor, anchor, Vec(size, size), std::move(position), false,
               UiSprite(sprite));
}

inline Json Binding(const std::string& target, const std::string& method) {
  return {{"target", target}, {"method", method}};
}

// The engine's defaults for the pressed and disabled looks suit every button here.
inline Json ButtonComponent(Json bindings) {
  return Component("Button", {{"onClick", std::move(bindings)}});
}

// A rounded button that darkens and shrinks a little while held. With an icon, the icon sits at
// the left and the caption fills the rest.
inline Json ButtonObj(const std::string& name, const std::string& caption, Rgb colour, Json anchor,
                      Json size, Json position, Json bindings, int fontSize = kTypeLarge,
                      const std::string& icon = "") {
  const double height = size[1].get<double>();
  Json o =
      Panel(name, colour, 1, anchor, anchor, std::move(size), std::move(position), true, "button");
  AddComponent(o, ButtonComponent(std::move(bindings)));
  const double iconSize = std::min(height * 0.6, 80.0);
  if (!icon.empty() && caption.empty()) {
    AddChild(o, Icon("Icon", icon, iconSize, Vec(0.5, 0.5), Vec(0, 3)));
  } else if (!icon.empty()) {
    const double pad = 16;
    AddChild(o, Icon("Icon", icon, iconSize, Vec(0, 0.5), Vec(pad + iconSize / 2, 3)));
    Json label = Label("Caption", caption, fontSize, kWhite, Vec(0, 0), Vec(1, 1),
                       Vec(-(2 * pad + iconSize) - 16, -16), Vec((pad + iconSize) / 2 + 4, 3));
    AddChild(o, Outlined(label));
  } else {
    Json label =
        Label("Caption", caption, fontSize, kWhite, Vec(0, 0), Vec(1, 1), Vec(-32, -16), Vec(0, 3));
    AddChild(o, Outlined(label));
  }
  return o;
}

inline Rgb RankColour(int bucket) {
  return Hsv(0.08 + bucket / 340.0, 0.75, 1.0);
}

// One badge per rank bucket, all hidden; the screens show the one that applies.
inline Json RankIcons(const std::string& name, double size) {
  Json g = Rect(name, Vec(0.5, 0.5), Vec(0.5, 0.5), Vec(size, size));
  for (int b = 0; b < kRankBuckets; ++b) {
    Json icon = Panel(std::to_string(b * 10), kWhite, 1, Vec(0, 0), Vec(1, 1), Vec(0, 0), Vec(0, 0),
                      false, RankSprite(b * 10));
    icon["active"] = false;
    AddChild(g, std::move(icon));
  }
  return g;
}

inline Json PopClip(const std::string& name, double from) {
  return {{"name", name},
          {"duration", 0.45},
          {"scale", Json::array({{{"time", 0}, {"value", Vec(from, from, 1)}},
                                 {{"time", 0.3}, {"value", Vec(1.08, 1.08, 1)}},
                                 {{"time", 0.45}, {"value", Vec(1, 1, 1)}}})}};
}

// A popup grows in each time it is shown, on real time so that a paused game still sees it.
inline void PopIn(Json& o) {
  AddComponent(o, Component("Animator", {{"clips", Json::array({PopClip("Show", 0.6)})},
                                         {"defaultClip", "Show"},
                                         {"unscaledTime", true}}));
}

// A coin total: a dark pill with the coin at its left. `self` is the object's path; the counter
// punches the coin when the total changes.
inline Json CoinCaption(const std::string& self, Json anchor, Json position) {
  const std::string name = self.substr(self.rfind('/') + 1);
  Json o = Rect(name, anchor, anchor, Vec(360, 110), std::move(position));
  AddChild(o, Panel("Back", kDark, 0.55, Vec(0, 0), Vec(1, 1), Vec(0, 0), Vec(0, 0), false));
  AddChild(o, Icon("Coin", "coin", 96, Vec(0, 0.5), Vec(55, 0)));
  Json text =
      Label("Caption", "0", kTypeLarge, kWhite, Vec(0, 0), Vec(1, 1), Vec(-130, -10), Vec(55, 0));
  AddChild(o, Outlined(text));
  AddComponent(
      o, Component("CoinCounter", {{"caption", self + "/Caption"}, {"icon", self + "/Coin"}}));
  return o;
}

}  // namespace match_scene
