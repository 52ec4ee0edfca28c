/*
 * Builds and runs a simulated rewarded ad out of ordinary UI widgets. Build makes the widget tree
 * and leaves it inactive; Show stamps the unscaled time and activates it, and Update then
 * refreshes the caption until the countdown has passed. Both endings go through Hide, but only the
 * countdown's end posts the reward message. The showing_ flag gates Show, Close and Update, so a
 * repeated call changes nothing.
 */
#include "services/AdOverlay.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/system/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/ADManager.h"

namespace lancers {

namespace {

GameObject& AddChild(GameObject& parent, const char* name) {
  GameObject* child = parent.scene()->CreateGameObject(name);
  child->transform().SetParent(&parent.transform(), false);
  return *child;
}

// With sizeDelta at zero the rectangle is exactly the area between the anchors, so it follows the
// parent's size.
void Stretch(RectTransform& rect, Vector2 anchorMin, Vector2 anchorMax) {
  rect.anchorMin = anchorMin;
  rect.anchorMax = anchorMax;
  rect.sizeDelta = {0, 0};
}

Text& AddText(GameObject& object, const std::string& text, int fontSize) {
  Text* label = object.AddComponent<Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->alignment = TextAlign::Center;
  // The label of "Close" lies over its button; as a raycast target it would take the press itself.
  label->raycastTarget = false;
  return *label;
}

}  // namespace

AdOverlay& AdOverlay::Build(GameObject& parent) {
  GameObject& root = AddChild(parent, kObjectName);
  root.AddComponent<Canvas>()->sortingOrder = kSortingOrder;
  // A screen-wide backdrop that catches every press, so nothing behind the ad is clicked.
  Image* backdrop = root.AddComponent<Image>();
  backdrop->color = {0.05f, 0.05f, 0.08f, 0.94f};
  AdOverlay* overlay = root.AddComponent<AdOverlay>();

  GameObject& caption = AddChild(root, "Caption");
  Stretch(*caption.AddComponent<RectTransform>(), {0.05f, 0.45f}, {0.95f, 0.75f});
  overlay->caption_ = &AddText(caption, "", 64);

  GameObject& close = AddChild(root, "Close");
  RectTransform* closeRect = close.AddComponent<RectTransform>();
  // Both anchors are the same point, so sizeDelta is the button's full size and not a margin.
  closeRect->anchorMin = closeRect->anchorMax = {0.5f, 0.2f};
  closeRect->sizeDelta = {420, 140};
  close.AddComponent<Image>()->color = {0.85f, 0.85f, 0.9f, 1};
  Button* button = close.AddComponent<Button>();
  // The handler keeps a Ref and tests it, so a press that comes after the overlay is gone does
  // nothing.
  button->onClick.Subscribe([overlay = Ref<AdOverlay>(overlay)] {
    if (overlay) overlay->Close();
  });
  GameObject& label = AddChild(close, "Text");
  Stretch(*label.AddComponent<RectTransform>(), {0, 0}, {1, 1});
  AddText(label, "Close", 56).color = Color::Black();

  root.SetActive(false);
  return *overlay;
}

void AdOverlay::Show(const std::string& placement) {
  if (showing_) return;
  showing_ = true;
  placement_ = placement;
  shownAt_ = gameObject().engine()->time().unscaledTime;
  gameObject().SetActive(true);
  // Without an event system (a scene with no screens) nothing would route the press on Close.
  if (!EventSystem::current() && !GetComponent<EventSystem>())
    gameObject().AddComponent<EventSystem>();
  RefreshCaption();
}

void AdOverlay::Close() {
  if (!showing_) return;
  Log::EngineInfo("ad host: closed before the reward, " + placement_);
  Hide();
}

bool AdOverlay::showing() const {
  return showing_;
}

int AdOverlay::secondsLeft() const {
  if (!showing_) return 0;
  // Rounded up: 0.4 s into a countdown of 3, 2.6 s are left and the caption says 3. Zero appears
  // only when no time is left.
  const double left = countdown - (gameObject().engine()->time().unscaledTime - shownAt_);
  return left > 0 ? static_cast<int>(std::ceil(left)) : 0;
}

const std::string& AdOverlay::caption() const {
  static const std::string none;
  return caption_ ? caption_->text : none;
}

void AdOverlay::Update() {
  if (!showing_) return;
  // The small term keeps a rounding error just below the countdown from costing one more frame.
  if (gameObject().engine()->time().unscaledTime - shownAt_ + 1e-9 < countdown) {
    RefreshCaption();
    return;
  }
  Log::EngineInfo("ad host: watched to the reward, " + placement_);
  // Hidden before the message goes out, so a Show made while the reward is handled is not refused
  // as a second request.
  Hide();
  gameObject().engine()->hostMessages().Post(ADManager::kObjectName, ADManager::kRewardCallBack);
}

void AdOverlay::Hide() {
  showing_ = false;
  gameObject().SetActive(false);
}

void AdOverlay::RefreshCaption() {
  if (caption_)
    caption_->text = "Simulated ad\n" + placement_ + "\nReward in " + std::to_string(secondsLeft());
}

}  // namespace lancers
