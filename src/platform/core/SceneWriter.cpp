/*
 * Turns live game objects into JSON documents, and documents into text. WriteTree does the walk
 * for single objects, templates and scenes alike. Its SaveContext decides which path stands for an
 * object, PathNamer for scenes and TemplateNamer for templates, and an optional DefaultFields lets
 * it leave out values a fresh component would have anyway. Dump then gives plain indented text,
 * while DumpPacked puts several short items on one line.
 */
#include "platform/core/SceneWriter.h"

#include <algorithm>
#include <map>

#include "platform/core/FieldCodec.h"
#include "platform/core/ObjectPath.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

namespace lancers {

namespace {

class PathNamer : public SaveContext {
 public:
  explicit PathNamer(const Scene& scene) : scene_(scene) {}
  std::string PathOf(const GameObject& object) const override {
    // An object that is in no scene has no usable path and gives an empty string.
    std::string path = PathFromRoot(object);
    // Objects of another scene (the persistent set) get a prefix so they are not mistaken.
    if (object.scene() != &scene_) return object.scene() ? "[persistent]/" + path : "";
    return path;
  }

 private:
  const Scene& scene_;
};

// Paths from the template root; anything outside the root's tree has no name in a template.
class TemplateNamer : public SaveContext {
 public:
  TemplateNamer(const GameObject& root, std::vector<std::string>* dropped)
      : root_(root), dropped_(dropped) {}
  std::string PathOf(const GameObject& object) const override {
    // Walks up the parents to see whether the object belongs to the root's tree. If not, its scene
    // path is noted once in dropped_, which may be null when the caller does not care.
    for (const GameObject* o = &object; o; o = o->parent())
      if (o == &root_) return PathFromTemplateRoot(object);
    if (dropped_) {
      std::string path = PathFromRoot(object);
      if (std::find(dropped_->begin(), dropped_->end(), path) == dropped_->end())
        dropped_->push_back(path);
    }
    return "";
  }

 private:
  // The root is the template's only root, so it never needs "#n" even where the scene did.
  std::string PathFromTemplateRoot(const GameObject& object) const {
    if (&object == &root_) return root_.name;
    // Cuts the root's own scene path off the front and puts its bare name there. If the paths are
    // "Level/Ship#2/Gun" and "Level/Ship#2", what remains is "/Gun" and the result "Ship/Gun".
    std::string below = PathFromRoot(object);
    std::string above = PathFromRoot(root_);
    return root_.name + below.substr(above.size());
  }

  const GameObject& root_;
  std::vector<std::string>* dropped_;
};

// The fields of a freshly made component of each type, as written; made on first need.
class DefaultFields {
 public:
  explicit DefaultFields(const SaveContext& save) : save_(save) {}
  // The returned reference stays good while other types are added, since std::map does not move
  // its entries. A type that cannot be made is stored as an empty object and not tried again.
  const Json& Of(const TypeInfo& type) {
    auto it = written_.find(&type);
    if (it != written_.end()) return it->second;
    Json fields = Json::object();
    if (std::unique_ptr<Component> fresh = type.create ? type.create() : nullptr) {
      if (auto* b = dynamic_cast<const Behaviour*>(fresh.get())) fields["enabled"] = b->enabled();
      for (auto& f : type.fields) fields[f.name] = f.write(*fresh, save_);
    }
    return written_.emplace(&type, std::move(fields)).first->second;
  }

