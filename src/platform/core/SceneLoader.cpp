/*
 * Builds detached object trees from scene and template JSON in two passes. BuildObject creates the
 * objects with their transforms, layers and default components and queues each component entry;
 * ApplyFields then reads the queued fields, once every object exists, so a path can name an object
 * that stands later in the file. Between the passes CheckSimulatable counts the result and a
 * RootsResolver is set on the LoadContext. That context carries the position in the JSON through
 * both passes, for errors. The queue points into the document and the trees, so both must stay in
 * place until the second pass ends.
 */
#include "platform/core/SceneLoader.h"

#include <algorithm>
#include <cmath>
#include <glm/matrix.hpp>
#include <optional>

#include "platform/core/AssetCache.h"
#include "platform/core/FastJson.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/ObjectCloner.h"
#include "platform/core/ObjectPath.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/system/FileText.h"

namespace lancers {

namespace {

// Looks paths up among the roots of the file being loaded, not in a running scene. It keeps a
// reference to the vector, which must outlive it.
class RootsResolver : public ObjectResolver {
 public:
  explicit RootsResolver(const std::vector<std::unique_ptr<GameObject>>& roots) : roots_(roots) {}
  GameObject* Resolve(std::string_view path) override { return FindInRoots(roots_, path); }

 private:
  const std::vector<std::unique_ptr<GameObject>>& roots_;
};

// Members of an object entry other than its components' fields.
bool IsObjectKey(const std::string& k) {
  return k == "name" || k == "tag" || k == "layer" || k == "active" || k == "position" ||
         k == "rotation" || k == "scale" || k == "components" || k == "children" || k == "template";
}

// Levels of children below `root`, counted without recursion.
int TreeHeight(const GameObject& root) {
  // Each stack entry carries its own level: a lone root gives 0, a root with a child and a
  // grandchild gives 2.
  int height = 0;
  std::vector<std::pair<const GameObject*, int>> stack{{&root, 0}};
  while (!stack.empty()) {
    auto [object, level] = stack.back();
    stack.pop_back();
    height = std::max(height, level);
    for (auto& child : object->children()) stack.push_back({child.get(), level + 1});
  }
  return height;
}

// Far beyond any world a game is built in, and low enough that areas, masses and inertias
// computed from it stay within the float range.
constexpr float kMaxWorldValue = 1e12f;

// The bound is tested as a negated <= because a NaN compares false and so is refused too; a plain
// > would let it pass.
bool IsFinite(const Matrix4& m) {
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r)
      if (!(std::fabs(m[c][r]) <= kMaxWorldValue)) return false;
  return std::isfinite(glm::determinant(m));
}

// Whether `root` and everything below it (a template instance brings its children along) have
// world matrices that floats can hold and invert.
bool FiniteTransforms(const GameObject& root, const Matrix4& parentWorld) {
  // Each object waits on the stack with its parent's world matrix. A scale of 1e7 under a parent
  // scale of 1e7 is in range by itself but gives 1e14 here, past the 1e12 limit, so the whole tree
  // is refused.
  std::vector<std::pair<const GameObject*, Matrix4>> stack{{&root, parentWorld}};
  while (!stack.empty()) {
    auto [object, above] = stack.back();
    stack.pop_back();
    const Matrix4 world = above * object->transform().localMatrix();
    if (!IsFinite(world)) return false;
    for (auto& child : object->children()) stack.push_back({child.get(), world});
  }
  return true;
}

std::string TooDeep() {
  return "objects nest more than " + std::to_string(SceneLoader::kMaxDepth) +
         " levels below a root";
}

}  // namespace

SceneLoader::SceneLoader(const TypeRegistry& registry, AssetCache* assets)
    : registry_(registry), assets_(assets) {}

namespace {

// Far deeper than any real file; deeper input would only exhaust the stack further on.
constexpr int kMaxJsonNesting = 512;

struct TextPosition {
  int line = 1;
  int column = 1;
};

TextPosition PositionOf(const std::string& text, size_t offset) {
  TextPosition at;
  for (size_t i = 0; i < std::min(offset, text.size()); ++i) {
    if (text[i] == '\n') {
      ++at.line;
      at.column = 1;
    } else {
      ++at.column;
    }
  }
  return at;
}

std::string AtLine(TextPosition at) {
  return "line " + std::to_string(at.line) + ", column " + std::to_string(at.column);
}

// The offset where arrays and objects first nest deeper than the limit, or npos.
size_t TooDeepAt(const std::string& text) {
  // Brackets inside strings do not nest, so strings are skipped, and a backslash skips the
  // character after it so that an escaped quote does not end the string. The 512th open bracket
  // still passes; the 513th gives the offset returned.
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonNesting) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::string::npos;
}

}  // namespace

