/*
 * Resolves a "Component.Method" string against a target object, once when scene data is loaded and
 * again at each call. Read checks the binding's shape, then the registry, then the target's
 * components; Invoke repeats the lookups by name, because the target can change or die after
 * loading. Both split the name with SplitBindingMethod.
 */
#include "platform/ui/CallBinding.h"

#include "platform/core/TypeRegistry.h"

namespace lancers {

bool SplitBindingMethod(const std::string& method, std::string& type, std::string& op) {
  size_t dot = method.rfind('.');
  // "UI.Show" has its dot at 2 and gives "UI" and "Show"; "Show", ".Show" and "UI." fail here,
  // before the outputs are touched.
  if (dot == std::string::npos || dot == 0 || dot + 1 == method.size()) return false;
  type = method.substr(0, dot);
  op = method.substr(dot + 1);
  return true;
}

std::string CallBinding::Invoke() const {
  GameObject* object = target.get();
  if (!object) return "the binding's target is gone";
  std::string typeName, opName;
  if (!SplitBindingMethod(method, typeName, opName)) return "bad method \"" + method + "\"";
  Component* component = object->GetComponentByTypeName(typeName);
  if (!component) return "\"" + object->name + "\" has no \"" + typeName + "\" component";
  const OpInfo* op = component->type().FindOp(opName);
  if (!op) return "\"" + typeName + "\" has no operation \"" + opName + "\"";
  // The argument is passed as it was loaded; any conversion to the operation's kind happens within
  // this call.
  if (!CallOp(*op, *component, argument)) return "the argument does not suit " + method;
  return "";
}

namespace {

const char* KindName(OpArgKind kind) {
  switch (kind) {
    case OpArgKind::Bool:
      return "a bool";
    case OpArgKind::Int:
      return "an integer";
    case OpArgKind::Float:
      return "a number";
    case OpArgKind::String:
      return "a string";
    case OpArgKind::None:
      break;
  }
  return "no";
}

}  // namespace

void FieldCodec<CallBinding>::Read(const Json& j, CallBinding& v, LoadContext& ctx) {
  if (!j.is_object())
    ctx.Fail("expected a call binding {target, method}, found " + JsonTypeName(j));
  // Unknown members are refused, so a misspelt optional "argument" is reported rather than
  // silently dropped.
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "target" && it.key() != "method" && it.key() != "argument") {
      LoadContext::Segment seg(ctx, it.key());
      ctx.Fail("unknown member \"" + it.key() + "\" of a call binding");
    }
  if (!j.contains("target") || !j.contains("method"))
    ctx.Fail("a call binding needs \"target\" and \"method\"");
  {
    LoadContext::Segment seg(ctx, "target");
    FieldCodec<Ref<GameObject>>::Read(j["target"], v.target, ctx);
  }
  // Clears a value left from an earlier read, since the member is optional and its absence must
  // mean no argument.
  v.argument = std::monostate{};
  if (j.contains("argument")) {
    LoadContext::Segment seg(ctx, "argument");
    FieldCodec<OpArg>::Read(j["argument"], v.argument, ctx);
  }

  // Declared outside the block because the target check at the end needs it after the "method"
  // path segment has closed.
  std::string typeName;
  {
    LoadContext::Segment seg(ctx, "method");
    FieldCodec<std::string>::Read(j["method"], v.method, ctx);
    std::string opName;
    if (!SplitBindingMethod(v.method, typeName, opName))
      ctx.Fail("a binding method is \"Component.Method\", found \"" + v.method + "\"");
    const TypeRegistry* registry = ctx.registry();
    // Without a registry only the shape can be checked; this return also skips the check of the
    // target's component.
    if (!registry) return;
    const TypeInfo* type = registry->Find(typeName);
    // Fail must not return: type is dereferenced on the next line, and op soon after.
    if (!type) ctx.Fail("unknown component type \"" + typeName + "\"");
    const OpInfo* op = type->FindOp(opName);
    if (!op) ctx.Fail("\"" + typeName + "\" has no operation \"" + opName + "\"");
    bool hasArgument = !std::holds_alternative<std::monostate>(v.argument);
    // Only a probe for the conversion; the result is discarded and v.argument keeps the value as
    // written.
    OpArg converted;
    if (op->argKind == OpArgKind::None && hasArgument) ctx.Fail(v.method + " takes no argument");
    if (op->argKind != OpArgKind::None && !ConvertOpArg(v.argument, op->argKind, converted))
      ctx.Fail(v.method + " takes " + KindName(op->argKind) + " argument");
  }
  // A target that does not resolve yet is let through here, and Invoke reports it at call time.
  GameObject* object = v.target.get();
  if (object && !object->GetComponentByTypeName(typeName)) {
    LoadContext::Segment seg(ctx, "target");
    ctx.Fail("the target \"" + object->name + "\" has no \"" + typeName + "\" component");
  }
}

Json FieldCodec<CallBinding>::Write(const CallBinding& v, const SaveContext& save) {
  Json out = Json::object();
  out["target"] = FieldCodec<Ref<GameObject>>::Write(v.target, save);
  out["method"] = v.method;
  // Left out when empty, so that reading it back gives an empty argument again.
  if (!std::holds_alternative<std::monostate>(v.argument))
    out["argument"] = FieldCodec<OpArg>::Write(v.argument, save);
  return out;
}

void FieldCodec<CallBinding>::Copy(const CallBinding& from, CallBinding& to,
                                   const CloneContext& clone) {
  FieldCodec<Ref<GameObject>>::Copy(from.target, to.target, clone);
  to.method = from.method;
  to.argument = from.argument;
}

}  // namespace lancers
