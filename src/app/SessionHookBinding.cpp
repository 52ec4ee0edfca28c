#include "app/SessionHookBinding.h"

#include "platform/input/SessionHooks.h"

namespace lancers {

// Nothing to bind yet: the camera and the screens are not part of this build. Scripts with
// "world" positions or clicks therefore stop with an error naming their line.
void BindSessionHooks(Engine&, SessionHooks&) {}

}  // namespace lancers
