/*
 * Supplies what the record templates need from the engine: a naming context that writes object
 * references as paths from the root, and the current engine's asset cache.
 */
#include "platform/core/JsonRecord.h"

#include "platform/core/Engine.h"
#include "platform/core/ObjectPath.h"

namespace lancers {
namespace JsonRecord {

namespace {
class RootPathNamer : public SaveContext {
 public:
  std::string PathOf(const GameObject& object) const override { return PathFromRoot(object); }
};
}  // namespace

const SaveContext& WriteContext() {
  static const RootPathNamer namer;
  return namer;
}

AssetCache* Assets() {
  Engine* e = Engine::Current();
  return e ? &e->assets() : nullptr;
}

}  // namespace JsonRecord
}  // namespace lancers
