/*
 * Keeps one active and one persistent scene alive at all times and replaces the active one from a
 * JSON document. A load goes through three steps: Resolve turns a name into a file, Build parses
 * it and makes detached object trees, and Activate swaps the scenes and wakes the trees. Immediate
 * loads run these at once, while requests are only recorded and carried out by EndOfFrame. Only
 * Build may run on the worker thread, so the parse cache is the state guarded by a mutex.
 */
#include "platform/core/SceneManager.h"

#include <filesystem>
#include <utility>

#include "platform/core/AssetCache.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/system/Log.h"

namespace lancers {

// A page has no threads: there an async load is built at the end of the frame that finds it
// requested, which is the first frame it could be collected anyway.
#ifdef __EMSCRIPTEN__
constexpr std::launch kLoadLaunch = std::launch::deferred;
#else
constexpr std::launch kLoadLaunch = std::launch::async;
#endif

// Both scenes exist before anything else runs, so the references handed out by the accessors are
// valid from the start. The engine's assets must already be constructed, because LoadBuildList
// asks them for the asset directory.
SceneManager::SceneManager(Engine& engine) : engine_(engine) {
  active_ = std::make_unique<Scene>(&engine, "Untitled");
  persistent_ = std::make_unique<Scene>(&engine, "DontDestroyOnLoad");
  persistent_->persistent_ = true;
  LoadBuildList();
}

SceneManager::~SceneManager() {
  // The worker uses this object, its parse cache and the engine, so it has to finish before any of
  // them goes away.
  if (async_ && async_->result.valid()) async_->result.wait();
  async_.reset();
  active_.reset();
  persistent_.reset();
}

// While the objects are being destroyed, unloading_ sends parentless copies into the dying scene
// and makes immediate loads refuse. The previous value is put back rather than null, so a nested
// unload leaves the outer one still marked. The scene itself is freed on return.
void SceneManager::Unload(std::unique_ptr<Scene> scene) {
  Scene* outer = std::exchange(unloading_, scene.get());
  scene->DestroyObjects();
  unloading_ = outer;
}

void SceneManager::Shutdown() {
  if (async_ && async_->result.valid()) async_->result.wait();
  async_.reset();
  pendingLoad_.reset();
  // Twice: handlers of the first pass may have put objects in the fresh scenes; what lands in the
  // scenes of the second pass never wakes.
  for (int pass = 0; pass < 2; ++pass) {
    auto placeholder = [&](const std::string& name) {
      auto scene = std::make_unique<Scene>(&engine_, name);
      scene->sealed_ = pass == 1;
      return scene;
    };
    // The replacement is installed before the old scene is torn down, so handlers that look up the
    // active scene never meet a null pointer.
    Unload(std::exchange(active_, placeholder("Untitled")));
    auto kept = std::exchange(persistent_, placeholder("DontDestroyOnLoad"));
    persistent_->persistent_ = true;
    Unload(std::move(kept));
  }
}

void SceneManager::Clear() {
  Shutdown();
  // What the second pass of Shutdown left in its sealed scenes never woke; it goes unseen.
  Unload(std::exchange(active_, std::make_unique<Scene>(&engine_, "Untitled")));
  auto kept = std::exchange(persistent_, std::make_unique<Scene>(&engine_, "DontDestroyOnLoad"));
  persistent_->persistent_ = true;
  Unload(std::move(kept));
  pendingReload_ = false;
}

// Returns nullopt when a load may start. Otherwise an immediate load called from a destroy handler
// gets this text as its error, and the swap in progress is not disturbed.
std::optional<std::string> SceneManager::RefuseWhileUnloading() const {
  if (!unloading_) return std::nullopt;
  return "a scene load cannot start while scene \"" + unloading_->name() +
         "\" is being unloaded; ask with SceneManager::LoadScene instead";
}

void SceneManager::LoadBuildList() {
  std::string file = engine_.assets().assetDir() + "/scenes/build.json";
  if (!std::filesystem::exists(file)) return;
  try {
    Json doc = SceneLoader::ReadJsonFile(file, "scenes/build.json");
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array())
      throw LoadError("scenes/build.json", "/scenes", "expected an array of scene names");
    for (size_t i = 0; i < doc["scenes"].size(); ++i) {
      const Json& s = doc["scenes"][i];
      if (!s.is_string())
        throw LoadError("scenes/build.json", "/scenes/" + std::to_string(i),
                        "expected a scene name");
      // Entries read before a bad one stay in the list: ["A", 3, "B"] logs an error for /scenes/1
      // and leaves only "A".
      buildList_.push_back(s.get<std::string>());
    }
  } catch (const LoadError& e) {
    Log::EngineError(e.what());
  }
}

