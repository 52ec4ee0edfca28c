/*
 * Registers the component classes of the services, each under a string equal to its class name, so
 * that code holding the registry can refer to them by text.
 */
#include "services/RegisterServicesTypes.h"

#include "platform/core/TypeRegistry.h"
#include "services/ABTestManager.h"
#include "services/ADManager.h"
#include "services/AdOverlay.h"
#include "services/PushItem.h"
#include "services/TimeGame.h"

namespace lancers {

void RegisterServicesTypes(TypeRegistry& registry) {
  registry.Register<ABTestManager>("ABTestManager");
  registry.Register<TimeGame>("TimeGame");
  registry.Register<ADManager>("ADManager");
  registry.Register<AdOverlay>("AdOverlay");
  registry.Register<PushItem>("PushItem");
}

}  // namespace lancers
