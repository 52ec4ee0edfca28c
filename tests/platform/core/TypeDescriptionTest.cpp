#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/ObjectCloner.h"
#include "platform/core/SceneWriter.h"
#include "tests/platform/core/CoreTestTypes.h"

namespace lancers::test {
namespace {

// Overrides that call their base, as an override often does.
class CallsBase : public Behaviour {
 public:
  int updates = 0, fixedUpdates = 0, lateUpdates = 0;
  void Update() override {
    ++updates;
    Behaviour::Update();
  }
  void FixedUpdate() override {
    ++fixedUpdates;
    Behaviour::FixedUpdate();
  }
  void LateUpdate() override {
    ++lateUpdates;
    Behaviour::LateUpdate();
  }
};

// An override the registry cannot name from outside.
class PrivateHook : public Behaviour {
 public:
  int updates = 0;

 private:
  void Update() override { ++updates; }
};

// Inherits its hook from a base that overrides it.
class InheritsHook : public CallsBase {};

TEST(CoreTypeDescription, AnOverrideThatCallsItsBaseKeepsUpdatingForEveryInstance) {
  TestEngine t;
  t.engine.registry().Register<CallsBase>("CallsBase");
  t.engine.registry().Register<PrivateHook>("PrivateHook");
  t.engine.registry().Register<InheritsHook>("InheritsHook");
  auto* first = t.engine.activeScene().CreateGameObject("A")->AddComponent<CallsBase>();
  auto* hidden = t.engine.activeScene().CreateGameObject("P")->AddComponent<PrivateHook>();
  auto* inherits = t.engine.activeScene().CreateGameObject("I")->AddComponent<InheritsHook>();
  for (int i = 0; i < 3; ++i) t.engine.Frame(0.02f);
  auto* later = t.engine.activeScene().CreateGameObject("B")->AddComponent<CallsBase>();
  for (int i = 0; i < 3; ++i) t.engine.Frame(0.02f);
  for (CallsBase* c : {first, static_cast<CallsBase*>(inherits)}) {
    EXPECT_EQ(c->updates, 6);
    EXPECT_EQ(c->fixedUpdates, 6);
    EXPECT_EQ(c->lateUpdates, 6);
  }
  EXPECT_EQ(later->updates, 3);
  EXPECT_EQ(later->lateUpdates, 3);
  EXPECT_EQ(hidden->updates, 6);
  // Types without a hook are left off that phase when they are registered.
  EXPECT_TRUE(t.engine.registry().Get<Waiter>().skipUpdate);
  EXPECT_FALSE(t.engine.registry().Get<Recorder>().skipUpdate);
  EXPECT_TRUE(t.engine.registry().Get<Recorder>().skipLateUpdate);
  EXPECT_FALSE(t.engine.registry().Get<PrivateHook>().skipUpdate);
}

// A derived type declares its base; the base's fields come with it, its own follow.
class Labelled : public Recorder {
 public:
  using Base = Recorder;
  int rank = 0;
  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Field("rank", &Labelled::rank);
  }
};
class Decorated : public Labelled {
 public:
  using Base = Labelled;
  std::string badge;
  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Field("badge", &Decorated::badge);
  }
};
// Declares its base and has no fields of its own: the base's are not listed twice.
class Plain : public Labelled {
 public:
  using Base = Labelled;
};
// Chains its base by hand as well: still one of each field.
class HandChained : public Labelled {
 public:
  using Base = Labelled;
  float weight = 0;
  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    Labelled::Describe(t);
    t.Field("weight", &HandChained::weight);
  }
};

std::vector<std::string> FieldNames(const TypeInfo& type) {
  std::vector<std::string> out;
  for (auto& f : type.fields) out.push_back(f.name);
  return out;
}

TEST(CoreTypeDescription, DerivedTypesCarryTheirDeclaredBasesFields) {
  TestEngine t;
  auto& r = t.engine.registry();
  r.Register<Labelled>("Labelled");
  r.Register<Decorated>("Decorated");
  r.Register<Plain>("Plain");
  r.Register<HandChained>("HandChained");
  using Names = std::vector<std::string>;
  EXPECT_EQ(FieldNames(r.Get<Labelled>()), (Names{"label", "rank"}));
  EXPECT_EQ(FieldNames(r.Get<Decorated>()), (Names{"label", "rank", "badge"}));
  EXPECT_EQ(FieldNames(r.Get<Plain>()), (Names{"label", "rank"}));
  EXPECT_EQ(FieldNames(r.Get<HandChained>()), (Names{"label", "rank", "weight"}));

  ASSERT_EQ(t.LoadJson(R"({"objects": [{"name": "D", "components": [
      {"type": "Decorated", "label": "d", "rank": 3, "badge": "gold"}]}]})"),
            "");
  auto* d = t.Find("D")->GetComponent<Decorated>();
  EXPECT_EQ(d->label, "d");
  EXPECT_EQ(d->rank, 3);
  EXPECT_EQ(d->badge, "gold");
  auto* copy = Instantiate(*d);
  EXPECT_EQ(copy->label, "d");
  EXPECT_EQ(copy->rank, 3);
  EXPECT_EQ(copy->badge, "gold");
  Json written = SceneWriter::WriteObject(*t.Find("D"), t.engine.activeScene());
  EXPECT_EQ(written["components"][0]["rank"], 3);
  EXPECT_EQ(written["components"][0]["label"], "d");
}

}  // namespace
}  // namespace lancers::test
