#pragma once
#include <cstdint>
#include <memory>

namespace lancers {

// Shared between an object and every Ref to it, so a Ref can tell that its target is gone
// without owning it.
struct LifeToken {
  bool alive = true;
  bool destroyRequested = false;
  bool destroyDue = false;  // asked for the end of this frame: no more Start or frame hooks
};

// Base of everything a scene holds (game objects and components).
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }
  // True once Destroy has been asked, before it takes effect at the end of the frame.
  bool IsDestroyRequested() const { return life_->destroyRequested; }
  uint64_t instanceId() const { return id_; }

 private:
  std::shared_ptr<LifeToken> life_;
  uint64_t id_;
};

}  // namespace lancers