// Tries the build list first, then a scene under the asset directory, then a path ending in .json.
// Only the first gives a build index; the others keep -1. A build list entry is not checked for
// existence here, so a missing file shows up when it is read. On failure `error` lists the known
// names.
std::optional<SceneManager::Resolved> SceneManager::Resolve(const std::string& nameOrPath,
                                                            std::string& error) const {
  Resolved r;
  for (size_t i = 0; i < buildList_.size(); ++i) {
    if (buildList_[i] == nameOrPath) {
      r.name = nameOrPath;
      r.buildIndex = static_cast<int>(i);
      r.display = "scenes/" + nameOrPath + ".json";
      r.file = engine_.assets().assetDir() + "/" + r.display;
      return r;
    }
  }
  // Not in the build list: a scene file by path (for tools, tests and the sandbox).
  std::filesystem::path p(nameOrPath);
  std::string asAsset = engine_.assets().assetDir() + "/scenes/" + nameOrPath + ".json";
  if (std::filesystem::exists(asAsset) && p.extension() != ".json") {
    r.name = nameOrPath;
    r.display = "scenes/" + nameOrPath + ".json";
    r.file = asAsset;
    return r;
  }
  if (p.extension() == ".json" && std::filesystem::exists(p)) {
    // The scene is named after the file without directory or extension: "tools/arena.json" becomes
    // "arena".
    r.name = p.stem().string();
    r.display = nameOrPath;
    r.file = nameOrPath;
    return r;
  }
  std::string names;
  for (auto& n : buildList_) names += (names.empty() ? "" : ", ") + n;
  error = "no scene \"" + nameOrPath +
          "\" (scenes in the build list: " + (names.empty() ? "none" : names) +
          "; or give the path of a .json scene file)";
  return std::nullopt;
}

// The file is read every time and the cached document is used only if the text is identical, so an
// edited file is picked up by the next load. The lock is not held during parsing; two threads may
// parse the same text, and the later result replaces the earlier.
std::shared_ptr<const Json> SceneManager::ParseScene(const Resolved& r) {
  std::string text = SceneLoader::ReadFileForJson(r.file, r.display);
  {
    std::lock_guard lock(parsedMutex_);
    auto it = parsed_.find(r.file);
    if (it != parsed_.end() && it->second.text == text) return it->second.doc;
  }
  auto doc = std::make_shared<const Json>(SceneLoader::ParseJsonText(text, r.display));
  std::lock_guard lock(parsedMutex_);
  parsed_[r.file] = ParsedFile{std::move(text), doc};
  return doc;
}

SceneLoader::Result SceneManager::Build(const Resolved& r, std::atomic<float>* progress) {
  // This shared pointer keeps the document alive during the build even if another thread replaces
  // the cache entry.
  const std::shared_ptr<const Json> doc = ParseScene(r);
  SceneLoader loader(engine_.registry(), &engine_.assets());
  return loader.BuildScene(*doc, r.display, progress);
}

void SceneManager::Activate(const Resolved& r, SceneLoader::Result built) {
  // The new scene is the active one, still empty, while the old one's objects get OnDisable and
  // OnDestroy: lookups from those see the kept objects and nothing half gone or half built.
  std::string name = built.name.empty() ? r.name : built.name;
  auto next = std::make_unique<Scene>(&engine_, name, r.file, r.buildIndex);
  next->executionOrder_ = std::move(built.executionOrder);
  Scene* scene = next.get();
  Unload(std::exchange(active_, std::move(next)));
  engine_.ExecutionOrderChanged();
  std::vector<GameObject*> roots;
  for (auto& root : built.roots) {
    // The raw pointer is taken first because AttachTo receives ownership. Activation waits until
    // every root is attached.
    GameObject* raw = root.get();
    raw->AttachTo(nullptr, scene, std::move(root));
    roots.push_back(raw);
  }
  engine_.ActivateTrees(roots);
}

std::optional<std::string> SceneManager::LoadSceneNow(const std::string& nameOrPath) {
  std::string error;
  if (auto refused = RefuseWhileUnloading()) return refused;
  auto r = Resolve(nameOrPath, error);
  if (!r) return error;
  try {
    // Build finishes before Activate is entered, so a LoadError from it leaves the current scene
    // untouched.
    Activate(*r, Build(*r, nullptr));
  } catch (const LoadError& e) {
    return std::string(e.what());
  }
  return std::nullopt;
}

std::optional<std::string> SceneManager::LoadSceneFromJson(const Json& doc,
                                                           const std::string& displayName) {
  if (auto refused = RefuseWhileUnloading()) return refused;
  // The file stays empty, which is how EndOfFrame recognises a scene it cannot reload.
  Resolved r;
  r.display = displayName;
  r.name = displayName;
  try {
    SceneLoader loader(engine_.registry(), &engine_.assets());
    Activate(r, loader.BuildScene(doc, displayName, nullptr));
  } catch (const LoadError& e) {
    return std::string(e.what());
  }
  return std::nullopt;
}

