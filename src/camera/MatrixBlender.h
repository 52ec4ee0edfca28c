#pragma once
#include "platform/core/Coroutine.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

namespace lancers {

// Blends the projection matrix of the camera on its object towards another matrix.
class MatrixBlender : public Behaviour {
 public:
  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.template Requires<Camera>();
  }

  CoroutineHandle BlendToMatrix(const Matrix4& targetMatrix, float duration);
  static Matrix4 MatrixLerp(const Matrix4& from, const Matrix4& to, float time);

 private:
  Coroutine LerpFromTo(Matrix4 src, Matrix4 dest, float duration);
};

}  // namespace lancers
