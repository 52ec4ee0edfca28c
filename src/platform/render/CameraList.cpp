/*
 * Holds unowned pointers to the enabled cameras and works out draw order on copies, so the list
 * itself stays in switch-on order.
 */
#include "platform/render/CameraList.h"

#include <algorithm>
#include <iterator>

#include "platform/render/Camera.h"

namespace lancers {

void CameraList::Add(Camera& camera) {
  // A second Add leaves the camera at its first place.
  if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end())
    cameras_.push_back(&camera);
}

void CameraList::Remove(Camera& camera) {
  std::erase(cameras_, &camera);
}

std::vector<Camera*> CameraList::ByDepth() const {
  std::vector<Camera*> out = cameras_;
  std::stable_sort(out.begin(), out.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return out;
}

}  // namespace lancers

namespace lancers {

std::vector<Camera*> CameraList::Shown() const {
  std::vector<Camera*> out = ByDepth();
  auto last = std::find_if(out.rbegin(), out.rend(), [](const Camera* camera) {
    return camera->clearFlags == CameraClearFlags::SolidColor;
  });
  // base() is one past the match, so prev keeps the clearing camera: of SolidColor, SolidColor,
  // Depth only the first goes. Without a match all stay.
  if (last != out.rend()) out.erase(out.begin(), std::prev(last.base()));
  return out;
}

}  // namespace lancers
