#pragma once
#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/GameObject.h"
#include "platform/core/Json.h"
#include "platform/core/LoadContext.h"
#include "platform/core/MathTypes.h"
#include "platform/core/OpArg.h"
#include "platform/core/Ref.h"

// How each kind of serialized field reads from JSON, writes to JSON and copies into a clone.
// A codec is a specialisation of FieldCodec<T> with three static functions:
//   Read(const Json&, T&, LoadContext&)     throws LoadError through ctx.Fail
//   Write(const T&, const SaveContext&)     -> Json
//   Copy(const T& from, T& to, const CloneContext&)
namespace lancers {

// Declared but not defined, so a field type without a codec fails to compile. The second parameter
// gives the enumeration codec a place for its enable_if condition.
template <class T, class Enable = void>
struct FieldCodec;

// Enumerations describe their names with a free function found by argument-dependent lookup:
//   inline const EnumTable<MyEnum>& DescribeEnum(MyEnum*) { static EnumTable<MyEnum> t{{...}};
//   return t; }
template <class E>
using EnumTable = std::vector<std::pair<std::string, E>>;

// Declared early because the Record concept below needs the name.
template <class R>
class RecordBuilder;

// Holds for a type whose static DescribeFields accepts this builder; that alone selects the record
// codec at the end.
template <class T>
concept Record = requires(RecordBuilder<T>& b) {
  T::DescribeFields(b);
};

// The base test needs the full class, so code that uses a shared_ptr<T> field must include the
// asset's header, not just declare the class.
template <class T>
concept AssetType = std::is_base_of_v<Asset, T>;

std::string JsonTypeName(const Json& j);
// A JSON number as a float; a number that is no number or beyond the float range (it would
// become infinite) is a load error.
float ReadFloat(const Json& j, LoadContext& ctx);
// A float as the double with the fewest digits that reads back to the same float, so saved
// text shows 0.1 rather than 0.10000000149011612.
Json FloatJson(float v);

// Supplies Copy for types that hold no references to objects, where the clone context has nothing
// to change.
template <class T>
struct ValueCopy {
  static void Copy(const T& from, T& to, const CloneContext&) { to = from; }
};

template <>
struct FieldCodec<bool> : ValueCopy<bool> {
  static void Read(const Json& j, bool& v, LoadContext& ctx) {
    // Numbers are refused too: 0 and 1 do not stand in for false and true.
    if (!j.is_boolean()) ctx.Fail("expected true or false, found " + JsonTypeName(j));
    v = j.get<bool>();
  }
  static Json Write(const bool& v, const SaveContext&) { return v; }
};

template <>
struct FieldCodec<int> : ValueCopy<int> {
  static void Read(const Json& j, int& v, LoadContext& ctx) {
    // A number above the signed 64-bit range would read back negative as int64_t.
    if (j.is_number_unsigned() && j.get<uint64_t>() > uint64_t(std::numeric_limits<int>::max()))
      ctx.Fail("integer out of range");
    if (j.is_number_integer()) {
      auto x = j.get<int64_t>();
      if (x < std::numeric_limits<int>::min() || x > std::numeric_limits<int>::max())
        ctx.Fail("integer out of range");
      v = static_cast<int>(x);
      return;
    }
    if (j.is_number_float()) {
      double d = j.get<double>();
      if (d == std::floor(d) && std::fabs(d) < 2147483648.0) {
        v = static_cast<int>(d);
        return;
      }
    }
    ctx.Fail("expected an integer, found " + JsonTypeName(j));
  }
  static Json Write(const int& v, const SaveContext&) { return v; }
};

template <>
struct FieldCodec<float> : ValueCopy<float> {
  static void Read(const Json& j, float& v, LoadContext& ctx) { v = ReadFloat(j, ctx); }
  static Json Write(const float& v, const SaveContext&) { return FloatJson(v); }
};

template <>
struct FieldCodec<double> : ValueCopy<double> {
  static void Read(const Json& j, double& v, LoadContext& ctx) {
    if (!j.is_number()) ctx.Fail("expected a number, found " + JsonTypeName(j));
    v = j.get<double>();
  }
  // No shortening as in FloatJson: the value is already a double and is stored as it is.
  static Json Write(const double& v, const SaveContext&) { return v; }
};

template <>
struct FieldCodec<std::string> : ValueCopy<std::string> {
  static void Read(const Json& j, std::string& v, LoadContext& ctx) {
    if (!j.is_string()) ctx.Fail("expected a string, found " + JsonTypeName(j));
    v = j.get<std::string>();
  }
  static Json Write(const std::string& v, const SaveContext&) { return v; }
};

void ReadFloats(const Json& j, float* out, size_t minCount, size_t maxCount, LoadContext& ctx);

template <>
struct FieldCodec<Vector2> : ValueCopy<Vector2> {
  // Fills the vector through &v.x as if it were an array, so x and y must stay adjacent floats in
  // this order.
  static void Read(const Json& j, Vector2& v, LoadContext& ctx) { ReadFloats(j, &v.x, 2, 2, ctx); }
  static Json Write(const Vector2& v, const SaveContext&) {
    return Json::array({FloatJson(v.x), FloatJson(v.y)});
  }
};

template <>
struct FieldCodec<Vector3> : ValueCopy<Vector3> {
  static void Read(const Json& j, Vector3& v, LoadContext& ctx) {
    // Two numbers are enough, and z then stays 0: [1, 2] gives (1, 2, 0). Reading into a local
    // array leaves v untouched if an element fails.
    float f[3] = {0, 0, 0};
    ReadFloats(j, f, 2, 3, ctx);
    v = {f[0], f[1], f[2]};
  }
  static Json Write(const Vector3& v, const SaveContext&) {
    return Json::array({FloatJson(v.x), FloatJson(v.y), FloatJson(v.z)});
  }
};

template <>
struct FieldCodec<Vector4> : ValueCopy<Vector4> {
  // As with Vector2, the four members must stay adjacent floats in the order x, y, z, w.
  static void Read(const Json& j, Vector4& v, LoadContext& ctx) { ReadFloats(j, &v.x, 4, 4, ctx); }
  static Json Write(const Vector4& v, const SaveContext&) {
    return Json::array({FloatJson(v.x), FloatJson(v.y), FloatJson(v.z), FloatJson(v.w)});
  }
};

// Colours: [r, g, b], [r, g, b, a] (0..1) or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> : ValueCopy<Color> {
  static void Read(const Json& j, Color& v, LoadContext& ctx);
  // Saving uses the four-number form even if the colour was read from a "#RRGGBB" string.
  static Json Write(const Color& v, const SaveContext&) {
    return Json::array({FloatJson(v.r), FloatJson(v.g), FloatJson(v.b), FloatJson(v.a)});
  }
};

