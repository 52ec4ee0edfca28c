#pragma once
#include <string>

#include "platform/core/FieldCodec.h"
#include "platform/core/GameObject.h"
#include "platform/core/OpArg.h"
#include "platform/core/Ref.h"

namespace lancers {

// A call wired in scene data: a registered operation ("Component.Method") on a component of
// the target object, with an optional argument. In JSON:
//   {"target": "Canvas/DrawLayer", "method": "UIManager.ShowSettings", "argument": 3}
// The loader checks the type, the operation, the argument and the target's component, so a
// broken binding is a load error at its own JSON path.
struct CallBinding {
  Ref<GameObject> target;
  std::string method;
  OpArg argument;

  // Makes the call; returns what went wrong (target gone, component missing, …) or "".
  std::string Invoke() const;
};

// Splits "Type.Method" at its last dot; false when either side is empty.
bool SplitBindingMethod(const std::string& method, std::string& type, std::string& op);

template <>
struct FieldCodec<CallBinding> {
  static void Read(const Json& j, CallBinding& v, LoadContext& ctx);
  static Json Write(const CallBinding& v, const SaveContext& save);
  static void Copy(const CallBinding& from, CallBinding& to, const CloneContext& clone);
};

}  // namespace lancers