 private:
  const SaveContext& save_;
  std::map<const TypeInfo*, Json> written_;
};

// A member is left out only when it equals its default; a type that cannot be made keeps all.
void Put(Json& j, const std::string& key, Json value, const Json* defaults) {
  if (defaults && defaults->contains(key) && (*defaults)[key] == value) return;
  j[key] = std::move(value);
}

// With null defaults every member is written. Otherwise the values compared here must match what a
// reader assumes for a missing key, or the object would come back different. Recursion goes one
// call deep per level of children.
Json WriteTree(const GameObject& o, const SaveContext& save, DefaultFields* defaults) {
  Json j = Json::object();
  j["name"] = o.name;
  const Transform& t = o.transform();
  if (!defaults || o.tag != "Untagged") j["tag"] = o.tag;
  if (!defaults || o.layer() != 0) j["layer"] = o.layer();
  if (!defaults || !o.activeSelf()) j["active"] = o.activeSelf();
  if (!defaults || t.localPosition() != Vector3(0))
    j["position"] = FieldCodec<Vector3>::Write(t.localPosition(), save);
  if (!defaults || t.localEulerAngles() != Vector3(0))
    j["rotation"] = FieldCodec<Vector3>::Write(t.localEulerAngles(), save);
  if (!defaults || t.localScale() != Vector3(1))
    j["scale"] = FieldCodec<Vector3>::Write(t.localScale(), save);
  Json components = Json::array();
  for (auto& c : o.components()) {
    // The transform is already written as position, rotation and scale above.
    if (c.get() == &t) continue;
    const Json* fresh = defaults ? &defaults->Of(c->type()) : nullptr;
    Json cj = Json::object();
    cj["type"] = c->type().name;
    if (auto* b = dynamic_cast<const Behaviour*>(c.get())) Put(cj, "enabled", b->enabled(), fresh);
    for (auto& f : c->type().fields) Put(cj, f.name, f.write(*c, save), fresh);
    components.push_back(std::move(cj));
  }
  if (!components.empty()) j["components"] = std::move(components);
  if (!o.children().empty()) {
    Json children = Json::array();
    for (auto& child : o.children()) children.push_back(WriteTree(*child, save, defaults));
    j["children"] = std::move(children);
  }
  return j;
}

}  // namespace

Json SceneWriter::WriteObject(const GameObject& object, const Scene& scene) {
  PathNamer namer(scene);
  return WriteTree(object, namer, nullptr);
}

Json SceneWriter::WriteTemplate(const GameObject& root, std::vector<std::string>* dropped,
                                FieldsWritten fields) {
  TemplateNamer namer(root, dropped);
  // Declared after the namer because it keeps a reference to it and must go first.
  DefaultFields defaults(namer);
  Json doc = Json::object();
  // The array is spelled out so that the single tree becomes a list of one, the form BuildTemplate
  // accepts.
  doc["objects"] = Json::array(
      {WriteTree(root, namer, fields == FieldsWritten::ChangedOnly ? &defaults : nullptr)});
  return doc;
}

Json SceneWriter::WriteScene(const Scene& scene, const Scene* persistent) {
  PathNamer namer(scene);
  Json doc = Json::object();
  doc["name"] = scene.name();
  if (!scene.executionOrder().empty()) {
    Json order = Json::object();
    for (auto& [type, value] : scene.executionOrder()) order[type->name] = value;
    doc["executionOrder"] = std::move(order);
  }
  Json objects = Json::array();
  for (auto& root : scene.roots()) objects.push_back(WriteTree(*root, namer, nullptr));
  doc["objects"] = std::move(objects);
  if (persistent && !persistent->roots().empty()) {
    // Names paths relative to the persistent scene, so its own objects carry no prefix in this
    // list.
    PathNamer persistentNamer(*persistent);
    Json list = Json::array();
    for (auto& root : persistent->roots())
      list.push_back(WriteTree(*root, persistentNamer, nullptr));
    doc["persistent"] = std::move(list);
  }
  return doc;
}

std::string SceneWriter::Dump(const Json& doc) {
  return doc.dump(2) + "\n";
}

namespace {

// Counted in bytes, as std::string::size() does, so text outside ASCII takes up more of it than it
// shows.
constexpr size_t kPackedWidth = 100;

// One line, with a blank after every comma and colon.
std::string Flat(const Json& j) {
  if (j.is_object()) {
    std::string out = "{";
    for (auto it = j.begin(); it != j.end(); ++it)
      out += (it == j.begin() ? "" : ", ") + Json(it.key()).dump() + ": " + Flat(it.value());
    return out + "}";
  }
  if (j.is_array()) {
    std::string out = "[";
    for (size_t i = 0; i < j.size(); ++i) out += (i ? ", " : "") + Flat(j[i]);
    return out + "]";
  }
  return j.dump();
}

// Tries the value on one line first and breaks it up only if that is too wide: at indent 4 a text
// of 96 still fits, one of 97 does not. Scalars and empty containers cannot be split and come back
// flat at any width.
std::string Packed(const Json& j, size_t indent) {
  std::string flat = Flat(j);
  if (flat.size() + indent <= kPackedWidth || !(j.is_object() || j.is_array()) || j.empty())
    return flat;
  std::vector<std::string> items;
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it)
      items.push_back(Json(it.key()).dump() + ": " + Packed(it.value(), indent + 2));
  } else {
    for (const Json& v : j) items.push_back(Packed(v, indent + 2));
  }
  const std::string pad(indent + 2, ' ');
  std::string out = j.is_object() ? "{\n" : "[\n";
  std::string line;
  for (size_t i = 0; i < items.size(); ++i) {
    // The comma is added before measuring, so it counts towards the width.
    const std::string item = items[i] + (i + 1 < items.size() ? "," : "");
    const bool multiline = item.find('\n') != std::string::npos;
    // Writes out the collected line before an item that spans lines or no longer fits, which keeps
    // the items in order. With a pad of 2 and a line of 60, an item of 37 still fits (2 + 60 + 1 +
    // 37 = 100) and one of 38 starts a new line.
    if (!line.empty() && (multiline || pad.size() + line.size() + 1 + item.size() > kPackedWidth)) {
      out += pad + line + "\n";
      line.clear();
    }
    // Later lines of such an item already carry their indent from the nested call, so the pad goes
    // before its first line alone.
    if (multiline)
      out += pad + item + "\n";
    else
      line += (line.empty() ? "" : " ") + item;
  }
  // The last collected line has no following item to push it out.
  if (!line.empty()) out += pad + line + "\n";
  return out + std::string(indent, ' ') + (j.is_object() ? "}" : "]");
}

}  // namespace

// Differs from Dump in white space, not in content.
std::string SceneWriter::DumpPacked(const Json& doc) {
  return Packed(doc, 0) + "\n";
}

}  // namespace lancers
