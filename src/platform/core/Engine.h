#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/HostMessageQueue.h"
#include "platform/core/Ref.h"
#include "platform/core/ServiceMap.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/system/SystemServices.h"

namespace lancers {

class Scene;
class GameObject;
class Component;
class CoroutineScheduler;
class InvokeScheduler;
class SceneManager;
class AssetCache;
class Random;
class Input;
class SettingsStore;
class WallClock;

// Engine-wide state owned by another module (tweens, audio, the renderer), created on first use.
class EngineService {
 public:
  virtual ~EngineService() = default;
  // Engine::StartOver: forget what the last run left (tweens, the current event system), keep
  // what only costs to make again (an audio device).
  virtual void StartOver() {}
};

enum class FramePhase {
  Input,        // fill the per-frame input state
  FixedStep,    // after FixedUpdates: physics step and contact dispatch
  AfterUpdate,  // after coroutines: tweens and delayed calls
  EndOfFrame,   // after destruction and scene switch
  Render,       // draw and present
  Count
};

struct EngineOptions {
  bool headless = true;
  float frameDt = 1.0f / 60.0f;  // the fixed real-time step of headless runs
  uint64_t seed = 1;
  std::string assetDir;  // empty: AssetDir::Find(), beside the program or under its prefix
  std::string dataDir;   // where the settings store lives; empty: none opened
};

// One running game: the object model, the frame loop and the services hung on it. Exactly one
// engine is current at a time; the static facades (Time, Input, SceneManager, …) read it, and
// the system faces (Prefs, Clock, Rand) read it as their SystemServices.
class Engine final : public SystemServices {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* Current();

  const EngineOptions& options() const { return options_; }
  TypeRegistry& registry() { return registry_; }
  TimeState& time() { return time_; }
  ScreenState& screen() { return screen_; }
  SceneManager& scenes() { return *sceneManager_; }
  AssetCache& assets() { return *assets_; }
  Random& random() override { return *random_; }
  Input& input() { return *input_; }
  CoroutineScheduler& coroutines() { return *coroutines_; }
  InvokeScheduler& invokes() { return *invokes_; }
  // Messages from the host application, delivered at the start of each frame after the input.
  HostMessageQueue& hostMessages() { return hostMessages_; }
  // The settings store, opened on first use in the data directory (an empty in-memory store
  // when there is none).
  SettingsStore& settings() override;
  WallClock& clock() override;
  void SetClock(std::unique_ptr<WallClock> clock);

  Scene& activeScene();
  Scene& persistentScene();

  // Runs one frame whose real duration was `realDt` seconds.
  void Frame(float realDt);
  // Runs frames of the fixed step until quit is asked or the limits are reached (< 0: none).
  void RunHeadless(long maxFrames, double maxSeconds);

  // Begins a new run on this engine as a new engine would begin it, seeded with `seed` and with
  // its settings store in `dataDir` (opened on first use): every object of both scenes is
  // destroyed, the clocks, the random source, the input, the timed sequences, delayed calls and
  // destruction queue start from nothing, and each service forgets its run (StartOver). What was
  // read from disk stays: the asset cache, the registered types, the build list, and the frame
  // hooks with the services they belong to. So a run that depends only on its seed and its store
  // plays the same here as on a fresh engine, without loading again.
  void StartOver(uint64_t seed, const std::string& dataDir);

  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // The application goes to the background (its window hidden or minimised, a browser page
  // hidden) or comes back. Going there saves the settings, with whatever the game last set
  // (the time offline earnings count from), since the player may never come back to quit.
  void SetApplicationPaused(bool paused);
  bool applicationPaused() const { return applicationPaused_; }

  void AddPhaseHook(FramePhase phase, std::function<void()> hook);

  template <class S>
  S& Service() {
    return services_.template Get<S>(*this);
  }
  template <class S>
  S* FindService() const {
    return services_.template Find<S>();
  }
  template <class S>
  void SetService(std::unique_ptr<S> service) {
    services_.Set(std::move(service));
  }

  // Object life cycle (used by GameObject, Scene and the loaders).
  void RequestDestroy(Object& target, float delay = 0);
  void DestroyNow(GameObject& object);
  void DestroyNow(Component& component);
  void OnComponentAttached(Component& component);
  void OnActiveChanged(GameObject& object, bool nowActive);
  void OnBehaviourEnabledChanged(Component& component);
  // Runs Awake and OnEnable for every component of freshly attached trees, in execution order.
  void ActivateTrees(const std::vector<GameObject*>& roots);
  // The scene switch calls this: the new active scene may order component types its own way.
  void ExecutionOrderChanged();
  // The order a component runs in: its type's, unless the active scene's file sets another.
  int ExecutionOrderOf(const Component& component) const;

 private:
  friend class SceneManager;
  struct PhaseList {
    std::vector<Component*> items;
    bool unsorted = false;
    bool holes = false;
  };

  bool ComesBefore(const Component* a, const Component* b) const;
  // Destroy was asked for this frame's end, of the component or of an object it sits under.
  static bool MarkedForDestruction(const Component& component);
  void LeavePhase(Component& component, int phase);
  void RunPendingStarts();
  void RunPhase(int phase);
  void RunHooks(FramePhase phase);
  void EnterPhases(Component& component);
  void LeavePhases(Component& component);
  void AwakeAndEnable(Component& component);
  void Disable(Component& component);
  void ProcessDestroyQueue();
  void CollectSubtree(GameObject& object, std::vector<Component*>& out);

  EngineOptions options_;
  TypeRegistry registry_;
  TimeState time_;
  ScreenState screen_;
  double fixedAccumulator_ = 0;
  std::unique_ptr<SceneManager> sceneManager_;
  std::unique_ptr<AssetCache> assets_;
  std::unique_ptr<Random> random_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<CoroutineScheduler> coroutines_;
  std::unique_ptr<InvokeScheduler> invokes_;
  HostMessageQueue hostMessages_;
  std::unique_ptr<SettingsStore> settings_;
  std::unique_ptr<WallClock> clock_;
  ServiceMap<EngineService, Engine> services_;
  std::vector<std::function<void()>> hooks_[static_cast<int>(FramePhase::Count)];
  PhaseList phases_[3];
  std::vector<Ref<Component>> pendingStarts_;
  struct DestroyRequest {
    Ref<Object> target;
    double atTime;
  };
  std::vector<DestroyRequest> destroyQueue_;
  bool quitRequested_ = false;
  bool applicationPaused_ = false;
  Engine* previous_ = nullptr;
};

// Object-model entry points, as the game code calls them.
void Destroy(GameObject* object, float delay = 0);
void Destroy(Component* component, float delay = 0);
void DestroyImmediate(GameObject* object);
void DestroyImmediate(Component* component);
void DontDestroyOnLoad(GameObject& object);

namespace Application {
void Quit();
}

}  // namespace lancers
