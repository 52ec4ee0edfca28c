/*
 * Plays keyframed clips on an object by moving a clock and sampling the current clip's tracks at
 * it. Starting a clip rewinds the clock and shows the first pose at once; later updates advance it
 * and apply the new pose. A trigger is only latched when set, and the next update consumes it
 * ahead of the running clip.
 */
#include "platform/render/Animator.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Tintable.h"
#include "platform/system/Log.h"

namespace lancers {

std::string Animator::CheckSpeed(const float& speed) {
  // NaN fails this comparison too, so it is refused like a negative speed.
  return speed >= 0 ? std::string() : std::string("the speed must not be negative");
}

int Animator::FindClip(const std::string& name) {
  for (size_t i = 0; i < clips.size(); ++i)
    if (clips[i].name == name) return static_cast<int>(i);
  if (reportedNames_.insert(name).second)
    Log::EngineWarn(
        fmt::format("Animator on \"{}\": no clip named \"{}\"", gameObject().name, name));
  return -1;
}

void Animator::SetTrigger(const std::string& name) {
  // One trigger is held at a time: a later known name replaces it, an unknown one leaves it alone.
  if (FindClip(name) >= 0) pendingTrigger_ = name;
}

void Animator::ResetTrigger(const std::string& name) {
  if (pendingTrigger_ == name) pendingTrigger_.clear();
}

void Animator::Play(const std::string& clipName) {
  int index = FindClip(clipName);
  if (index < 0) return;
  current_ = index;
  time_ = 0;
  playing_ = true;
  Apply();
}

const AnimationClip* Animator::currentClip() const {
  return current_ >= 0 && current_ < static_cast<int>(clips.size()) ? &clips[current_] : nullptr;
}

void Animator::OnEnable() {
  if (!defaultClip.empty()) Play(defaultClip);
}

void Animator::Update() {
  if (!pendingTrigger_.empty()) {
    std::string trigger = std::move(pendingTrigger_);
    pendingTrigger_.clear();
    Play(trigger);
    // Returning here keeps the new clip at time 0 for this update instead of advancing it by a
    // frame's delta.
    return;
  }
  if (!playing_ || !currentClip()) return;
  float dt = (unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * speed;
  const AnimationClip& clip = clips[current_];
  time_ += dt;
  if (time_ >= clip.duration) {
    if (clip.loop && clip.duration > 0) {
      // Keeps the overshoot so loops stay in time: 2.5 in a clip of 2 continues at 0.5.
      time_ = std::fmod(time_, clip.duration);
    } else {
      time_ = clip.duration;
      playing_ = false;
    }
  }
  Apply();
}

void Animator::Apply() {
  const AnimationClip* clip = currentClip();
  if (!clip) return;
  Transform& t = transform();
  if (!clip->scale.empty()) t.SetLocalScale(SampleTrack(clip->scale, time_, t.localScale()));
  if (!clip->position.empty())
    t.SetLocalPosition(SampleTrack(clip->position, time_, t.localPosition()));
  if (!clip->alpha.empty()) ApplyAlpha(SampleTrack(clip->alpha, time_, 1.0f));
}

void Animator::ApplyAlpha(float alpha) {
  // Original alphas are captured once and scaled afresh each time, so fades do not compound: 0.5
  // at clip alpha 0.5 gives 0.25, however often it is applied.
  if (!tintsCollected_) {
    tintsCollected_ = true;
    for (Component* c : gameObject().GetComponentsInChildren<Component>(true))
      if (auto* tint = dynamic_cast<Tintable*>(c))
        tints_.push_back({Ref<Component>(c), tint->GetColor().a});
  }
  for (auto& target : tints_) {
    auto* tint = dynamic_cast<Tintable*>(target.component.get());
    if (!tint) continue;
    Color c = tint->GetColor();
    c.a = target.originalAlpha * alpha;
    tint->SetColor(c);
  }
}

}  // namespace lancers
