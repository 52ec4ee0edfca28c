#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace lancers {

// A multicast event. Subscribers are called in subscription order; unsubscribing during a raise
// is safe (the removed handler is skipped).
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Token = int;

  Token Subscribe(Handler handler) {
    handlers_.push_back({nextToken_, std::move(handler)});
    return nextToken_++;
  }
  void Unsubscribe(Token token) {
    for (auto& entry : handlers_)
      if (entry.token == token) entry.handler = nullptr;
  }
  bool HasSubscribers() const {
    for (auto& entry : handlers_)
      if (entry.handler) return true;
    return false;
  }
  void Raise(Args... args) {
    size_t count = handlers_.size();
    ++raising_;
    for (size_t i = 0; i < count; ++i) {
      Handler handler = handlers_[i].handler;
      if (handler) handler(args...);
    }
    // Compact only at the outermost raise so nested raises keep valid indices.
    if (--raising_ == 0) std::erase_if(handlers_, [](const Entry& e) { return !e.handler; });
  }
  void Clear() { handlers_.clear(); }

 private:
  struct Entry {
    Token token;
    Handler handler;
  };
  std::vector<Entry> handlers_;
  Token nextToken_ = 1;
  int raising_ = 0;
};

}  // namespace lancers
