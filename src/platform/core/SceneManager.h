#pragma once
#include <atomic>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/SceneLoader.h"

namespace lancers {

class Engine;
class Scene;

// The progress of a background scene load: 0 … 0.9 while loading, 1 once the scene is active.
class AsyncOperation {
 public:
  float progress() const { return done_ ? 1.0f : std::min(progress_.load(), 0.9f); }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;

 private:
  friend class SceneManager;
  std::atomic<float> progress_{0};
  bool done_ = false;
};

// The build list of scenes and the switch from one scene to the next at the end of a frame.
// Scenes are named by their entry in assets/scenes/build.json (index 0 the loading scene) or
// given as the path of a scene file.
class SceneManager {
 public:
  explicit SceneManager(Engine& engine);
  ~SceneManager();

  Scene& activeScene() { return *active_; }
  Scene& persistentScene() { return *persistent_; }
  // Where Instantiate puts a copy without a parent: the scene being unloaded while its objects
  // are destroyed (the copy goes with it), else the active scene.
  Scene& sceneForNewObjects() { return unloading_ ? *unloading_ : *active_; }
  const std::vector<std::string>& buildList() const { return buildList_; }

  // Loads now, replacing the active scene (start-up, tools and tests). Returns the error, if
  // any, with file and JSON path; the current scene stays on failure.
  std::optional<std::string> LoadSceneNow(const std::string& nameOrPath);
  // The same from a document already in memory (tools and tests).
  std::optional<std::string> LoadSceneFromJson(const Json& doc, const std::string& displayName);
  // Asks for a switch at the end of this frame.
  void RequestLoad(const std::string& nameOrPath);
  void RequestLoad(int buildIndex);
  std::shared_ptr<AsyncOperation> RequestLoadAsync(const std::string& nameOrPath);
  // Asks to load the active scene again at the end of this frame, from the file it came from
  // (a scene opened by path is not looked up by name again).
  void RequestReload();
  void EndOfFrame();
  // Destroys every object, the active scene's first, while lookups still work (engine shutdown).
  void Shutdown();
  // The same, then empty scenes that take objects again, as a new engine has (Engine::StartOver).
  void Clear();

  // Game-facing facade over the current engine.
  static void LoadScene(const std::string& name);
  static void LoadScene(int buildIndex);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  static void ReloadActiveScene();
  static Scene& GetActiveScene();

 private:
  struct Resolved {
    std::string file;
    std::string display;
    std::string name;
    int buildIndex = -1;
  };
  std::optional<Resolved> Resolve(const std::string& nameOrPath, std::string& error) const;
  SceneLoader::Result Build(const Resolved& r, std::atomic<float>* progress);
  void Activate(const Resolved& r, SceneLoader::Result built);
  void LoadBuildList();
  // Destroys the objects of a scene that is no longer the active or persistent one.
  void Unload(std::unique_ptr<Scene> scene);
  std::optional<std::string> RefuseWhileUnloading() const;

  Engine& engine_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  Scene* unloading_ = nullptr;
  std::vector<std::string> buildList_;
  std::optional<std::string> pendingLoad_;
  bool pendingReload_ = false;
  struct AsyncLoad {
    Resolved target;
    std::shared_ptr<AsyncOperation> operation;
    std::future<SceneLoader::Result> result;
  };
  std::optional<AsyncLoad> async_;
  // The last text read from each scene file and the document parsed from it: every new match
  // reloads the same file, and an unchanged text need not be parsed again.
  struct ParsedFile {
    std::string text;
    std::shared_ptr<const Json> doc;
  };
  std::shared_ptr<const Json> ParseScene(const Resolved& r);
  std::mutex parsedMutex_;  // builds run on the loading thread too
  std::map<std::string, ParsedFile> parsed_;
};

}  // namespace lancers
