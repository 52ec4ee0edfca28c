#pragma once
#include <optional>
#include <string>
#include <vector>

namespace lancers {

// The game's own event facade: the event identifier of each rewarded-video placement and the
// name of the level being played. The reporting operations have no effect in this build.
class GameTJ {
 public:
  struct VideoAdEvent {
    std::string placement;
    std::string eventId;
  };
  // Placement → event identifier, "zorp_AD_" and the placement without its "_mfzs" ending.
  static const std::vector<VideoAdEvent>& videoAdEvents();
  // Absent until a level is entered.
  static const std::optional<std::string>& currLevelName();

  static void VideoAD_Show(const std::string& adName);
  static void VideoAD_Play(const std::string& adName);
  static void VideoAD_Success(const std::string& adName);
  static void VideoAD_Fail(const std::string& adName);

  static void Level_Enter(int id);
  static void Level_Fail();
  static void Level_Succ();

  GameTJ() = delete;

 private:
  friend class GameTJTestAccess;
  // The event identifier of a placement, or "" for one that is not in the table.
  static std::string videoAdEventId(const std::string& adName);
  static std::optional<std::string>& levelName();
};

}  // namespace lancers
