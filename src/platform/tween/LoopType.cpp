/*
 * Supplies the LoopType names from a static table built on first call, so the returned reference
 * stays valid.
 */
#include "platform/tween/LoopType.h"

namespace lancers {

const std::vector<std::pair<std::string, LoopType>>& DescribeEnum(LoopType*) {
  static const std::vector<std::pair<std::string, LoopType>> table{{"Restart", LoopType::Restart},
                                                                   {"Yoyo", LoopType::Yoyo}};
  return table;
}

}  // namespace lancers