Json SceneLoader::ReadJsonFile(const std::string& file, const std::string& displayName) {
  return ParseJsonText(ReadFileForJson(file, displayName), displayName);
}

// The size cap is applied while reading, and any failure becomes a LoadError under the display
// name, with `error` completing the sentence that starts "the file".
std::string SceneLoader::ReadFileForJson(const std::string& file, const std::string& displayName) {
  std::string error;
  std::optional<std::string> read = ReadFileText(file, kMaxInputFileBytes, error);
  if (!read) throw LoadError(displayName, "", "the file " + error);
  return std::move(*read);
}

Json SceneLoader::ParseJsonText(const std::string& text, const std::string& displayName) {
  if (size_t deep = TooDeepAt(text); deep != std::string::npos)
    throw LoadError(displayName, "",
                    "arrays and objects nest more than " + std::to_string(kMaxJsonNesting) +
                        " deep at " + AtLine(PositionOf(text, deep)));
  // No result from the fast parser is not yet an error: the text is parsed again by Json::parse,
  // which either gives the document or throws the exception the handlers below turn into a
  // message.
  if (std::optional<Json> fast = ParseJsonFast(text)) return std::move(*fast);
  try {
    return Json::parse(text);
  } catch (const Json::parse_error& e) {
    // Turn the byte offset into a line and column a person can find.
    const size_t offset = e.byte == 0 ? 0 : e.byte - 1;
    throw LoadError(displayName, "", "JSON syntax error at " + AtLine(PositionOf(text, offset)));
  } catch (const Json::out_of_range& e) {
    // A number beyond the range of a double; the message quotes it, so find where it stands.
    const std::string what = e.what();
    // The number stands between the first and last single quote of the message. If it cannot be
    // cut out, or its spelling is not found in the text, the error is raised without a position.
    const size_t open = what.find('\''), close = what.rfind('\'');
    std::string number;
    if (open != std::string::npos && close > open) number = what.substr(open + 1, close - open - 1);
    const size_t at = number.empty() ? std::string::npos : text.find(number);
    throw LoadError(displayName, "",
                    "the number " + number + " is too large" +
                        (at != std::string::npos ? " at " + AtLine(PositionOf(text, at)) : ""));
  } catch (const Json::exception& e) {
    // The base class comes last, since an earlier handler for it would also catch the two kinds
    // above and lose their positions.
    throw LoadError(displayName, "", std::string("unreadable JSON: ") + e.what());
  }
}

SceneLoader::Result SceneLoader::BuildScene(const Json& doc, const std::string& displayName,
                                            std::atomic<float>* progress) {
  LoadContext ctx(displayName, &registry_, assets_);
  std::vector<std::string> templateStack;
  // A scene begins with an empty stack of its own, whereas BuildTemplate goes on with the one its
  // caller passes.
  ctx.templateStack = &templateStack;
  if (!doc.is_object()) ctx.Fail("a scene file holds a JSON object");
  Result result;
  const Json* objects = nullptr;
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    LoadContext::Segment seg(ctx, it.key());
    if (it.key() == "name") {
      FieldCodec<std::string>::Read(*it, result.name, ctx);
    } else if (it.key() == "objects") {
      if (!it->is_array()) ctx.Fail("expected an array of objects");
      // Only remembered here and built after the loop, so where "objects" stands among the members
      // makes no difference.
      objects = &*it;
    } else if (it.key() == "executionOrder") {
      ReadExecutionOrder(*it, ctx, result);
    } else if (it.key() != "persistent") {
      // "persistent" is accepted but not read here; any other name is an error, so a misspelt
      // member does not go unnoticed.
      ctx.Fail("unknown member \"" + it.key() + "\"");
    }
  }
  // Entries hold plain pointers to components and to JSON inside `doc`. Growing the roots vector
  // moves only the owning pointers, so the components stay where they are.
  std::vector<PendingFields> pending;
  if (objects) {
    LoadContext::Segment seg(ctx, "objects");
    for (size_t i = 0; i < objects->size(); ++i) {
      LoadContext::Segment item(ctx, i);
      result.roots.push_back(BuildObject((*objects)[i], ctx, pending, 0, Matrix4(1.0f)));
      // Building covers the first 0.45 of the progress: after the second of four roots it stands
      // at 0.225.
      if (progress) *progress = 0.45f * static_cast<float>(i + 1) / objects->size();
    }
  }
  // Counted on the finished trees rather than in the JSON, because template instances and
  // companion types add components that the file does not list.
  CheckSimulatable(result.roots, ctx);
  RootsResolver resolver(result.roots);
  ctx.resolver = &resolver;
  ApplyFields(pending, ctx, progress);
  return result;
}

