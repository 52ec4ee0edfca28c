/*
 * Loads a sound file named by a scene into an asset that shares the decoded clip. LoadAsset()
 * checks engine, path and file in turn and reports the first problem through the load context.
 */
#include "platform/audio/AudioClipAsset.h"

#include <filesystem>
#include <system_error>

#include "platform/core/AssetCache.h"
#include "platform/core/LoadContext.h"

namespace lancers {

std::shared_ptr<AudioClipAsset> AudioClipAsset::FromClip(std::shared_ptr<const AudioClip> clip) {
  auto asset = std::make_shared<AudioClipAsset>();
  asset->clip_ = std::move(clip);
  return asset;
}

std::shared_ptr<AudioClipAsset> AudioClipAsset::LoadAsset(const std::string& path,
                                                          LoadContext& ctx) {
  // Each step uses what the one before has tested, so this code relies on Fail() not returning.
  if (!ctx.assets()) ctx.Fail("sounds need a running engine");
  auto file = ctx.assets()->FilePath(path);
  if (!file) ctx.Fail("sound path \"" + path + "\" leaves the asset folder");
  // With an error code the check does not throw; a file system error counts as not found.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(*file, ec)) ctx.Fail("sound \"" + path + "\" not found");
  AudioClip::Result loaded = AudioClip::Load(*file);
  if (!loaded.ok()) ctx.Fail(loaded.error);
  auto asset = FromClip(std::move(loaded.clip));
  return asset;
}

}  // namespace lancers