// Rotations are written as Euler angles in degrees.
template <>
struct FieldCodec<Quaternion> : ValueCopy<Quaternion> {
  static void Read(const Json& j, Quaternion& v, LoadContext& ctx);
  static Json Write(const Quaternion& v, const SaveContext&);
};

template <>
struct FieldCodec<OpArg> : ValueCopy<OpArg> {
  static void Read(const Json& j, OpArg& v, LoadContext& ctx);
  static Json Write(const OpArg& v, const SaveContext&);
};

// Accepts a listed name, matched exactly, or the integer of a listed value. Other integers are
// refused, so a load cannot produce a value outside the table.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> : ValueCopy<E> {
  static void Read(const Json& j, E& v, LoadContext& ctx) {
    // The null pointer only carries the type, so that the overload for E is found; DescribeEnum
    // must not dereference it.
    const EnumTable<E>& table = DescribeEnum(static_cast<E*>(nullptr));
    if (j.is_string()) {
      for (auto& [name, value] : table)
        if (name == j.get<std::string>()) {
          v = value;
          return;
        }
      // Reached only when no name matched: the message lists the accepted names, separated by
      // commas.
      std::string names;
      for (auto& entry : table) names += (names.empty() ? "" : ", ") + entry.first;
      ctx.Fail(
          fmt::format("unknown value \"{}\" (expected one of: {})", j.get<std::string>(), names));
    }
    if (j.is_number_integer()) {
      auto raw = j.get<int64_t>();
      for (auto& entry : table)
        if (static_cast<int64_t>(entry.second) == raw) {
          v = entry.second;
          return;
        }
      ctx.Fail(fmt::format("{} is not a value of this enumeration", raw));
    }
    ctx.Fail("expected an enumeration name, found " + JsonTypeName(j));
  }
  // The first match wins, so if two names share a value the one listed earlier is saved. A value
  // without a name is written as its number.
  static Json Write(const E& v, const SaveContext&) {
    for (auto& [name, value] : DescribeEnum(static_cast<E*>(nullptr)))
      if (value == v) return name;
    return static_cast<int64_t>(v);
  }
};

