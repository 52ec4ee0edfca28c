/*
 * Picks browser or desktop behaviour at compile time; in a page, Persist() does nothing unless the
 * page's script has defined the hook.
 */
#include "platform/system/StorageSync.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace lancers {

#ifdef __EMSCRIPTEN__
void StorageSync::Persist() {
  EM_ASM({
    if (Module.lancersPersist) Module.lancersPersist();
  });
}
const char* StorageSync::JournalMode() {
  return "delete";
}
#else
void StorageSync::Persist() {}
const char* StorageSync::JournalMode() {
  return "wal";
}
#endif

}  // namespace lancers
