/*
 * Supplies the component types and the engine that the core tests share. Recorder hooks append to
 * the one list behind Calls(), which a test reads to see what ran and in which order; building a
 * TestEngine registers the types and empties that list. Everything carries its described fields
 * through loading and copying, and Waiter counts the waits it has finished.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/core/Coroutine.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "tests/support/SceneTestEngine.h"

namespace lancers::test {

// Every hook call of the recorder components, as "name.Hook".
inline std::vector<std::string>& Calls() {
  // As a local static of an inline function this is one list for all source files that include the
  // header, and it outlives any engine.
  static std::vector<std::string> calls;
  return calls;
}

class Recorder : public Behaviour {
 public:
  std::string label;
  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Field("label", &Recorder::label);
  }
  // The label is read as the hook runs, so a label set after AddComponent comes too late for hooks
  // that have already run.
  void Awake() override { Calls().push_back(label + ".Awake"); }
  void OnEnable() override { Calls().push_back(label + ".OnEnable"); }
  void Start() override { Calls().push_back(label + ".Start"); }
  void Update() override { Calls().push_back(label + ".Update"); }
  void OnDisable() override { Calls().push_back(label + ".OnDisable"); }
  void OnDestroy() override { Calls().push_back(label + ".OnDestroy"); }
};

// Same hooks, but registered with an early execution order.
class EarlyRecorder : public Recorder {};

// The values have a gap: Angry is at position 1 in the table but has the value 3, so mixing up
// position and value would show.
enum class Mood { Calm = 0, Angry = 3 };
// The unnamed pointer only selects the overload for Mood; its value is not read.
inline const EnumTable<Mood>& DescribeEnum(Mood*) {
  static const EnumTable<Mood> table{{"Calm", Mood::Calm}, {"Angry", Mood::Angry}};
  return table;
}

struct Pairing {
  Ref<GameObject> who;
  int index = -1;
  std::string label;
  static void DescribeFields(RecordBuilder<Pairing>& b) {
    b.Field("who", &Pairing::who).Field("index", &Pairing::index).Field("label", &Pairing::label);
  }
};

// A component with a field of every kind the scene format carries.
class Everything : public Behaviour {
 public:
  int count = 0;
  float speed = 0;
  bool flag = false;
  std::string text;
  Mood mood = Mood::Calm;
  Color tint;
  Vector2 size{0, 0};
  Vector3 offset{0, 0, 0};
  Ref<GameObject> other;
  Ref<Recorder> recorder;
  Ref<Everything> self;
  std::vector<int> numbers;
  std::vector<Ref<GameObject>> objects;
  std::vector<Pairing> pairings;
  int runtimeOnly = 0;  // not serialized: starts fresh in copies

  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Field("count", &Everything::count)
        .Field("speed", &Everything::speed,
               [](const float& v) {
                 // A field check returns the problem text, empty when the value is accepted: -0.5
                 // gives the message, 0 passes.
                 return v < 0 ? std::string("speed must not be negative") : std::string();
               })
        .Field("flag", &Everything::flag)
        .Field("text", &Everything::text)
        .Field("mood", &Everything::mood)
        .Field("tint", &Everything::tint)
        .Field("size", &Everything::size)
        .Field("offset", &Everything::offset)
        .Field("other", &Everything::other)
        .Field("recorder", &Everything::recorder)
        .Field("self", &Everything::self)
        .Field("numbers", &Everything::numbers)
        .Field("objects", &Everything::objects)
        .Field("pairings", &Everything::pairings)
        .Op("Bump", &Everything::Bump)
        .Op("Add", &Everything::Add);
  }
  void Bump() { ++count; }
  void Add(int n) { count += n; }
};

class Waiter : public Behaviour {
 public:
  bool realTime = false;
  float seconds = 1;
  int fired = 0;
  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Field("realTime", &Waiter::realTime).Field("seconds", &Waiter::seconds);
  }
  // Both settings are read once, as Run begins, so set them before Start; later changes do not
  // alter a wait under way.
  void Start() override { StartCoroutine(Run()); }
  Coroutine Run() {
    if (realTime)
      co_await WaitSecondsRealtime{seconds};
    else
      co_await WaitSeconds{seconds};
    ++fired;
  }
};

inline void RegisterCoreTestTypes(TypeRegistry& r) {
  r.Register<Recorder>("Recorder");
  // Puts it ahead of the types registered here without an order.
  r.Register<EarlyRecorder>("EarlyRecorder").Order(-100);
  r.Register<Everything>("Everything");
  r.Register<Waiter>("Waiter");
}

// A headless engine with the test types, its assets in tests/fixtures/assets.
struct TestEngine : SceneTestEngine {
  // The base is built first, so engine already exists here. A second TestEngine wipes the calls
  // noted under the first, so read Calls() before building another.
  TestEngine() {
    RegisterCoreTestTypes(engine.registry());
    Calls().clear();
  }
};

}  // namespace lancers::test
