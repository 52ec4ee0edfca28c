#pragma once
#include "platform/core/MathTypes.h"

namespace lancers {

// A component whose colour can be read and set from outside: sprites, text meshes and screen
// widgets. Animations fade anything that is Tintable through its alpha.
class Tintable {
 public:
  virtual ~Tintable() = default;
  virtual Color GetColor() const = 0;
  virtual void SetColor(const Color& color) = 0;
};

}  // namespace lancers
