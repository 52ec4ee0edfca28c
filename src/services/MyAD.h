#pragma once
#include <functional>
#include <string>

namespace lancers {

class Object;

// The game's one entry to advertising. Every request names a placement of MyAD::Names. Only
// rewarded videos and the cross-promotion widget do something; the interstitial, banner and
// readiness calls are hooks without effect (each writes one engine log line, "ad hook: ...",
// so scripted runs can see which one a screen asked for).
class MyAD {
 public:
  struct Names {
    static constexpr const char* Video_InkUpgrade = "dj_mfzs";
    static constexpr const char* Video_PowerUpgrade = "box_mfzs";
    static constexpr const char* Video_HealthUpgrade = "buff_mfzs";
    static constexpr const char* Video_OfflineCoinUpgrade = "gold_mfzs";
    static constexpr const char* Video_LevelWin = "level_win_mfzs";
    static constexpr const char* Video_LevelFail = "level_fail_mfzs";
    static constexpr const char* Video_OfflineDoubleCoin = "double_mfzs";
    static constexpr const char* Video_AddCannon = "gift_mfzs";
    static constexpr const char* Video_Reset = "home_mfzs";
    static constexpr const char* Plaque_LevelWin = "level_win";
    static constexpr const char* Plaque_LevelFail = "level_fail";
    static constexpr const char* Plaque_Restart = "restart_game";
    static constexpr const char* Plaque_Exit = "exit_game";
    static constexpr const char* Banner = "banner";
    static constexpr const char* Yuansheng = "yuans";
  };

  using OnPlayed = std::function<void(bool)>;

  // Requests a rewarded video. `onPlayed(true)` runs when a reward is reported: this video's,
  // or, if it ends without one, the next reward of any later request (after that request's
  // earlier ones, in request order). The completion belongs to `owner`, the component that
  // asks: if `owner` is gone by then (its scene was reloaded), the completion is dropped.
  static void OpenVideo(const std::string& adName, Object& owner, OnPlayed onPlayed);
  // Exactly OpenVideo; `onNotReady` is never called.
  static void ReadyThenOpenVideo(const std::string& adName, Object& owner, OnPlayed onPlayed,
                                 std::function<void()> onNotReady);
  static void SubscribeOnVideoReady(const std::string& adName, OnPlayed onReadyd, float interval);

  static void OpenPlaque(const std::string& adName);
  static void OpenPlaqueByLevel(const std::string& adName, int level);
  static void ClosePlaque(const std::string& adName);
  static void OpenBanner();
  static void CloseBanner();

  // The scene's cross-promotion widget (MyHutui), when there is one.
  static void ShowHutui();
  static void HideHutui();

  MyAD() = delete;
};

}  // namespace lancers