// Elements must be default-constructible. std::vector<bool> does not fit, because its elements are
// not real bool references and cannot be passed to the bool codec.
template <class E>
struct FieldCodec<std::vector<E>> {
  static void Read(const Json& j, std::vector<E>& v, LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected an array, found " + JsonTypeName(j));
    // Clearing before the resize gives every element its defaults. Without it, a record element
    // that omits a member would keep the value of the old element at that place.
    v.clear();
    v.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      LoadContext::Segment seg(ctx, i);
      FieldCodec<E>::Read(j[i], v[i], ctx);
    }
  }
  static Json Write(const std::vector<E>& v, const SaveContext& save) {
    Json out = Json::array();
    for (const E& e : v) out.push_back(FieldCodec<E>::Write(e, save));
    return out;
  }
  // Each element goes through its own codec, so references inside are remapped, which assigning
  // the whole vector would not do. from and to must be different vectors, as to is emptied first.
  static void Copy(const std::vector<E>& from, std::vector<E>& to, const CloneContext& clone) {
    to.clear();
    to.resize(from.size());
    for (size_t i = 0; i < from.size(); ++i) FieldCodec<E>::Copy(from[i], to[i], clone);
  }
};

// A value that may be absent (a nested record that is only sometimes there): null is absent.
template <class E>
struct FieldCodec<std::optional<E>> {
  static void Read(const Json& j, std::optional<E>& v, LoadContext& ctx) {
    if (j.is_null()) {
      v.reset();
      return;
    }
    // A value already present is kept and read over, so members of a nested record that the JSON
    // omits keep their current values rather than going back to defaults.
    if (!v) v.emplace();
    FieldCodec<E>::Read(j, *v, ctx);
  }
  static Json Write(const std::optional<E>& v, const SaveContext& save) {
    if (!v) return nullptr;
    return FieldCodec<E>::Write(*v, save);
  }
  static void Copy(const std::optional<E>& from, std::optional<E>& to, const CloneContext& clone) {
    if (!from) {
      to.reset();
      return;
    }
    // The element codec needs an existing value to copy into. One already there is reused, and for
    // a record the members its codec does not list stay as they were.
    if (!to) to.emplace();
    FieldCodec<E>::Copy(*from, *to, clone);
  }
};

// References to objects and components of the same file, by path.
Json WriteObjectRef(const GameObject* target, const SaveContext& save);
Json WriteComponentRef(const Component* target, const SaveContext& save);

// A reference to a template ({"template": path}, with "component" and "index" to pick one) as
// read from a file, not yet followed: the template is loaded, or taken from the engine's cache,
// the first time the game follows the reference, so a scene that names many carts pays only for
// those a match uses. A missing template file is still a load error; a template that turns out
// broken when followed gives null and an engine error naming it and the reference's place.
struct TemplateReference {
  std::string templatePath;
  std::string componentType;  // empty: the first component of the field's type
  int componentIndex = 0;
  std::string file;  // where the reference was read, for messages
  std::string jsonPath;
  AssetCache* assets = nullptr;
  const TypeRegistry* registry = nullptr;
};

class DeferredTemplate : public DeferredTarget, protected TemplateReference {
 public:
  explicit DeferredTemplate(TemplateReference read) : TemplateReference(std::move(read)) {}

 protected:
  // The template's root, loaded on first use; null after reporting why not.
  GameObject* LoadRoot() const;
  Component* Pick(GameObject& root) const;
  void Report(const std::string& message) const;
};

