/*
 * Asks the page to open an address; an answer of 0 is logged as an error and returned as false.
 */
#include "platform/web/WebOpener.h"

#include "platform/core/Log.h"

extern "C" int ph_web_open_address(const char* address);

namespace eng {

bool WebOpener::open(const std::string& address) {
  if (ph_web_open_address(address.c_str()) != 0) return true;
  log_.error("Open address: the browser refused to open " + address);
  return false;
}

}  // namespace eng
