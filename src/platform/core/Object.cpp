/*
 * Numbers objects from 1 and marks their shared life token dead on destruction.
 */
#include "platform/core/Object.h"

#include <atomic>

namespace lancers {

namespace {
std::atomic<uint64_t> nextInstanceId{1};
}

Object::Object() : life_(std::make_shared<LifeToken>()), id_(nextInstanceId++) {}

Object::~Object() { life_->alive = false; }

}  // namespace lancers
