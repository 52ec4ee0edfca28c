#include "app/WindowPresenter.h"

namespace lancers {

// Stands in until the window and renderer are wired to the runner.
std::unique_ptr<WindowPresenter> OpenWindowPresenter(Engine&, const WindowRequest&,
                                                     std::string& error) {
  error = "window support is not built in this version";
  return nullptr;
}

}  // namespace lancers
