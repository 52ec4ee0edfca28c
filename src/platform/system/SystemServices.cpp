/*
 * Holds one process-wide pointer, borrowed rather than owned, so the installed object must be
 * uninstalled before it dies.
 */
#include "platform/system/SystemServices.h"

namespace lancers {

namespace {
SystemServices* currentServices = nullptr;
}  // namespace

SystemServices* SystemServices::Current() {
  return currentServices;
}

void SystemServices::SetCurrent(SystemServices* services) {
  currentServices = services;
}

}  // namespace lancers
