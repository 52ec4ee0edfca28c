#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/OpArg.h"

namespace lancers {

// One serialized field of a component type.
struct FieldInfo {
  std::string name;
  std::function<void(Component&, const Json&, LoadContext&)> read;
  std::function<Json(const Component&, const SaveContext&)> write;
  std::function<void(const Component&, Component&, const CloneContext&)> copy;
};

enum class OpArgKind { None, Bool, Int, Float, String };

// One named operation: a method without arguments or with one bool, int, float or string.
struct OpInfo {
  std::string name;
  OpArgKind argKind = OpArgKind::None;
  std::function<void(Component&, const OpArg&)> call;
};

// Everything the engine knows about a component type: how to make one, its execution order,
// its serialized fields and its named operations.
class TypeInfo {
 public:
  std::string name;
  std::type_index cppType = typeid(void);
  int executionOrder = 0;
  bool isBehaviour = false;
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::vector<OpInfo> ops;
  // Companion types added to the same object when this one is added.
  std::vector<std::type_index> required;
  // Set when the type is registered: it does not override the per-frame hook, so it is never
  // called for it.
  bool skipUpdate = true;
  bool skipFixedUpdate = true;
  bool skipLateUpdate = true;

  const FieldInfo* FindField(std::string_view field) const;
  const OpInfo* FindOp(std::string_view op) const;
};

// Converts an argument to the kind an operation takes; false when it cannot.
bool ConvertOpArg(const OpArg& in, OpArgKind kind, OpArg& out);
// Calls `op` on `component` with `arg` converted to the operation's kind; false on a mismatch.
bool CallOp(const OpInfo& op, Component& component, const OpArg& arg);

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  TypeBuilder& Order(int order) {
    info_.executionOrder = order;
    return *this;
  }

  // `validate`, when given, is called with the value read (or with the component and the
  // value, for checks against fields read earlier) and returns a problem text (empty when the
  // value is fine); a problem is a load error at the field's JSON path.
  template <class M, class C, class V = std::nullptr_t>
    requires std::is_base_of_v<C, T>
  TypeBuilder& Field(std::string name, M C::*member, V validate = nullptr) {
    FieldInfo f;
    f.name = name;
    f.read = [member, validate](Component& c, const Json& j, LoadContext& ctx) {
      M& value = static_cast<T&>(c).*member;
      FieldCodec<M>::Read(j, value, ctx);
      if constexpr (!std::is_same_v<V, std::nullptr_t>) {
        std::string problem;
        if constexpr (std::is_invocable_v<V, const T&, const M&>)
          problem = validate(static_cast<const T&>(c), value);
        else
          problem = validate(value);
        if (!problem.empty()) ctx.Fail(problem);
      }
    };
    f.write = [member](const Component& c, const SaveContext& save) {
      return FieldCodec<M>::Write(static_cast<const T&>(c).*member, save);
    };
    f.copy = [member](const Component& from, Component& to, const CloneContext& clone) {
      FieldCodec<M>::Copy(static_cast<const T&>(from).*member, static_cast<T&>(to).*member, clone);
    };
    // A base described twice (by its declared Base and by hand) still gives one of each field;
    // the later description wins.
    for (FieldInfo& existing : info_.fields)
      if (existing.name == f.name) {
        existing = std::move(f);
        return *this;
      }
    info_.fields.push_back(std::move(f));
    return *this;
  }

  template <class C, class R>
    requires std::is_base_of_v<C, T>
  TypeBuilder& Op(std::string name, R (C::*method)()) {
    info_.ops.push_back({std::move(name), OpArgKind::None,
                         [method](Component& c, const OpArg&) { (static_cast<T&>(c).*method)(); }});
    return *this;
  }
  template <class C, class R, class A>
    requires std::is_base_of_v<C, T>
  TypeBuilder& Op(std::string name, R (C::*method)(A)) {
    using Arg = std::remove_cvref_t<A>;
    OpArgKind kind = ArgKindOf<Arg>();
    info_.ops.push_back({std::move(name), kind, [method](Component& c, const OpArg& arg) {
                           (static_cast<T&>(c).*method)(std::get<Arg>(arg));
                         }});
    return *this;
  }

