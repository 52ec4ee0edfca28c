/*
 * Reads and writes the field kinds whose codecs need no template: numbers, colours, rotations,
 * OpArg values and references to objects, components and templates. Bad input ends in ctx.Fail,
 * which throws, so the code after a check relies on what it tested. WriteObjectRef and
 * WriteComponentRef produce the forms that ReadObjectPath takes apart, with PickComponent choosing
 * the component. A template reference may instead be recorded in a TemplateReference;
 * DeferredTemplate loads it when followed and logs a failure rather than throwing a LoadError.
 */
#include "platform/core/FieldCodec.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/core/AssetCache.h"
#include "platform/core/ObjectPath.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/system/Log.h"

namespace lancers {

Json FloatJson(float v) {
  // Infinity and NaN have no digits to shorten, so they go through unchanged.
  if (!std::isfinite(v)) return v;
  char buffer[32];
  // Without a precision, to_chars gives the shortest text that reads back to the same float: 0.1f
  // becomes "0.1", which strtod turns into the double nearest 0.1. It writes no terminator, hence
  // the one added at end, and 32 bytes leave ample room for it.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  if (ec != std::errc()) return v;
  *end = '\0';
  return std::strtod(buffer, nullptr);
}

std::string JsonTypeName(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return "an integer";
    case Json::value_t::number_float:
      return "a number";
    case Json::value_t::string:
      return "a string";
    case Json::value_t::array:
      return "an array";
    case Json::value_t::object:
      return "an object";
    default:
      return "an unsupported value";
  }
}

float ReadFloat(const Json& j, LoadContext& ctx) {
  if (!j.is_number()) ctx.Fail("expected a number, found " + JsonTypeName(j));
  const float v = static_cast<float>(j.get<double>());
  if (!std::isfinite(v))
    ctx.Fail("the number " + j.dump() + " is too large for a float (at most about 3.4e38)");
  return v;
}

void ReadFloats(const Json& j, float* out, size_t minCount, size_t maxCount, LoadContext& ctx) {
  // The size is checked before anything is written, so out needs room for maxCount floats and no
  // more. Entries past the end of a shorter array keep what the caller put there, which is how
  // optional trailing numbers get their defaults.
  if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
    std::string want = minCount == maxCount
                           ? std::to_string(minCount)
                           : std::to_string(minCount) + " to " + std::to_string(maxCount);
    ctx.Fail("expected an array of " + want + " numbers, found " + JsonTypeName(j));
  }
  for (size_t i = 0; i < j.size(); ++i) {
    LoadContext::Segment seg(ctx, i);
    out[i] = ReadFloat(j[i], ctx);
  }
}

void FieldCodec<Color>::Read(const Json& j, Color& v, LoadContext& ctx) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    // Seven or nine characters are the '#' plus three or four pairs of digits. The digits are
    // tested first because strtol would quietly stop at a bad one and return a wrong channel.
    bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#';
    for (size_t i = 1; ok && i < s.size(); ++i)
      ok = std::isxdigit(static_cast<unsigned char>(s[i]));
    if (!ok) ctx.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"" + s + "\"");
    // For "#FF8000", channel(1) reads "FF" as 1, channel(3) reads "80" as 128/255, about 0.502,
    // and channel(5) reads "00" as 0; with seven characters the alpha is 1.
    auto channel = [&](size_t at) {
      return static_cast<float>(std::strtol(s.substr(at, 2).c_str(), nullptr, 16)) / 255.0f;
    };
    v = {channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.0f};
    return;
  }
  // The preset 1 is the alpha that a three-number array leaves in place.
  float f[4] = {0, 0, 0, 1};
  ReadFloats(j, f, 3, 4, ctx);
  v = {f[0], f[1], f[2], f[3]};
}

void FieldCodec<Quaternion>::Read(const Json& j, Quaternion& v, LoadContext& ctx) {
  Vector3 euler;
  // Going through the Vector3 codec means two angles are accepted as well, with z then 0.
  FieldCodec<Vector3>::Read(j, euler, ctx);
  v = transform_math::FromEuler(euler);
}

