/*
 * Keeps two pieces of static state, the table of placements with their event identifiers and the
 * name of the current level. Level_Enter sets the name and currLevelName reads it; the other
 * reporting calls have empty bodies.
 */
#include "services/GameTJ.h"

#include "services/MyAD.h"

namespace lancers {

const std::vector<GameTJ::VideoAdEvent>& GameTJ::videoAdEvents() {
  // Built by the first call and kept from then on, so the returned reference stays valid.
  static const std::vector<VideoAdEvent> table = [] {
    const char* placements[] = {
        MyAD::Names::Video_InkUpgrade,
        MyAD::Names::Video_PowerUpgrade,
        MyAD::Names::Video_HealthUpgrade,
        MyAD::Names::Video_OfflineCoinUpgrade,
        MyAD::Names::Video_LevelWin,
        MyAD::Names::Video_LevelFail,
        MyAD::Names::Video_OfflineDoubleCoin,
        MyAD::Names::Video_AddCannon,
        MyAD::Names::Video_Reset,
    };
    std::vector<VideoAdEvent> out;
    const std::string ending = "_mfzs";
    for (const char* placement : placements) {
      std::string name = placement;
      // "dj_mfzs" has 7 characters and the ending 5, so the first 2 remain and give "zorp_AD_dj".
      // The ending is cut by length alone, so each listed placement must carry it.
      out.push_back({name, "zorp_AD_" + name.substr(0, name.size() - ending.size())});
    }
    return out;
  }();
  return table;
}

std::optional<std::string>& GameTJ::levelName() {
  static std::optional<std::string> name;
  return name;
}

const std::optional<std::string>& GameTJ::currLevelName() {
  return levelName();
}

std::string GameTJ::videoAdEventId(const std::string& adName) {
  for (const VideoAdEvent& e : videoAdEvents())
    if (e.placement == adName) return e.eventId;
  return {};
}

void GameTJ::VideoAD_Show(const std::string&) {}
void GameTJ::VideoAD_Play(const std::string&) {}
void GameTJ::VideoAD_Success(const std::string&) {}
void GameTJ::VideoAD_Fail(const std::string&) {}

// Entering level 3 stores "level_3", which stays until the next entry.
void GameTJ::Level_Enter(int id) {
  levelName() = "level_" + std::to_string(id);
}
void GameTJ::Level_Fail() {}
void GameTJ::Level_Succ() {}

}  // namespace lancers
