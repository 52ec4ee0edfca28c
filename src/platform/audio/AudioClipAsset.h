#pragma once
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Asset.h"

namespace lancers {

class LoadContext;

// A sound file under assets/ ("sounds/coin.wav") as a scene asset: what an AudioSource's `clip`
// field holds. Decoded at load, so a missing or broken file is a load error even headless.
class AudioClipAsset : public Asset {
 public:
  static std::shared_ptr<AudioClipAsset> LoadAsset(const std::string& path, LoadContext& ctx);
  // For generated sounds and tests.
  static std::shared_ptr<AudioClipAsset> FromClip(std::shared_ptr<const AudioClip> clip);

  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  // Seconds at pitch 1; 0 without a clip.
  double length() const { return clip_ ? clip_->length() : 0.0; }

 private:
  std::shared_ptr<const AudioClip> clip_;
};

}  // namespace lancers