Json FieldCodec<Quaternion>::Write(const Quaternion& v, const SaveContext& save) {
  return FieldCodec<Vector3>::Write(transform_math::ToEuler(v), save);
}

// The order of the tests matters: is_number also holds for integers, so they must be caught first.
// 2 becomes an int and 2.0 a float.
void FieldCodec<OpArg>::Read(const Json& j, OpArg& v, LoadContext& ctx) {
  if (j.is_null())
    v = std::monostate{};
  else if (j.is_boolean())
    v = j.get<bool>();
  else if (j.is_number_integer()) {
    // The int codec brings its range check, so 3000000000 is a load error instead of a wrapped
    // value.
    int i = 0;
    FieldCodec<int>::Read(j, i, ctx);
    v = i;
  } else if (j.is_number())
    v = ReadFloat(j, ctx);
  else if (j.is_string())
    v = j.get<std::string>();
  else
    ctx.Fail("expected a boolean, number or string argument, found " + JsonTypeName(j));
}

Json FieldCodec<OpArg>::Write(const OpArg& v, const SaveContext&) {
  if (auto* b = std::get_if<bool>(&v)) return *b;
  if (auto* i = std::get_if<int>(&v)) return *i;
  if (auto* f = std::get_if<float>(&v)) return *f;
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  return nullptr;
}

Json WriteObjectRef(const GameObject* target, const SaveContext& save) {
  // The template test comes first, so a template's root is written by its template path and not
  // looked up in the save. A target without a path in the save becomes null.
  if (auto templatePath = Template::PathOfRoot(*target)) return Json{{"template", *templatePath}};
  std::string path = save.PathOf(*target);
  if (path.empty()) return nullptr;
  return path;
}

Json WriteComponentRef(const Component* target, const SaveContext& save) {
  std::optional<std::string> templatePath = Template::PathOfRoot(target->gameObject());
  std::string path = templatePath ? std::string() : save.PathOf(target->gameObject());
  if (path.empty() && !templatePath) return nullptr;
  // Always name the component: a plain path would mean "the first of the field's type".
  int index = 0;
  // Counts the earlier components with the same type name, the way PickComponent and Pick count
  // down: the third of a type gets index 2. Index 0 is left out, being the reader's default.
  for (auto& c : target->gameObject().components()) {
    if (c.get() == target) break;
    if (c->type().name == target->type().name) ++index;
  }
  Json out = Json::object();
  if (templatePath)
    out["template"] = *templatePath;
  else
    out["object"] = path;
  out["component"] = target->type().name;
  if (index > 0) out["index"] = index;
  return out;
}

namespace {
std::shared_ptr<Asset> LoadTemplateAsset(const std::string& path, LoadContext& ctx) {
  return Template::LoadAsset(path, ctx);
}

// Whether a template reference can wait until followed: its file is there to be read, and it is
// not one of the templates being loaded (which would contain itself). Otherwise it loads now,
// and fails as it always did.
bool CanDefer(const std::string& templatePath, const LoadContext& ctx) {
  // Following the reference later needs both of these pointers.
  if (!ctx.assets() || !ctx.registry()) return false;
  if (ctx.templateStack && std::find(ctx.templateStack->begin(), ctx.templateStack->end(),
                                     templatePath) != ctx.templateStack->end())
    return false;
  auto file = ctx.assets()->FilePath("Resources/" + templatePath + ".json");
  // With an error_code the file test does not throw; a file that cannot be examined counts as
  // absent.
  std::error_code ec;
  return file && std::filesystem::is_regular_file(*file, ec);
}
}  // namespace

GameObject* DeferredTemplate::LoadRoot() const {
  // The context that read the reference is not kept, so a new one is built from the file name and
  // pointers saved with it. The registry and asset cache must therefore still exist whenever a
  // reference is followed.
  LoadContext ctx(file, registry, assets);
  try {
    auto loaded = std::static_pointer_cast<Template>(
        assets->Load(std::type_index(typeid(Template)), templatePath, &LoadTemplateAsset, ctx));
    return &loaded->mutableRoot();
  } catch (const LoadError& error) {
    Report(std::string("does not load: ") + error.what());
    return nullptr;
  }
}