  template <class Companion>
  TypeBuilder& Requires() {
    info_.required.push_back(typeid(Companion));
    return *this;
  }

 private:
  template <class A>
  static constexpr OpArgKind ArgKindOf() {
    if constexpr (std::is_same_v<A, bool>) return OpArgKind::Bool;
    else if constexpr (std::is_same_v<A, int>) return OpArgKind::Int;
    else if constexpr (std::is_same_v<A, float>) return OpArgKind::Float;
    else {
      static_assert(std::is_same_v<A, std::string>, "operations take bool, int, float or string");
      return OpArgKind::String;
    }
  }

  TypeInfo& info_;
};

template <class T>
concept Describable = requires(TypeBuilder<T>& b) { T::Describe(b); };

namespace type_detail {

// A hook counts as overridden when the name found from T is not Component's own (an override
// T cannot show, private or protected, counts as one).
template <class T>
constexpr bool OverridesUpdate() {
  if constexpr (requires { &T::Update; })
    return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
  else
    return true;
}
template <class T>
constexpr bool OverridesFixedUpdate() {
  if constexpr (requires { &T::FixedUpdate; })
    return !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
  else
    return true;
}
template <class T>
constexpr bool OverridesLateUpdate() {
  if constexpr (requires { &T::LateUpdate; })
    return !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
  else
    return true;
}

// Whether T declares its base component type with `using Base = ...;`.
template <class T>
constexpr bool DeclaresBase() {
  if constexpr (requires { typename T::Base; })
    return std::is_base_of_v<Component, typename T::Base> && !std::is_same_v<typename T::Base, T>;
  else
    return false;
}

// Describes `Owner`'s part of T: its declared base's part first, then the fields Owner's own
// Describe adds. A Describe that Owner only inherits from its base is not run twice.
template <class T, class Owner>
void DescribeChain(TypeBuilder<T>& builder) {
  if constexpr (DeclaresBase<Owner>()) {
    using B = typename Owner::Base;
    DescribeChain<T, B>(builder);
    if constexpr (requires(TypeBuilder<T> & b) { Owner::Describe(b); }) {
      if constexpr (requires(TypeBuilder<T> & b) { B::Describe(b); }) {
        using Fn = void (*)(TypeBuilder<T>&);
        if (static_cast<Fn>(&Owner::Describe) == static_cast<Fn>(&B::Describe)) return;
      }
      Owner::Describe(builder);
    }
  } else if constexpr (requires(TypeBuilder<T> & b) { Owner::Describe(b); }) {
    Owner::Describe(builder);
  }
}

}  // namespace type_detail

// The component types known to the engine, by name and by C++ type.
class TypeRegistry {
 public:
  TypeRegistry();
  ~TypeRegistry();

  template <class T>
  TypeBuilder<T> Register(std::string name) {
    static_assert(std::is_base_of_v<Component, T>);
    TypeInfo& info = Add(name, typeid(T));
    info.isBehaviour = std::is_base_of_v<Behaviour, T>;
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
      info.create = [] { return std::unique_ptr<Component>(new T()); };
    info.skipUpdate = !type_detail::OverridesUpdate<T>();
    info.skipFixedUpdate = !type_detail::OverridesFixedUpdate<T>();
    info.skipLateUpdate = !type_detail::OverridesLateUpdate<T>();
    TypeBuilder<T> builder(info);
    type_detail::DescribeChain<T, T>(builder);
    return builder;
  }

  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(std::type_index type) const;
  template <class T>
  const TypeInfo& Get() const {
    const TypeInfo* info = Find(typeid(T));
    if (!info) MissingType(typeid(T).name());
    return *info;
  }
  std::vector<const TypeInfo*> All() const;

 private:
  TypeInfo& Add(const std::string& name, std::type_index type);
  [[noreturn]] static void MissingType(const char* cppName);

  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::map<std::string, TypeInfo*, std::less<>> byName_;
  std::map<std::type_index, TypeInfo*> byType_;
};

}  // namespace lancers
