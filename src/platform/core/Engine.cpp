/*
 * Runs components from waking to destruction and drives the frame they live in. A component passes
 * through AwakeAndEnable, waits in pendingStarts_, gets its Start from RunPendingStarts and then
 * joins the phase lists that RunPhase walks. Hooks can create, disable or destroy components at
 * almost any point, so the loops work on snapshots of Refs or on lists with null holes. Destroy
 * requests go through a queue that Frame empties after the phases. The Time, Screen and
 * Application functions at the end reach this state through the current engine.
 */
#include "platform/core/Engine.h"

#include <algorithm>

#include "platform/core/AssetCache.h"
#include "platform/core/Coroutine.h"
#include "platform/core/GameObject.h"
#include "platform/core/InvokeScheduler.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/system/AssetDir.h"
#include "platform/system/Log.h"
#include "platform/system_backend/Random.h"
#include "platform/system_backend/SettingsStore.h"
#include "platform/system_backend/SystemClock.h"
#include "platform/system_backend/WallClock.h"

namespace lancers {

namespace {
// Process-wide, so the static facades below need no engine argument. Engines nest: each one puts
// its predecessor back when it goes.
Engine* currentEngine = nullptr;

void MakeCurrent(Engine* engine) {
  currentEngine = engine;
  SystemServices::SetCurrent(engine);
}

// When no folder is found the error lists every path tried, and the first candidate is still
// returned, so construction goes on with a non-empty path.
std::string DefaultAssetDir() {
  std::string found = AssetDir::Find();
  if (!found.empty()) return found;
  const std::vector<std::string> tried = AssetDir::Candidates();
  std::string list;
  for (const std::string& candidate : tried) list += (list.empty() ? "" : ", ") + candidate;
  Log::EngineError("no asset folder found (tried " + (list.empty() ? "nothing" : list) + ")");
  return tried.empty() ? "assets" : tried.front();
}
}  // namespace

// The active scene's entry wins over the type's own order, even for a component that lives in
// another scene.
int Engine::ExecutionOrderOf(const Component& c) const {
  for (auto& [type, order] : sceneManager_->activeScene().executionOrder())
    if (type == &c.type()) return order;
  return c.type().executionOrder;
}

// Lower order goes first, so -10 runs before 0; equal orders fall back to the lower instance id,
// which keeps the result independent of list positions.
bool Engine::ComesBefore(const Component* a, const Component* b) const {
  int oa = ExecutionOrderOf(*a), ob = ExecutionOrderOf(*b);
  if (oa != ob) return oa < ob;
  return a->instanceId() < b->instanceId();
}

// Only flags the lists. Each is sorted at its next RunPhase, because sorting here could move
// entries under a loop that is running.
void Engine::ExecutionOrderChanged() {
  for (PhaseList& list : phases_) list.unsorted = true;
}

// RequestDestroy sets destroyDue on its target alone, not on the target's children, so the whole
// parent chain has to be searched.
bool Engine::MarkedForDestruction(const Component& c) {
  if (c.lifeToken()->destroyDue) return true;
  for (const GameObject* o = &c.gameObject(); o; o = o->parent())
    if (o->lifeToken()->destroyDue) return true;
  return false;
}

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
  // Restored by the destructor, so nested engines must be destroyed in the reverse order of their
  // creation.
  previous_ = currentEngine;
  MakeCurrent(this);
  if (options_.assetDir.empty()) options_.assetDir = DefaultAssetDir();
  assets_ = std::make_unique<AssetCache>(*this);
  random_ = std::make_unique<Random>(options_.seed);
  input_ = std::make_unique<Input>();
  coroutines_ = std::make_unique<CoroutineScheduler>();
  invokes_ = std::make_unique<InvokeScheduler>();
  sceneManager_ = std::make_unique<SceneManager>(*this);
}

