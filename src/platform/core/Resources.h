#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Template.h"

namespace lancers {

// Assets by resource path under assets/Resources/, for the current engine.
class Resources {
 public:
  // A template from "<path>.json"; null (with a log line naming the problem) when it fails.
  static std::shared_ptr<Template> LoadTemplate(const std::string& path);
  // A text resource from "<path>.txt"; nullopt when there is none.
  static std::optional<std::string> LoadText(const std::string& path);
};

}  // namespace lancers