// Accepts two shapes: a document with an "objects" array of exactly one entry, or the object entry
// itself. A document that is no object takes the second way and is refused by BuildObject. The
// root sits in a vector so that the check and the resolver work as they do for a scene.
std::unique_ptr<GameObject> SceneLoader::BuildTemplate(const Json& doc,
                                                       const std::string& displayName,
                                                       std::vector<std::string>* templateStack) {
  LoadContext ctx(displayName, &registry_, assets_);
  ctx.templateStack = templateStack;
  std::vector<PendingFields> pending;
  std::vector<std::unique_ptr<GameObject>> roots;
  if (doc.is_object() && doc.contains("objects")) {
    LoadContext::Segment seg(ctx, "objects");
    const Json& objects = doc["objects"];
    if (!objects.is_array() || objects.size() != 1)
      ctx.Fail("a template holds exactly one root object");
    LoadContext::Segment item(ctx, 0);
    roots.push_back(BuildObject(objects[0], ctx, pending, 0, Matrix4(1.0f)));
  } else {
    roots.push_back(BuildObject(doc, ctx, pending, 0, Matrix4(1.0f)));
  }
  CheckSimulatable(roots, ctx);
  RootsResolver resolver(roots);
  ctx.resolver = &resolver;
  ApplyFields(pending, ctx, nullptr);
  return std::move(roots[0]);
}

namespace {
// Recursion is bounded here, since BuildObject has already refused trees deeper than kMaxDepth.
// Inactive objects count too.
void CountSimulated(const GameObject& object, int& bodies, int& joints) {
  for (const auto& component : object.components()) {
    if (component->typeName() == "Rigidbody2D") ++bodies;
    if (component->typeName() == "FixedJoint2D") ++joints;
  }
  for (const auto& child : object.children()) CountSimulated(*child, bodies, joints);
}
}  // namespace

void SceneLoader::CheckSimulatable(const std::vector<std::unique_ptr<GameObject>>& roots,
                                   LoadContext& ctx) {
  int bodies = 0;
  int joints = 0;
  for (const auto& root : roots) CountSimulated(*root, bodies, joints);
  if (bodies > kMaxBodies)
    ctx.Fail(std::to_string(bodies) + " rigid bodies; a file may hold at most " +
             std::to_string(kMaxBodies) + " (more than the game can simulate)");
  if (joints > kMaxJoints)
    ctx.Fail(std::to_string(joints) + " fixed joints; a file may hold at most " +
             std::to_string(kMaxJoints) + " (more than the game can simulate)");
}

// Types are resolved while loading, so an unknown name fails here, and the pairs keep the order in
// which the members are iterated.
void SceneLoader::ReadExecutionOrder(const Json& j, LoadContext& ctx, Result& result) {
  if (!j.is_object())
    ctx.Fail("expected an object of component type names and their order, found " +
             JsonTypeName(j));
  for (auto it = j.begin(); it != j.end(); ++it) {
    LoadContext::Segment seg(ctx, it.key());
    const TypeInfo* type = registry_.Find(it.key());
    if (!type) ctx.Fail("unknown component type \"" + it.key() + "\"");
    int order = 0;
    FieldCodec<int>::Read(*it, order, ctx);
    result.executionOrder.emplace_back(type, order);
  }
}

// Takes an integer or a name. Names are looked up in the asset cache's layers, or in default
// LayerSettings when the loader has no cache; a negative answer means the name is unknown.
int SceneLoader::ReadLayer(const Json& j, LoadContext& ctx) {
  if (j.is_number_integer()) {
    int layer = j.get<int>();
    if (layer < 0 || layer > 31) ctx.Fail("a layer is a number from 0 to 31");
    return layer;
  }
  if (j.is_string()) {
    int layer = assets_ ? assets_->layers().NameToLayer(j.get<std::string>())
                        : LayerSettings().NameToLayer(j.get<std::string>());
    if (layer < 0) ctx.Fail("unknown layer \"" + j.get<std::string>() + "\"");
    return layer;
  }
  // There is no return after this, so the function relies on Fail not coming back; the checks
  // elsewhere in the loader rely on it too.
  ctx.Fail("expected a layer number or name, found " + JsonTypeName(j));
}

