#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/OpArg.h"

namespace lancers {

// Messages from outside the frame loop (the host application around the game, an ad or store
// SDK) to a named object: "call operation `method` on the object called `objectName`". Post may
// be called from any thread; the engine delivers everything posted at the start of its next
// frame, on the main thread, in the order posted, through GameObject::SendMessage (the active
// scene and the objects kept across loads are searched). A message for an object or operation
// that does not exist is dropped with an engine warning.
class HostMessageQueue {
 public:
  void Post(std::string objectName, std::string method, OpArg arg = {});
  // Delivers the messages posted so far; returns how many reached an operation. Messages posted
  // while delivering wait for the next call.
  int Deliver();
  size_t pending() const;
  // Drops what is waiting (Engine::StartOver).
  void Clear();

 private:
  struct Message {
    std::string objectName;
    std::string method;
    OpArg arg;
  };
  mutable std::mutex mutex_;
  std::vector<Message> queue_;
};

}  // namespace lancers