template <class T>
class DeferredTemplateOf : public DeferredTemplate {
 public:
  explicit DeferredTemplateOf(TemplateReference read) : DeferredTemplate(std::move(read)) {}
  Followed Follow() const override {
    GameObject* root = LoadRoot();
    if (!root) return {};
    T* target = nullptr;
    if constexpr (std::is_base_of_v<GameObject, T>) {
      target = root;
    } else if (!componentType.empty()) {
      target = dynamic_cast<T*>(Pick(*root));
      if (!target) Report("component \"" + componentType + "\" does not have the field's type");
    } else {
      target = root->GetComponent<T>();
      if (!target) Report("object \"" + root->name + "\" has no component of the field's type");
    }
    if (!target) return {};
    return {target, static_cast<Object*>(target)->lifeToken()};
  }
};

// Reads a reference. A template reference that can be followed later fills `deferred` (when
// given) and returns null; one whose file is missing is loaded at once, to fail as a load error.
GameObject* ReadObjectPath(const Json& j, LoadContext& ctx, std::string* componentType,
                           int* componentIndex, TemplateReference* deferred = nullptr);
Component* PickComponent(GameObject& object, const std::string& typeName, int index,
                         LoadContext& ctx);

template <class T>
struct FieldCodec<Ref<T>> {
  static void Read(const Json& j, Ref<T>& v, LoadContext& ctx) {
    // Records read outside a scene keep no references, whatever form one was written in.
    if (j.is_null() || !ctx.resolver) {
      v = nullptr;
      return;
    }
    std::string typeName;
    int index = 0;
    TemplateReference deferred;
    GameObject* object = ReadObjectPath(j, ctx, &typeName, &index, &deferred);
    if (!deferred.templatePath.empty()) {
      v = Ref<T>::Deferred(std::make_shared<DeferredTemplateOf<T>>(std::move(deferred)));
      return;
    }
    if (!object) {
      v = nullptr;
      return;
    }
    if constexpr (std::is_base_of_v<GameObject, T>) {
      v = Ref<T>(object);
    } else {
      T* found = nullptr;
      if (!typeName.empty()) {
        found = dynamic_cast<T*>(PickComponent(*object, typeName, index, ctx));
        if (!found) ctx.Fail("component \"" + typeName + "\" does not have the field's type");
      } else {
        found = object->GetComponent<T>();
        if (!found)
          ctx.Fail("object \"" + object->name + "\" has no component of the field's type");
      }
      v = Ref<T>(found);
    }
  }
  // A reference not followed yet is followed here, so a dump reads as it always has.
  static Json Write(const Ref<T>& v, const SaveContext& save) {
    if (!v) return nullptr;
    if constexpr (std::is_base_of_v<GameObject, T>)
      return WriteObjectRef(v.get(), save);
    else
      return WriteComponentRef(v.get(), save);
  }
  static void Copy(const Ref<T>& from, Ref<T>& to, const CloneContext& clone) {
    // A template lies outside every copied tree, so the copy names the same one, still unread.
    if (from.deferred()) {
      to = from;
      return;
    }
    if (!from) {
      to = nullptr;
      return;
    }
    to = Ref<T>(static_cast<T*>(clone.Remap(const_cast<T*>(from.get()))));
  }
};

// Assets by resource path.
template <AssetType T>
struct FieldCodec<std::shared_ptr<T>> {
  // Gives each asset type's loader the same signature, returning the Asset base, so that it can be
  // passed to the type-erased load call.
  static std::shared_ptr<Asset> Load(const std::string& path, LoadContext& ctx) {
    return T::LoadAsset(path, ctx);
  }
  static void Read(const Json& j, std::shared_ptr<T>& v, LoadContext& ctx) {
    if (j.is_null()) {
      v = nullptr;
      return;
    }
    if (!j.is_string()) ctx.Fail("expected an asset path, found " + JsonTypeName(j));
    // The downcast is unchecked; it is right because the type index and the loader both come from
    // T.
    v = std::static_pointer_cast<T>(
        ctx.LoadAssetErased(std::type_index(typeid(T)), j.get<std::string>(), &Load));
  }
  // Only the path is saved, not the content, so an asset must carry the path it can be loaded from
  // again.
  static Json Write(const std::shared_ptr<T>& v, const SaveContext&) {
    if (!v) return nullptr;
    return v->assetPath;
  }
  // The clone shares the asset with its source, so a change made through one is seen by both.
  static void Copy(const std::shared_ptr<T>& from, std::shared_ptr<T>& to, const CloneContext&) {
    to = from;
  }
};

