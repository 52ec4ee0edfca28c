/*
 * Moves a camera's projection from its present matrix to a target one over a given time, setting
 * an in-between matrix frame by frame from a coroutine. A new request stops the running blend and
 * starts from the matrix that blend last set, so the picture does not jump back.
 */
#include "camera/MatrixBlender.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace lancers {

CoroutineHandle MatrixBlender::BlendToMatrix(const Matrix4& targetMatrix, float duration) {
  StopAllCoroutines();
  Camera* camera = GetComponent<Camera>();
  if (!camera) return {};
  // Blend from the matrix as set, not as shown: the camera applies its field-of-view zoom on
  // top of whatever this sets.
  const Matrix4 from =
      camera->hasCustomProjection() ? camera->customProjectionMatrix() : camera->projectionMatrix();
  return StartCoroutine(LerpFromTo(from, targetMatrix, duration));
}

Matrix4 MatrixBlender::MatrixLerp(const Matrix4& from, const Matrix4& to, float time) {
  const float t = std::clamp(time, 0.0f, 1.0f);
  Matrix4 result;
  for (int column = 0; column < 4; ++column)
    for (int row = 0; row < 4; ++row)
      result[column][row] = from[column][row] + (to[column][row] - from[column][row]) * t;
  return result;
}

Coroutine MatrixBlender::LerpFromTo(Matrix4 src, Matrix4 dest, float duration) {
  const float start = Time::time();
  // A duration of zero or less skips the loop and leaves just the final set.
  while (Time::time() - start < duration) {
    if (Camera* camera = GetComponent<Camera>())
      camera->SetProjectionMatrix(MatrixLerp(src, dest, (Time::time() - start) / duration));
    co_await NextFrame{};
  }
  // The loop ends before its fraction reaches 1, so the exact target is set here.
  if (Camera* camera = GetComponent<Camera>()) camera->SetProjectionMatrix(dest);
}

}  // namespace lancers
