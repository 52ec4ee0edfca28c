#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/RegisterTypes.h"
#include "platform/RegisterPlatformTypes.h"
#include "platform/core/Json.h"
#include "platform/core/ObjectCloner.h"
#include "platform/core/ObjectPath.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneWriter.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "tests/support/SceneTestEngine.h"

// Checks a folder's fixture template: a tree of objects carrying every component type the folder
// registers, each field given a value other than its construction default. The values must
// arrive as written, survive Instantiate and survive a scene dump read back in.
namespace lancers::test {

struct GameEngine : SceneTestEngine {
  GameEngine() { RegisterAllTypes(engine.registry()); }
  GameObject* FindAnywhere(const std::string& path) {
    if (GameObject* o = engine.activeScene().FindByPath(path)) return o;
    return engine.persistentScene().FindByPath(path);
  }
};

// Paths from each object's own root, whatever scene (or template) holds it.
class RootPathNamer : public SaveContext {
 public:
  std::string PathOf(const GameObject& object) const override { return PathFromRoot(object); }
};

inline std::set<std::string> FolderTypeNames(void (*registerFolder)(TypeRegistry&)) {
  TypeRegistry base;
  RegisterPlatformTypes(base);
  std::set<std::string> before;
  for (const TypeInfo* t : base.All()) before.insert(t->name);
  registerFolder(base);
  std::set<std::string> added;
  for (const TypeInfo* t : base.All())
    if (!before.count(t->name)) added.insert(t->name);
  return added;
}

// The fixture may write a component reference as a plain path and a record with some members
// only; everything else must match as written.
inline bool ValueArrived(const Json& given, const Json& written) {
  if (given == written) return true;
  if (given.is_string() && written.is_object() && written.contains("object"))
    return written["object"] == given;
  if (given.is_array() && written.is_array()) {
    if (given.size() != written.size()) return false;
    for (size_t i = 0; i < given.size(); ++i)
      if (!ValueArrived(given[i], written[i])) return false;
    return true;
  }
  if (given.is_object() && written.is_object()) {
    for (auto it = given.begin(); it != given.end(); ++it)
      if (!written.contains(it.key()) || !ValueArrived(it.value(), written[it.key()])) return false;
    return true;
  }
  return false;
}

// The component fields of a tree, by child order, with paths from its root: trees compare
// whatever names, active flags and scenes the creation steps gave them.
inline Json WriteComponents(const GameObject& object) {
  RootPathNamer namer;
  Json components = Json::array();
  for (auto& c : object.components()) {
    Json cj = Json::object();
    cj["type"] = c->type().name;
    for (const FieldInfo& f : c->type().fields) cj[f.name] = f.write(*c, namer);
    components.push_back(std::move(cj));
  }
  Json children = Json::array();
  for (auto& child : object.children()) children.push_back(WriteComponents(*child));
  return {{"components", components}, {"children", children}};
}

// Whether `later` carries every component of `earlier` (by type and order among its type) with
// the same values; creation steps may add components of their own (a sound manager's sources).
inline ::testing::AssertionResult KeepsComponents(const Json& earlier, const Json& later,
                                                  const std::string& where = "root") {
  const Json& laterComponents = later.at("components");
  std::map<std::string, int> nth;
  for (const Json& c : earlier.at("components")) {
    std::string type = c.at("type");
    int index = nth[type]++;
    const Json* match = nullptr;
    for (const Json& l : laterComponents)
      if (l.at("type") == type && index-- == 0) match = &l;
    if (!match) return ::testing::AssertionFailure() << where << ": " << type << " is missing";
    if (*match != c)
      return ::testing::AssertionFailure()
             << where << ": " << type << " was " << c.dump() << ", now " << match->dump();
  }
  const Json& ec = earlier.at("children");
  const Json& lc = later.at("children");
  if (ec.size() != lc.size()) return ::testing::AssertionFailure() << where << ": children differ";
  for (size_t i = 0; i < ec.size(); ++i) {
    auto r = KeepsComponents(ec[i], lc[i], where + "/" + std::to_string(i));
    if (!r) return r;
  }
  return ::testing::AssertionSuccess();
}

struct FixtureWalk {
  const std::set<std::string>& folderTypes;
  std::set<std::string> seen;
  std::set<std::string> covered;  // "Type.field" given somewhere in the fixture
  RootPathNamer namer;