Engine::~Engine() {
  MakeCurrent(this);
  // Objects first, while lookups and services still answer their OnDestroy.
  sceneManager_->Shutdown();
  sceneManager_.reset();
  coroutines_.reset();
  invokes_.reset();
  services_.Clear();
  if (settings_ && settings_->IsOpen()) settings_->Save();  // an in-memory store has nowhere to go
  settings_.reset();
  assets_.reset();
  MakeCurrent(previous_);
}

Engine* Engine::Current() {
  return currentEngine;
}

// Resets the run inside the same engine: loaded assets, services, phase hooks and the clock stay,
// while scenes, timers, settings, random numbers and time begin afresh.
void Engine::StartOver(uint64_t seed, const std::string& dataDir) {
  currentEngine = this;
  sceneManager_->Clear();
  ProcessDestroyQueue();
  // Requests with a delay may still be waiting here. Their due times belong to the old run's
  // clock, which is set back below.
  destroyQueue_.clear();
  pendingStarts_.clear();
  for (PhaseList& list : phases_) list = PhaseList{};
  coroutines_ = std::make_unique<CoroutineScheduler>();
  invokes_ = std::make_unique<InvokeScheduler>();
  hostMessages_.Clear();
  services_.ForEach([](EngineService& service) { service.StartOver(); });
  if (settings_ && settings_->IsOpen()) settings_->Save();
  // Dropping the store makes the next settings() call open the one in the new dataDir.
  settings_.reset();
  options_.seed = seed;
  options_.dataDir = dataDir;
  random_ = std::make_unique<Random>(seed);
  input_->Reset();
  const TimeState fresh;
  time_ = fresh;
  fixedAccumulator_ = 0;
  quitRequested_ = false;
}

// Opened on first use. With an empty dataDir the store stays unopened; if opening fails, the error
// is logged once and the same store is returned from then on without another try.
SettingsStore& Engine::settings() {
  if (!settings_) {
    settings_ = std::make_unique<SettingsStore>();
    if (!options_.dataDir.empty()) {
      auto result = settings_->Open(options_.dataDir + "/prefs.sqlite");
      if (!result.ok) Log::EngineError("settings store: " + result.error);
    }
  }
  return *settings_;
}

// Acts only on a change of state, and saves only a store that already exists; pausing does not
// create one.
void Engine::SetApplicationPaused(bool paused) {
  if (paused == applicationPaused_) return;
  applicationPaused_ = paused;
  if (paused && settings_ && !settings_->IsReadOnly() && !settings_->Save())
    Log::EngineError("settings store: not saved as the application paused");
}

WallClock& Engine::clock() {
  if (!clock_) clock_ = std::make_unique<SystemClock>();
  return *clock_;
}

// Replacing the clock ends any reference that clock() gave out before. After a null, clock() makes
// a SystemClock again.
void Engine::SetClock(std::unique_ptr<WallClock> clock) {
  clock_ = std::move(clock);
}

Scene& Engine::activeScene() {
  return sceneManager_->activeScene();
}
Scene& Engine::persistentScene() {
  return sceneManager_->persistentScene();
}

void Engine::AddPhaseHook(FramePhase phase, std::function<void()> hook) {
  hooks_[static_cast<int>(phase)].push_back(std::move(hook));
}

void Engine::RunHooks(FramePhase phase) {
  auto& list = hooks_[static_cast<int>(phase)];
  for (size_t i = 0; i < list.size(); ++i) list[i]();
}

