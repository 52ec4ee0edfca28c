/*
 * Passes rewarded-video requests on to ADManager, logs the plaque and banner calls, and switches
 * the cross-promotion widget through the engine's type information.
 */
#include "services/MyAD.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/system/Log.h"
#include "services/ADManager.h"

namespace lancers {

namespace {

void Hook(const std::string& call) {
  Log::EngineInfo("ad hook: " + call);
}

// The widget belongs to the screens; it is reached by its registered type and operation.
void SetHutuiVisible(bool visible) {
  // Without an engine, a widget or the named operation the call quietly does nothing. The active
  // scene is searched first, so its widget wins over one in the persistent scene.
  Engine* engine = Engine::Current();
  if (!engine) return;
  Component* hutui = engine->activeScene().FindObjectOfTypeName("MyHutui");
  if (!hutui) hutui = engine->persistentScene().FindObjectOfTypeName("MyHutui");
  if (!hutui) return;
  if (const OpInfo* op = hutui->type().FindOp("SetVisible")) CallOp(*op, *hutui, visible);
}

}  // namespace

void MyAD::OpenVideo(const std::string& adName, Object& owner, OnPlayed onPlayed) {
  // The completion is wrapped in an action without arguments that passes true; no path here passes
  // false, so a caller hears nothing of an ad that ends unrewarded.
  ADManager::Instance().SetAction(
      owner,
      [onPlayed = std::move(onPlayed)] {
        // An empty completion is allowed and skipped, since calling an empty std::function throws.
        if (onPlayed) onPlayed(true);
      },
      adName);
}

void MyAD::ReadyThenOpenVideo(const std::string& adName, Object& owner, OnPlayed onPlayed,
                              std::function<void()>) {
  OpenVideo(adName, owner, std::move(onPlayed));
}

void MyAD::SubscribeOnVideoReady(const std::string&, OnPlayed, float) {}

void MyAD::OpenPlaque(const std::string& adName) {
  Hook("OpenPlaque " + adName);
}

void MyAD::OpenPlaqueByLevel(const std::string& adName, int level) {
  Hook("OpenPlaqueByLevel " + adName + " " + std::to_string(level));
}

void MyAD::ClosePlaque(const std::string& adName) {
  Hook("ClosePlaque " + adName);
}
void MyAD::OpenBanner() {
  Hook("OpenBanner");
}
void MyAD::CloseBanner() {
  Hook("CloseBanner");
}

void MyAD::ShowHutui() {
  SetHutuiVisible(true);
}
void MyAD::HideHutui() {
  SetHutuiVisible(false);
}

}  // namespace lancers