// Only one request is kept; a later one in the same frame replaces it.
void SceneManager::RequestLoad(const std::string& nameOrPath) {
  pendingLoad_ = nameOrPath;
}

void SceneManager::RequestLoad(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
    Log::EngineError("LoadScene: no scene with build index " + std::to_string(buildIndex));
    return;
  }
  pendingLoad_ = buildList_[buildIndex];
}

std::shared_ptr<AsyncOperation> SceneManager::RequestLoadAsync(const std::string& nameOrPath) {
  auto op = std::make_shared<AsyncOperation>();
  std::string error;
  auto r = Resolve(nameOrPath, error);
  if (!r) {
    Log::EngineError("LoadSceneAsync: " + error);
    return op;
  }
  if (async_) {
    Log::EngineWarn("LoadSceneAsync: a load is already in progress; \"" + nameOrPath +
                    "\" waits for nothing");
    return op;
  }
  AsyncLoad load{*r, op, {}};
  // The worker writes progress through this pointer; the shared pointer stored in the load keeps
  // the operation alive even if the caller drops theirs.
  AsyncOperation* raw = op.get();
  Resolved target = *r;
  load.result =
      std::async(kLoadLaunch, [this, target, raw] { return Build(target, &raw->progress_); });
  async_ = std::move(load);
  return op;
}

void SceneManager::RequestReload() {
  pendingReload_ = true;
}

// Order matters: a finished async load is activated first, then a reload, then a named load, which
// therefore ends up as the active scene.
void SceneManager::EndOfFrame() {
  if (async_) {
    // Headless runs wait for the worker so that a replay activates on the same frame.
    const std::future_status status = async_->result.wait_for(std::chrono::seconds(0));
    bool ready = engine_.options().headless || status != std::future_status::timeout;
    if (ready && async_->operation->allowSceneActivation) {
      // Moved out and cleared before activation, so that handlers waking in the new scene can
      // start another async load.
      AsyncLoad load = std::move(*async_);
      async_.reset();
      try {
        Activate(load.target, load.result.get());
      } catch (const LoadError& e) {
        Log::EngineError(std::string("LoadSceneAsync: ") + e.what());
      }
      load.operation->done_ = true;
    }
  }
  if (pendingReload_ && !pendingLoad_) {
    pendingReload_ = false;
    Resolved r;
    r.file = active_->path();
    r.name = active_->name();
    r.buildIndex = active_->buildIndex();
    // Restores the display name of the first load: with asset directory "assets",
    // "assets/scenes/x.json" gives "scenes/x.json".
    const std::string assetDir = engine_.assets().assetDir() + "/";
    if (r.buildIndex >= 0 && r.buildIndex < static_cast<int>(buildList_.size()))
      r.display = "scenes/" + buildList_[r.buildIndex] + ".json";
    else if (r.file.rfind(assetDir, 0) == 0)
      r.display = r.file.substr(assetDir.size());
    else
      r.display = r.file;
    if (r.file.empty()) {
      Log::EngineError("ReloadActiveScene: the active scene \"" + r.name +
                       "\" was not loaded from a file");
    } else {
      try {
        Activate(r, Build(r, nullptr));
      } catch (const LoadError& e) {
        Log::EngineError(std::string("ReloadActiveScene: ") + e.what());
      }
    }
  }
  // Drops a reload that lost to a named load, which would otherwise fire a frame later.
  pendingReload_ = false;
  if (pendingLoad_) {
    // Copied and cleared before loading, so a request made by a handler during this load survives
    // until the next frame's end.
    std::string name = *pendingLoad_;
    pendingLoad_.reset();
    if (auto error = LoadSceneNow(name)) Log::EngineError("LoadScene: " + *error);
  }
}

void SceneManager::LoadScene(const std::string& name) {
  if (Engine* e = Engine::Current()) e->scenes().RequestLoad(name);
}
void SceneManager::LoadScene(int buildIndex) {
  if (Engine* e = Engine::Current()) e->scenes().RequestLoad(buildIndex);
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  Engine* e = Engine::Current();
  // Without an engine the caller still gets an operation to poll, which stays at progress 0.
  return e ? e->scenes().RequestLoadAsync(name) : std::make_shared<AsyncOperation>();
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  Engine* e = Engine::Current();
  if (!e) return std::make_shared<AsyncOperation>();
  auto& list = e->scenes().buildList();
  if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) {
    Log::EngineError("LoadSceneAsync: no scene with build index " + std::to_string(buildIndex));
    return std::make_shared<AsyncOperation>();
  }
  return e->scenes().RequestLoadAsync(list[buildIndex]);
}
void SceneManager::ReloadActiveScene() {
  if (Engine* e = Engine::Current()) e->scenes().RequestReload();
}
Scene& SceneManager::GetActiveScene() {
  // Needs a current engine, since a reference has no empty value to return.
  return Engine::Current()->activeScene();
}

}  // namespace lancers