Component* DeferredTemplate::Pick(GameObject& root) const {
  // Works on a copy, since following must not change the stored index. It drops only on a name
  // match: with index 1 and components A, B, A, the first A lowers it to 0, B is passed over and
  // the last A is returned.
  int index = componentIndex;
  for (auto& c : root.components())
    if (c->type().name == componentType && index-- == 0) return c.get();
  Report("object \"" + root.name + "\" has no component \"" + componentType + "\"");
  return nullptr;
}

void DeferredTemplate::Report(const std::string& message) const {
  // The LoadError is built only for its text and not thrown, so the message names the file and
  // place of the reference.
  Log::EngineError(
      LoadError(file, jsonPath, "template \"" + templatePath + "\": " + message).what());
}

// A null result can mean a reference that is dropped or one put off; the caller tells them apart
// by whether deferred->templatePath was filled. componentType and componentIndex are written only
// when the JSON names them, so the caller must set their defaults first.
GameObject* ReadObjectPath(const Json& j, LoadContext& ctx, std::string* componentType,
                           int* componentIndex, TemplateReference* deferred) {
  std::string path;
  std::string templatePath;
  if (j.is_string()) {
    path = j.get<std::string>();
  } else if (j.is_object()) {
    // A known member with the wrong kind of value falls through to the final branch and fails like
    // an unknown one. An "instanceID" ends the reading with null, whatever follows it.
    for (auto it = j.begin(); it != j.end(); ++it) {
      LoadContext::Segment seg(ctx, it.key());
      if (it.key() == "object" && it->is_string())
        path = it->get<std::string>();
      else if (it.key() == "template" && it->is_string())
        templatePath = it->get<std::string>();
      else if (it.key() == "component" && it->is_string())
        *componentType = it->get<std::string>();
      else if (it.key() == "index" && it->is_number_integer())
        *componentIndex = it->get<int>();
      else if (it.key() == "instanceID")
        return nullptr;
      else
        ctx.Fail("unexpected member in a reference");
    }
    if (!path.empty() && !templatePath.empty())
      ctx.Fail("a reference names either \"object\" or \"template\", not both");
    if (path.empty() && templatePath.empty())
      ctx.Fail("a reference needs \"object\": the path of an object");
  } else {
    ctx.Fail("expected a reference (an object path), found " + JsonTypeName(j));
  }
  // Saved records keep no references, to objects or to templates.
  if (!ctx.resolver) return nullptr;
  // Everything needed to load later, and to say where the reference stood, is copied out here.
  if (!templatePath.empty() && deferred && CanDefer(templatePath, ctx)) {
    deferred->templatePath = templatePath;
    deferred->componentType = *componentType;
    deferred->componentIndex = *componentIndex;
    deferred->file = ctx.file();
    deferred->jsonPath = ctx.JsonPath();
    deferred->assets = ctx.assets();
    deferred->registry = ctx.registry();
    return nullptr;
  }
  // Reached when the caller cannot take a deferred reference or CanDefer refused; loading through
  // the current context makes a failure a load error at this place.
  if (!templatePath.empty()) {
    LoadContext::Segment seg(ctx, "template");
    auto loaded = std::static_pointer_cast<Template>(
        ctx.LoadAssetErased(std::type_index(typeid(Template)), templatePath,
                            [](const std::string& p, LoadContext& c) -> std::shared_ptr<Asset> {
                              return Template::LoadAsset(p, c);
                            }));
    // The engine's asset cache keeps the template; the reference dies with it if it is cleared.
    return &loaded->mutableRoot();
  }
  return ctx.ResolveObject(path);
}

Component* PickComponent(GameObject& object, const std::string& typeName, int index,
                         LoadContext& ctx) {
  // Counts matches as DeferredTemplate::Pick does, but a missing component fails the load instead
  // of being logged.
  for (auto& c : object.components())
    if (c->type().name == typeName && index-- == 0) return c.get();
  ctx.Fail("object \"" + object.name + "\" has no component \"" + typeName + "\"");
}

}  // namespace lancers
