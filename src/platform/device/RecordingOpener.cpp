/*
 * Appends each address, duplicates included, and always reports success.
 */
#include "platform/device/RecordingOpener.h"

namespace eng {

bool RecordingOpener::open(const std::string& address) {
  opened_.push_back(address);
  return true;
}

}  // namespace eng
