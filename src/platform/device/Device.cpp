#include "platform/device/Device.h"

namespace eng {

Device::~Device() = default;

}  // namespace eng
