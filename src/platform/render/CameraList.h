#pragma once
#include <vector>

#include "platform/core/Engine.h"

namespace lancers {

class Camera;

// The cameras that are enabled on active objects, in the order they were switched on. Cameras
// keep it up to date themselves; it is what Camera::main() and the render system read.
class CameraList : public EngineService {
 public:
  explicit CameraList(Engine&) {}

  void Add(Camera& camera);
  void Remove(Camera& camera);
  const std::vector<Camera*>& cameras() const { return cameras_; }
  // The enabled cameras sorted by depth (lowest first), ties in switch-on order.
  std::vector<Camera*> ByDepth() const;
  // ByDepth from the last camera that clears to a solid colour on: that clear covers the whole
  // frame, so what the cameras before it draw would never be seen (a camera kept on under the
  // one that takes over draws for nothing).
  std::vector<Camera*> Shown() const;

 private:
  std::vector<Camera*> cameras_;
};

}  // namespace lancers