  void Walk(const Json& given, const GameObject& object, const std::string& where) {
    std::map<std::string, int> nth;
    for (const Json& cj : given.value("components", Json::array())) {
      std::string type = cj.at("type");
      int index = nth[type]++;
      const Component* live = nullptr;
      for (auto& c : object.components())
        if (c->type().name == type && index-- == 0) live = c.get();
      ASSERT_NE(live, nullptr) << where << ": no " << type;
      if (!folderTypes.count(type)) continue;
      seen.insert(type);
      std::unique_ptr<Component> fresh = live->type().create();
      for (const FieldInfo& f : live->type().fields) {
        std::string at = where + " " + type + "." + f.name;
        if (!cj.contains(f.name)) continue;
        covered.insert(type + "." + f.name);
        Json written = f.write(*live, namer);
        EXPECT_TRUE(ValueArrived(cj[f.name], written))
            << at << ": given " << cj[f.name].dump() << ", read " << written.dump();
        EXPECT_NE(written, f.write(*fresh, namer)) << at << " is given its default";
      }
    }
    const Json children = given.value("children", Json::array());
    ASSERT_EQ(children.size(), object.children().size()) << where;
    for (size_t i = 0; i < children.size(); ++i)
      Walk(children[i], *object.children()[i], where + "/" + object.children()[i]->name);
  }
};

inline Json ReadFixture(const std::string& resourcePath) {
  std::ifstream in(std::string(LANCERS_TEST_FIXTURES) + "/assets/Resources/" + resourcePath +
                   ".json");
  std::stringstream text;
  text << in.rdbuf();
  return Json::parse(text.str());
}

inline void CheckFolderFixture(const std::string& resourcePath,
                               void (*registerFolder)(TypeRegistry&)) {
  std::set<std::string> folderTypes = FolderTypeNames(registerFolder);
  Json fixture = ReadFixture(resourcePath);
  const Json& givenRoot = fixture.at("objects").at(0);
  std::string rootName = givenRoot.at("name");

  Json afterClone;
  std::string dump;
  {
    GameEngine t;
    ASSERT_EQ(t.LoadJson(R"({"name": "Types", "objects": []})"), "");
    std::shared_ptr<Template> tpl = Resources::LoadTemplate(resourcePath);
    ASSERT_TRUE(tpl) << resourcePath;

    // Values as read into the (never awake) template.
    FixtureWalk walk{folderTypes, {}, {}, {}};
    walk.Walk(givenRoot, tpl->root(), rootName);
    for (const std::string& type : folderTypes) {
      EXPECT_TRUE(walk.seen.count(type)) << type << " is not in " << resourcePath;
      for (const FieldInfo& f : t.engine.registry().Find(type)->fields)
        EXPECT_TRUE(walk.covered.count(type + "." + f.name))
            << type << "." << f.name << " is given no value in " << resourcePath;
    }

    // A copy carries the same values, references remapped into the copy.
    Json original = WriteComponents(tpl->root());
    GameObject* copy = Instantiate(*tpl);
    ASSERT_NE(copy, nullptr);
    copy->name = rootName;
    afterClone = WriteComponents(*copy);
    EXPECT_TRUE(KeepsComponents(original, afterClone)) << "Instantiate changed values";
    dump = SceneWriter::Dump(
        SceneWriter::WriteScene(t.engine.activeScene(), &t.engine.persistentScene()));
  }
  // The dump read back (kept objects included) gives the same values again.
  Json doc = Json::parse(dump);
  Json objects = doc.at("objects");
  for (const Json& kept : doc.value("persistent", Json::array())) objects.push_back(kept);
  Json scene = {{"name", "Types"}, {"objects", objects}};
  GameEngine t2;
  ASSERT_EQ(t2.LoadJson(scene.dump()), "");
  GameObject* reread = t2.FindAnywhere(rootName);
  ASSERT_NE(reread, nullptr);
  EXPECT_TRUE(KeepsComponents(afterClone, WriteComponents(*reread)))
      << "the dump read back differs";
}

}  // namespace lancers::test