void Engine::Frame(float realDt) {
  MakeCurrent(this);
  TimeState& t = time_;
  // A long hitch is cut for both clocks: with a maximum of 0.1, a frame of 2 s moves unscaledTime
  // by 0.1 as well.
  float dt = std::min(realDt, t.maximumDeltaTime);
  t.unscaledDeltaTime = dt;
  t.unscaledTime += dt;
  t.deltaTime = dt * t.timeScale;
  t.time += t.deltaTime;
  ++t.frameCount;

  RunHooks(FramePhase::Input);
  hostMessages_.Deliver();
  RunPendingStarts();

  // Leftover time carries over to the next frame: with steps of 0.02, a frame of 0.05 runs two
  // steps and keeps 0.01. The loop tests timeScale again each round, so a step that sets it to 0
  // ends the catching up.
  fixedAccumulator_ += t.deltaTime;
  // A tiny tolerance keeps 0.02 s steps from drifting a frame late through rounding.
  while (t.timeScale > 0 && fixedAccumulator_ + 1e-7 >= t.fixedDeltaTime) {
    fixedAccumulator_ -= t.fixedDeltaTime;
    t.fixedTime += t.fixedDeltaTime;
    // While this is set, Time::time and Time::deltaTime answer with the fixed-step values, for
    // FixedUpdate and the FixedStep hooks alike.
    t.inFixedStep = true;
    RunPhase(1);
    RunHooks(FramePhase::FixedStep);
    t.inFixedStep = false;
    // Components made during the step get their Start before the next step or Update.
    RunPendingStarts();
  }

  RunPhase(0);
  coroutines_->Tick(t.time, t.unscaledTime);
  invokes_->Tick(t.time);
  RunHooks(FramePhase::AfterUpdate);
  RunPhase(2);

  ProcessDestroyQueue();
  sceneManager_->EndOfFrame();
  // What the new scene's Awakes destroyed (a duplicate manager) goes before it sees a frame.
  ProcessDestroyQueue();
  // These hooks come after destruction and the scene manager's end-of-frame work, so they run on
  // the scenes as both have left them.
  RunHooks(FramePhase::EndOfFrame);
  RunHooks(FramePhase::Render);
}

// A negative limit means no limit. maxFrames counts the frames of this call, but maxSeconds is
// compared with the engine's total unscaled time, including what passed before the call. A quit
// request lets the current frame finish.
void Engine::RunHeadless(long maxFrames, double maxSeconds) {
  long frames = 0;
  while (!quitRequested_) {
    if (maxFrames >= 0 && frames >= maxFrames) break;
    if (maxSeconds >= 0 && time_.unscaledTime + 1e-9 >= maxSeconds) break;
    Frame(options_.frameDt);
    ++frames;
  }
}

// Works in batches, since a Start can create components that queue their own. Those form the next
// batch and still start within this call.
void Engine::RunPendingStarts() {
  while (!pendingStarts_.empty()) {
    std::vector<Ref<Component>> batch;
    batch.swap(pendingStarts_);
    std::stable_sort(batch.begin(), batch.end(),
                     [this](const Ref<Component>& a, const Ref<Component>& b) {
                       // Dead references sort to the end and count as equal to each other, which
                       // keeps the ordering valid for the sort.
                       if (!a || !b) return static_cast<bool>(a) && !b;
                       return ComesBefore(a.get(), b.get());
                     });
    for (auto& ref : batch) {
      Component* c = ref.get();
      if (!c) continue;
      // Cleared before the checks, so a component skipped because it is disabled can be queued
      // again when it is next enabled.
      c->startQueued_ = false;
      if (c->started_ || !c->enabledState_ || MarkedForDestruction(*c)) continue;
      // Set before the call: a component that switches itself off and on inside Start is then not
      // queued for a second one.
      c->started_ = true;
      c->Start();
      // Start may have destroyed or disabled the component, and neither may enter the phase lists.
      if (ref && c->enabledState_) EnterPhases(*c);
    }
  }
}

// Phase 0 is Update, 1 is FixedUpdate and 2 is LateUpdate; the same numbers index phases_ and
// phaseSlot_.
void Engine::RunPhase(int phase) {
  PhaseList& list = phases_[phase];
  if (list.unsorted) {
    std::stable_sort(list.items.begin(), list.items.end(), [this](Component* a, Component* b) {
      if (!a || !b) return a != nullptr && b == nullptr;
      return ComesBefore(a, b);
    });
    // LeavePhase finds an entry by its stored slot, so the slots must follow every move.
    for (size_t i = 0; i < list.items.size(); ++i)
      if (list.items[i]) list.items[i]->phaseSlot_[phase] = static_cast<int>(i);
    list.unsorted = false;
  }
  // The count is taken once, so components that enter during the walk wait for the next run of
  // this phase. Indexing is needed because their push_back can reallocate the list.
  size_t count = list.items.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = list.items[i];
    if (!c) continue;
    if (phase == 0)
      c->Update();
    else if (phase == 1)
      c->FixedUpdate();
    else
      c->LateUpdate();
  }
  // Holes are closed only after the walk. [A, null, B] becomes [A, B], and B's slot changes from 2
  // to 1.
  if (list.holes) {
    size_t w = 0;
    for (size_t r = 0; r < list.items.size(); ++r) {
      Component* c = list.items[r];
      if (!c) continue;
      c->phaseSlot_[phase] = static_cast<int>(w);
      list.items[w++] = c;
    }
    list.items.resize(w);
    list.holes = false;
  }
}