// Plain records (structs with `static void DescribeFields(RecordBuilder<T>&)`).
template <class R>
struct RecordField {
  std::string name;
  // Each function takes the field itself first: a plain function pointer captures nothing, so this
  // is how it reaches the member pointer.
  void (*read)(const RecordField&, const Json&, R&, LoadContext&);
  Json (*write)(const RecordField&, const R&, const SaveContext&);
  void (*copy)(const RecordField&, const R&, R&, const CloneContext&);
  // The member pointer, stored type-erased so the three functions above can be plain pointers.
  std::shared_ptr<void> member;
};

template <class R>
class RecordBuilder {
 public:
  // C may be a base of R, so inherited members can be listed too. Returning the builder lets calls
  // be chained.
  template <class M, class C>
  requires std::is_base_of_v<C, R> RecordBuilder& Field(std::string name, M C::*member) {
    using Ptr = M C::*;
    RecordField<R> f;
    f.name = std::move(name);
    // The shared_ptr<void> still destroys the value as a Ptr, because make_shared knew the type.
    f.member = std::make_shared<Ptr>(member);
    // This lambda and the two below capture nothing, as their conversion to function pointers
    // requires. Ptr is fixed in their code, which is what makes the cast back from void correct.
    f.read = [](const RecordField<R>& self, const Json& j, R& r, LoadContext& ctx) {
      FieldCodec<M>::Read(j, r.*(*static_cast<Ptr*>(self.member.get())), ctx);
    };
    f.write = [](const RecordField<R>& self, const R& r, const SaveContext& save) {
      return FieldCodec<M>::Write(r.*(*static_cast<Ptr*>(self.member.get())), save);
    };
    f.copy = [](const RecordField<R>& self, const R& from, R& to, const CloneContext& clone) {
      Ptr p = *static_cast<Ptr*>(self.member.get());
      FieldCodec<M>::Copy(from.*p, to.*p, clone);
    };
    fields.push_back(std::move(f));
    return *this;
  }
  std::vector<RecordField<R>> fields;
};

// The list is built on first use and kept for the rest of the run, so DescribeFields must not
// depend on state that changes.
template <Record R>
const std::vector<RecordField<R>>& RecordFields() {
  static const std::vector<RecordField<R>> fields = [] {
    RecordBuilder<R> b;
    R::DescribeFields(b);
    // The move is explicit because a returned member of a local is otherwise copied.
    return std::move(b.fields);
  }();
  return fields;
}

template <Record R>
struct FieldCodec<R> {
  // Members missing from the JSON keep their defaults; unknown members are errors unless the
  // context says to skip them.
  static void Read(const Json& j, R& v, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("expected an object, found " + JsonTypeName(j));
    const auto& fields = RecordFields<R>();
    for (auto it = j.begin(); it != j.end(); ++it) {
      LoadContext::Segment seg(ctx, it.key());
      const RecordField<R>* field = nullptr;
      // The search does not stop at the first match: if two fields share a name the later one is
      // read, just as the later one overwrites the other in Write.
      for (auto& f : fields)
        if (f.name == it.key()) field = &f;
      if (!field) {
        // The value of a skipped member is not looked at, so it may have any form.
        if (ctx.skipUnknownRecordMembers) continue;
        ctx.Fail("unknown field \"" + it.key() + "\"");
      }
      field->read(*field, it.value(), v, ctx);
    }
  }
  // Writes every listed field, even one that still has its default value.
  static Json Write(const R& v, const SaveContext& save) {
    Json out = Json::object();
    for (auto& f : RecordFields<R>()) out[f.name] = f.write(f, v, save);
    return out;
  }
  // Copies the listed fields only. A member left out of DescribeFields keeps whatever the target
  // had, so new members must be listed to reach a clone.
  static void Copy(const R& from, R& to, const CloneContext& clone) {
    for (auto& f : RecordFields<R>()) f.copy(f, from, to, clone);
  }
};

}  // namespace lancers
