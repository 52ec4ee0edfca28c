#include "camera/MatrixBlender.h"

namespace lancers {

CoroutineHandle MatrixBlender::BlendToMatrix(const Matrix4& targetMatrix, float duration) {
  (void)targetMatrix;
  (void)duration;
  return {};
}

Matrix4 MatrixBlender::MatrixLerp(const Matrix4& from, const Matrix4& to, float time) {
  (void)to;
  (void)time;
  return from;
}

Coroutine MatrixBlender::LerpFromTo(Matrix4 src, Matrix4 dest, float duration) {
  (void)src;
  (void)dest;
  (void)duration;
  co_return;
}

}  // namespace lancers