void Engine::EnterPhases(Component& c) {
  if (MarkedForDestruction(c)) return;
  for (int p = 0; p < 3; ++p) {
    // A slot of 0 or more means the component is already listed, so calling this twice does not
    // make it run twice.
    if (c.phaseSlot_[p] >= 0) continue;
    bool skip = p == 0   ? c.type().skipUpdate
                : p == 1 ? c.type().skipFixedUpdate
                         : c.type().skipLateUpdate;
    if (skip) continue;
    PhaseList& list = phases_[p];
    if (!list.items.empty() && list.items.back() && !ComesBefore(list.items.back(), &c))
      list.unsorted = true;
    c.phaseSlot_[p] = static_cast<int>(list.items.size());
    list.items.push_back(&c);
  }
}

// Leaves a null instead of erasing, so a running walk and the slots of the other components stay
// valid.
void Engine::LeavePhase(Component& c, int p) {
  int slot = c.phaseSlot_[p];
  if (slot < 0) return;
  phases_[p].items[slot] = nullptr;
  phases_[p].holes = true;
  c.phaseSlot_[p] = -1;
}

void Engine::LeavePhases(Component& c) {
  for (int p = 0; p < 3; ++p) LeavePhase(c, p);
}

// Awake runs once in a component's life, OnEnable at each switch-on, and Start is only queued
// here. Any hook can delete the component, hence the check of ref after each one. On an inactive
// object nothing happens until OnActiveChanged brings the component back here.
void Engine::AwakeAndEnable(Component& c) {
  Ref<Component> ref(&c);
  if (!c.gameObject().activeInHierarchy()) return;
  if (Scene* scene = c.gameObject().scene(); scene && scene->sealed_) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    c.Awake();
    if (!ref) return;
  }
  // Tested afresh, because Awake may have disabled the component, hidden its object or already
  // enabled it through a nested call.
  if (c.IsEnabledFlag() && !c.enabledState_ && c.gameObject().activeInHierarchy()) {
    // Set before OnEnable, so a component that disables itself there still gets its matching
    // OnDisable.
    c.enabledState_ = true;
    c.OnEnable();
    if (!ref) return;
    if (!c.started_) {
      // Switching off and on again before Start has run must not queue the component twice.
      if (!c.startQueued_) {
        c.startQueued_ = true;
        pendingStarts_.push_back(ref);
      }
    } else if (c.enabledState_) {
      EnterPhases(c);
    }
  }
}

// Does nothing unless OnEnable has run, which keeps the two hooks paired. The component leaves the
// phase lists before its OnDisable is called.
void Engine::Disable(Component& c) {
  if (!c.enabledState_) return;
  c.enabledState_ = false;
  LeavePhases(c);
  c.OnDisable();
}

void Engine::OnComponentAttached(Component& c) {
  AwakeAndEnable(c);
}

void Engine::OnBehaviourEnabledChanged(Component& c) {
  if (c.IsEnabledFlag())
    AwakeAndEnable(c);
  else
    Disable(c);
}

// Collects depth first, an object's own components ahead of those of its children.
void Engine::CollectSubtree(GameObject& object, std::vector<Component*>& out) {
  for (auto& c : object.components_) out.push_back(c.get());
  for (auto& child : object.children_) CollectSubtree(*child, out);
}

