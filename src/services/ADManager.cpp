/*
 * Passes ad requests to the host by message name and holds reward actions until a reward is
 * reported. SetAction queues an action and then requests the video; RewardCallBack later takes the
 * whole queue and runs it. A report carries no placement, so one reward settles every action still
 * waiting.
 */
#include "services/ADManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/ObjectLookup.h"
#include "platform/system/Log.h"

namespace lancers {


namespace {

// An owner whose destruction has been requested counts as gone even while the reference still
// holds it.
bool Gone(const Ref<Object>& owner) {
  return !owner || owner->IsDestroyRequested();
}

void LogDropped(const ADManager::RewardAction& action) {
  Log::EngineInfo("ad reward: dropped the completion of " + action.placement +
                  ", its object is gone");
}

}  // namespace

ADManager& ADManager::Instance() {
  if (instance_ && !instance_->IsDestroyRequested()) return *instance_;
  if (ADManager* existing = FindObjectOfType<ADManager>()) {
    instance_ = existing;
    return *existing;
  }
  Engine& engine = *Engine::Current();
  GameObject* object = engine.activeScene().CreateGameObject(kObjectName);
  // Awake makes it the instance and keeps it across loads.
  return *object->AddComponent<ADManager>();
}

void ADManager::Awake() {
  // An instance that fails to claim the slot stops here, neither kept across loads nor given a
  // host.
  if (!Single<ADManager>::Claim(*this)) return;
  DontDestroyOnLoad(gameObject());
  if (!host_) {
    Engine* engine = gameObject().engine();
    const AdAnswer answer = engine ? engine->Service<AdHostChoice>().answer : AdAnswer::Decline;
    host_ = MakeAdHost(answer, *this);
  }
}

void ADManager::SetHost(std::unique_ptr<AdHost> host) {
  host_ = std::move(host);
}

void ADManager::Send(const std::string& message, const std::string& placement) {
  Log::EngineInfo("ad host: " + message + (placement.empty() ? "" : " " + placement));
  if (host_) host_->Send(message, placement);
}

void ADManager::SetAction(Object& owner, std::function<void()> action,
                          const std::string& placement) {
  // Actions of objects already gone can never run; keep the list from growing over reloads.
  std::erase_if(pending_, [](const RewardAction& a) {
    if (!Gone(a.owner)) return false;
    LogDropped(a);
    return true;
  });
  // Queued before the request goes out, so a host that answered from inside Send would still find
  // the action.
  pending_.push_back({Ref<Object>(owner), std::move(action), placement});
  Send(kShowVideo, placement);
}

void ADManager::ShowStartGame() {
  Send("ShowStartGame");
}
void ADManager::ShowDie() {
  Send("ShowDie");
}
void ADManager::ShowYS() {
  Send("ShowYS");
}
void ADManager::ShowAD(const std::string& name) {
  Send(name);
}

void ADManager::RewardCallBack() {
  std::vector<RewardAction> due;
  // An action may call SetAction, and growing the list being looped over would invalidate the
  // iteration.
  due.swap(pending_);
  Log::EngineInfo("ad reward: " + std::to_string(due.size()) + " pending");
  // Actions asked for while these run (another video) wait for the next reward.
  for (RewardAction& action : due) {
    // Tested just before each run, since an earlier action in this batch may have destroyed the
    // owner.
    if (Gone(action.owner)) {
      LogDropped(action);
      continue;
    }
    if (action.run) action.run();
  }
}

}  // namespace lancers