// Builds one entry and, by recursion, its children, with roots at depth 0. `parentWorld` is passed
// in because the object is attached to its parent only after this call returns. Component entries
// are queued before those of the children, so the second pass runs from parent to child.
std::unique_ptr<GameObject> SceneLoader::BuildObject(const Json& j, LoadContext& ctx,
                                                     std::vector<PendingFields>& pending, int depth,
                                                     const Matrix4& parentWorld) {
  if (depth > kMaxDepth) ctx.Fail(TooDeep());
  if (!j.is_object()) ctx.Fail("expected an object entry, found " + JsonTypeName(j));
  // Names are checked before anything is built, which lets the later steps pick out the members
  // they know and ignore the rest.
  for (auto it = j.begin(); it != j.end(); ++it)
    if (!IsObjectKey(it.key())) {
      LoadContext::Segment seg(ctx, it.key());
      ctx.Fail("unknown member \"" + it.key() + "\" of an object");
    }

  std::unique_ptr<GameObject> object;
  if (j.contains("template")) {
    LoadContext::Segment seg(ctx, "template");
    std::shared_ptr<Template> t;
    FieldCodec<std::shared_ptr<Template>>::Read(j["template"], t, ctx);
    // An instance at depth 3 of a template with height 2 has its deepest object at level 5. The
    // test comes before the copy, so a tree that would be refused is not cloned first.
    if (depth + TreeHeight(t->root()) > kMaxDepth)
      ctx.Fail("the template's objects would stand deeper than " + std::to_string(kMaxDepth) +
               " levels below a root");
    // The template may be shared, so the instance is a copy. The members below then override the
    // copy's values, and listed children join those it already has.
    object = ObjectCloner::Clone(t->root());
    if (j.contains("components")) {
      ctx.Fail("a template instance cannot list components; change the template instead");
    }
  } else {
    object = std::make_unique<GameObject>();
  }

  Transform& tr = object->transform();
  // Members that are absent leave the value alone, be it the default of a new object or what the
  // template gave. "template", "components" and "children" match no branch and are handled outside
  // this loop.
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    LoadContext::Segment seg(ctx, key);
    if (key == "name") {
      FieldCodec<std::string>::Read(*it, object->name, ctx);
    } else if (key == "tag") {
      FieldCodec<std::string>::Read(*it, object->tag, ctx);
    } else if (key == "layer") {
      object->layer_ = ReadLayer(*it, ctx);
    } else if (key == "active") {
      // Written straight to the field, so no activation hooks run here while the tree is still
      // detached.
      FieldCodec<bool>::Read(*it, object->activeSelf_, ctx);
    } else if (key == "position") {
      Vector3 p;
      FieldCodec<Vector3>::Read(*it, p, ctx);
      tr.SetLocalPosition(p);
    } else if (key == "rotation") {
      Vector3 e;
      FieldCodec<Vector3>::Read(*it, e, ctx);
      tr.SetLocalEulerAngles(e);
    } else if (key == "scale") {
      Vector3 s;
      FieldCodec<Vector3>::Read(*it, s, ctx);
      tr.SetLocalScale(s);
    }
  }

  // Values that are each in range can still multiply out of it (a scale of 1e38 by 1e38);
  // such an object could be neither drawn nor simulated nor written back.
  const Matrix4 world = parentWorld * tr.localMatrix();
  // Children listed in the file are not attached yet, so this covers the object and whatever its
  // template brought; each listed child is checked in its own call.
  if (!FiniteTransforms(*object, parentWorld))
    ctx.Fail("the position, rotation and scale (with the parents') reach beyond 1e12 in the world");

  if (j.contains("components")) {
    LoadContext::Segment seg(ctx, "components");
    const Json& list = j["components"];
    if (!list.is_array()) ctx.Fail("expected an array of components");
    std::vector<const TypeInfo*> added;
    for (size_t i = 0; i < list.size(); ++i) {
      LoadContext::Segment item(ctx, i);
      const Json& entry = list[i];
      if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
        ctx.Fail("a component entry needs \"type\": the component's type name");
      std::string typeName = entry["type"].get<std::string>();
      const TypeInfo* type = registry_.Find(typeName);
      if (!type) {
        LoadContext::Segment t(ctx, "type");
        ctx.Fail("unknown component type \"" + typeName + "\"");
      }
      if (!type->create) ctx.Fail("component type \"" + typeName + "\" cannot be created");
      // The component holds its default values until ApplyFields, because its fields may refer to
      // objects not built yet.
      Component* c = object->AttachComponent(type->create(), *type);
      added.push_back(type);
      std::vector<std::string> here;
      pending.push_back({c, &entry, {}});
      // Remember where this entry is, for errors raised in the second pass.
      std::string jp = ctx.JsonPath();
      // Starts at 1 to skip the leading slash: "/objects/0/components/2" is cut into "objects",
      // "0", "components" and "2". For the last part `slash` is npos, and substr takes what is
      // left of the string.
      size_t start = 1;
      while (start < jp.size()) {
        size_t slash = jp.find('/', start);
        pending.back().path.push_back(jp.substr(start, slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
      }
    }
    // Companion types a component declares are added when the file leaves them out, and so are
    // the companions of those (a weapon needs a piece, a piece needs a body).
    for (size_t n = 0; n < added.size(); ++n)
      for (auto required : added[n]->required) {
        // Compares exact run-time types, so a component derived from the required type does not
        // count as present.
        bool present = false;
        for (auto& c : object->components())
          if (std::type_index(typeid(*c)) == required) present = true;
        const TypeInfo* companion = registry_.Find(required);
        if (!present && companion && companion->create) {
          object->AttachComponent(companion->create(), *companion);
          // Appending inside the loops works because the outer one goes by index and rereads the
          // size, while the inner one walks the type's own list, not `added`. Types that require
          // each other still come to an end, as one already present is not added again. Companions
          // get no queue entry and so keep their default fields.
          added.push_back(companion);
        }
      }
  }

  if (j.contains("children")) {
    LoadContext::Segment seg(ctx, "children");
    const Json& list = j["children"];
    if (!list.is_array()) ctx.Fail("expected an array of child objects");
    for (size_t i = 0; i < list.size(); ++i) {
      LoadContext::Segment item(ctx, i);
      std::unique_ptr<GameObject> child = BuildObject(list[i], ctx, pending, depth + 1, world);
      GameObject* raw = child.get();
      // `raw` is taken beforehand because the move hands ownership over and leaves `child` empty.
      raw->AttachTo(object.get(), nullptr, std::move(child));
    }
  }
  return object;
}

// Second pass, to be run once the trees are complete and ctx.resolver is set, so that fields can
// refer to objects by path. It stops at the first entry that fails.
void SceneLoader::ApplyFields(std::vector<PendingFields>& pending, LoadContext& ctx,
                              std::atomic<float>* progress) {
  for (size_t n = 0; n < pending.size(); ++n) {
    PendingFields& p = pending[n];
    // Puts the context back at the place the entry had in the first pass, so errors name it.
    // Segments nest and must be undone last first; a vector does not promise that order when it
    // destroys its elements, hence the explicit popping at the end.
    std::vector<std::unique_ptr<LoadContext::Segment>> segs;
    for (auto& s : p.path) segs.push_back(std::make_unique<LoadContext::Segment>(ctx, s));
    const TypeInfo& type = p.component->type();
    for (auto it = p.json->begin(); it != p.json->end(); ++it) {
      const std::string& key = it.key();
      if (key == "type") continue;
      LoadContext::Segment seg(ctx, key);
      // Not a registered field but a flag of Behaviour, so the cast decides: a component that is
      // no Behaviour has nothing to switch off.
      if (key == "enabled") {
        auto* b = dynamic_cast<Behaviour*>(p.component);
        if (!b) ctx.Fail("\"" + type.name + "\" cannot be disabled");
        FieldCodec<bool>::Read(*it, b->enabled_, ctx);
        continue;
      }
      const FieldInfo* field = type.FindField(key);
      if (!field) ctx.Fail("unknown field \"" + key + "\" of \"" + type.name + "\"");
      field->read(*p.component, *it, ctx);
    }
    while (!segs.empty()) segs.pop_back();
    // This pass covers 0.45 to 0.9: after 5 of 10 entries it stands at 0.675. With nothing queued
    // the loop does not run, so there is no division by zero and the value stays as it was.
    if (progress) *progress = 0.45f + 0.45f * static_cast<float>(n + 1) / pending.size();
  }
}

}  // namespace lancers
