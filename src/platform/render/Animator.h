#pragma once
#include <set>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/AnimationClip.h"

namespace lancers {

// Plays small keyframed clips (local scale, local position, alpha) defined in data on the
// component.
//
// A trigger names a clip: SetTrigger("Popup") latches the trigger and the clip "Popup" starts
// at this animator's next update, from its beginning (also when it is already playing);
// ResetTrigger takes a latched trigger back before it fires. Play starts a clip at once. A trigger
// or clip name that no clip has is ignored, with one log line per name. `defaultClip`, when
// set, plays each time the animator is enabled (a panel that animates in whenever it is shown).
//
// A non-looping clip holds its end values when it is over; isPlaying then turns false.
//
// Alpha multiplies the alpha each Tintable component on the object and its children had when
// the animator first touched it, so a faded sprite stays proportionally faded; the colour
// channels are left as the game sets them.
//
// The clock is game time scaled by `speed`; `unscaledTime` switches to real time, so menus
// animate while the game is paused with timeScale 0.
class Animator : public Behaviour {
 public:
  std::vector<AnimationClip> clips;
  std::string defaultClip;
  float speed = 1;
  bool unscaledTime = false;

  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Field("clips", &Animator::clips)
        .Field("defaultClip", &Animator::defaultClip)
        .Field("speed", &Animator::speed, &Animator::CheckSpeed)
        .Field("unscaledTime", &Animator::unscaledTime)
        .Op("SetTrigger", &Animator::SetTrigger)
        .Op("ResetTrigger", &Animator::ResetTrigger)
        .Op("Play", &Animator::Play);
  }

  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void Play(const std::string& clipName);

  bool isPlaying() const { return playing_; }
  // The clip playing or last played; null before any.
  const AnimationClip* currentClip() const;
  float clipTime() const { return time_; }

  void OnEnable() override;
  void Update() override;

 private:
  struct TintTarget {
    Ref<Component> component;
    float originalAlpha;
  };
  static std::string CheckSpeed(const float& speed);

  int FindClip(const std::string& name);
  void Apply();
  void ApplyAlpha(float alpha);

  std::string pendingTrigger_;
  int current_ = -1;
  float time_ = 0;
  bool playing_ = false;
  bool tintsCollected_ = false;
  std::vector<TintTarget> tints_;
  std::set<std::string> reportedNames_;
};

}  // namespace lancers