void Engine::OnActiveChanged(GameObject& object, bool nowActive) {
  // Hiding an object ends its timed sequences for good, even if it is shown again at once.
  if (!nowActive) coroutines_->StopInactive();
  std::vector<Component*> all;
  CollectSubtree(object, all);
  // Refs replace the raw pointers because a hook on one component can delete others in the list. A
  // hook may also show the object again, so the loop checks the active state before each Disable.
  std::vector<Ref<Component>> refs(all.begin(), all.end());
  for (auto& ref : refs) {
    if (!ref) continue;
    if (nowActive)
      AwakeAndEnable(*ref);
    else if (!ref->gameObject().activeInHierarchy())
      Disable(*ref);
  }
}

void Engine::ActivateTrees(const std::vector<GameObject*>& roots) {
  std::vector<Component*> all;
  for (GameObject* root : roots) CollectSubtree(*root, all);
  // Sorted across all roots together, so execution order decides who wakes first, not the position
  // in a tree. Each component gets both Awake and OnEnable before the next one's turn.
  std::stable_sort(all.begin(), all.end(),
                   [this](const Component* a, const Component* b) { return ComesBefore(a, b); });
  std::vector<Ref<Component>> refs(all.begin(), all.end());
  for (auto& ref : refs)
    if (ref) AwakeAndEnable(*ref);
}

void Engine::RequestDestroy(Object& target, float delay) {
  target.lifeToken()->destroyRequested = true;
  // The delay runs in game time: a request at 10 with a delay of 3 falls due at 13, and waits
  // longer if timeScale drops. Until then the target keeps running as usual.
  destroyQueue_.push_back({Ref<Object>(&target), time_.time + delay});
  if (delay > 0) return;
  // Due at this frame's end: nothing more of its frame runs.
  target.lifeToken()->destroyDue = true;
  std::vector<Component*> all;
  if (auto* object = dynamic_cast<GameObject*>(&target))
    CollectSubtree(*object, all);
  else if (auto* component = dynamic_cast<Component*>(&target))
    all.push_back(component);
  // Takes them out of the phase lists only; OnDisable and OnDestroy follow when the queue is
  // processed.
  for (Component* c : all) LeavePhases(*c);
}

void Engine::ProcessDestroyQueue() {
  // Destroying can queue more destruction (OnDestroy handlers); loop until nothing is due.
  for (int guard = 0; guard < 64 && !destroyQueue_.empty(); ++guard) {
    std::vector<DestroyRequest> due, later;
    for (auto& r : destroyQueue_) (r.atTime <= time_.time + 1e-9 ? due : later).push_back(r);
    // Swapped before anything is destroyed, so requests made by handlers land in the live queue
    // and are looked at in the next round. After 64 rounds the rest waits for the next call.
    destroyQueue_.swap(later);
    if (due.empty()) break;
    for (auto& r : due) {
      Object* target = r.target.get();
      // An earlier entry may have taken this target along, for example as a child of a destroyed
      // object, or the target was queued twice.
      if (!target) continue;
      if (auto* object = dynamic_cast<GameObject*>(target))
        DestroyNow(*object);
      else if (auto* component = dynamic_cast<Component*>(target))
        DestroyNow(*component);
    }
  }
}

// Every component in the tree gets OnDisable before the first OnDestroy runs, so the OnDestroy
// handlers find the whole tree still in memory unless a handler itself deleted part of it.
void Engine::DestroyNow(GameObject& object) {
  Ref<GameObject> self(&object);
  std::vector<Component*> all;
  CollectSubtree(object, all);
  std::vector<Ref<Component>> refs(all.begin(), all.end());
  for (auto& ref : refs)
    if (ref) Disable(*ref);
  for (auto& ref : refs) {
    if (!ref || ref->destroyed_) continue;
    // Set before the call, so a nested destruction does not run OnDestroy again. A component that
    // was never awoken gets no OnDestroy.
    ref->destroyed_ = true;
    if (ref->awoken_) ref->OnDestroy();
  }
  // A handler may have enabled a component again. The phase lists hold raw pointers, so an entry
  // left behind would dangle once the object is freed.
  for (auto& ref : refs)
    if (ref) LeavePhases(*ref);
  if (!self) return;
  std::unique_ptr<GameObject> owned = object.Detach();
  owned.reset();
}

