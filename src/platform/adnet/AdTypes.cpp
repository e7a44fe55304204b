/*
 * Gives each banner position the lower-case word used in the sandbox's log lines; a value outside
 * the enum yields "?" instead of failing.
 */
#include "platform/adnet/AdTypes.h"

namespace eng {

const char* ad_position_name(AdPosition p) noexcept {
  switch (p) {
    case AdPosition::Top: return "top";
    case AdPosition::Bottom: return "bottom";
    case AdPosition::TopLeft: return "top-left";
    case AdPosition::TopRight: return "top-right";
    case AdPosition::BottomLeft: return "bottom-left";
    case AdPosition::BottomRight: return "bottom-right";
  }
  return "?";
}

}  // namespace eng
