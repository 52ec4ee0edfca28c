#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Single.h"
#include "services/AdHost.h"

namespace lancers {

// The advertising SDK's entry object, on the object "ShowADManager" that is kept across scene
// loads, so one list of pending reward actions serves the whole run. Every call to the host is
// one engine log line, "ad host: <message>" (with the placement of a rewarded video).
class ADManager : public Behaviour {
 public:
  static constexpr const char* kObjectName = "ShowADManager";
  static constexpr const char* kShowVideo = "ShowVideo";
  static constexpr const char* kRewardCallBack = "RewardCallBack";

  // A reward action and the object it belongs to. When that object is gone by the time the
  // reward comes (its scene was reloaded), the action is dropped instead of run.
  struct RewardAction {
    Ref<Object> owner;
    std::function<void()> run;
    std::string placement;
  };

  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Op("RewardCallBack", &ADManager::RewardCallBack)
        .Op("ShowStartGame", &ADManager::ShowStartGame)
        .Op("ShowDie", &ADManager::ShowDie)
        .Op("ShowYS", &ADManager::ShowYS)
        .Op("ShowAD", &ADManager::ShowAD);
  }

  // The entry object, made on first use (needs a running engine).
  static ADManager& Instance();

  // Adds `action` to the pending rewards, then asks the host for a rewarded video.
  void SetAction(Object& owner, std::function<void()> action, const std::string& placement);
  void ShowStartGame();
  void ShowDie();
  void ShowYS();  // a native ad
  void ShowAD(const std::string& name);

  // The host's message after a video watched to its reward: every pending action runs once, in
  // the order added (those whose object is gone are dropped), and the list is emptied.
  void RewardCallBack();

  size_t pendingCount() const { return pending_.size(); }
  AdHost& host() { return *host_; }
  // Replaces the host chosen for the run (tests, tools).
  void SetHost(std::unique_ptr<AdHost> host);

  void Awake() override;

 private:
  void Send(const std::string& message, const std::string& placement = {});

  static inline Ref<ADManager>& instance_ = Single<ADManager>::slot;
  std::vector<RewardAction> pending_;
  std::unique_ptr<AdHost> host_;
};

}  // namespace lancers