void Engine::DestroyNow(Component& c) {
  if (dynamic_cast<Transform*>(&c)) return;  // a transform goes only with its object
  Ref<Component> ref(&c);
  Disable(c);
  if (!ref) return;
  if (!c.destroyed_) {
    c.destroyed_ = true;
    if (c.awoken_) c.OnDestroy();
  }
  if (!ref) return;
  LeavePhases(c);
  auto& list = c.gameObject().components_;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() == &c) {
      // Moved out first, so the component is deleted after its entry has left the list.
      std::unique_ptr<Component> owned = std::move(*it);
      list.erase(it);
      break;
    }
  }
}

void Destroy(GameObject* object, float delay) {
  if (!object) return;
  if (Engine* e = object->engine()) e->RequestDestroy(*object, delay);
}

void Destroy(Component* component, float delay) {
  if (!component) return;
  if (Engine* e = component->gameObject().engine()) e->RequestDestroy(*component, delay);
}

void DestroyImmediate(GameObject* object) {
  if (!object) return;
  if (Engine* e = object->engine()) {
    e->DestroyNow(*object);
  } else {
    // Without an engine no hooks are called from here; the detached object is freed at the end of
    // this block.
    auto owned = object->Detach();
  }
}

void DestroyImmediate(Component* component) {
  if (!component) return;
  if (Engine* e = component->gameObject().engine()) e->DestroyNow(*component);
}

void DontDestroyOnLoad(GameObject& object) {
  Engine* e = object.engine();
  if (!e) return;
  // The whole tree moves, starting at the topmost parent, even when a child is passed in.
  GameObject& root = object.transform().root().gameObject();
  Scene& persistent = e->persistentScene();
  if (root.scene() == &persistent) return;
  if (root.scene() && root.scene()->isUnloading()) {
    Log::EngineWarn("DontDestroyOnLoad: \"" + root.name + "\" goes with scene \"" +
                    root.scene()->name() + "\", which is being unloaded");
    return;
  }
  auto owned = root.Detach();
  if (owned) root.AttachTo(nullptr, &persistent, std::move(owned));
}

namespace Application {
void Quit() {
  if (Engine* e = Engine::Current()) e->Quit();
}
}  // namespace Application

// Time facade.
namespace {
// With no current engine, reads and writes share one static state, so callers need no null check.
TimeState& T() {
  static TimeState none;
  Engine* e = Engine::Current();
  return e ? e->time() : none;
}
}  // namespace

float Time::time() {
  return static_cast<float>(T().inFixedStep ? T().fixedTime : T().time);
}
float Time::deltaTime() {
  return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime;
}
float Time::unscaledDeltaTime() {
  return T().unscaledDeltaTime;
}
float Time::unscaledTime() {
  return static_cast<float>(T().unscaledTime);
}
// The same sum of capped frame times as unscaledTime, so it does not move within a frame.
float Time::realtimeSinceStartup() {
  return static_cast<float>(T().unscaledTime);
}
float Time::fixedDeltaTime() {
  return T().fixedDeltaTime;
}
float Time::fixedTime() {
  return static_cast<float>(T().fixedTime);
}
float Time::timeScale() {
  return T().timeScale;
}
// Negative values become 0. At 0, game time and fixed steps stand still while unscaled time runs
// on.
void Time::SetTimeScale(float scale) {
  T().timeScale = scale < 0 ? 0 : scale;
}
long Time::frameCount() {
  return T().frameCount;
}

namespace {
ScreenState& S() {
  static ScreenState none;
  Engine* e = Engine::Current();
  return e ? e->screen() : none;
}
}  // namespace

int Screen::width() {
  return S().width;
}
int Screen::height() {
  return S().height;
}
bool Screen::fullScreen() {
  return S().fullscreen;
}

}  // namespace lancers
