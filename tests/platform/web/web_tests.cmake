# The browser build in Debian's Chromium (label web); include()d from tests/CMakeLists.txt. It needs
# build/web (cmake --preset web) and the test's npm client (scripts/web-deps brings both's parts);
# ./test builds them first and turns this on (PH_WEB_TESTS=0 ./test leaves it out). The asan suite
# skips it: the browser build is the same.
option(PH_WEB_TESTS "Run the browser build's test in Chromium" OFF)
if(PH_WEB_TESTS AND NOT PH_SANITIZE)
  find_program(PH_NODE node REQUIRED)
  set(PH_WEB_TEST_ARGS "" CACHE STRING "More arguments for browser_test.mjs (e.g. --no-autoplay, --figures)")
  separate_arguments(ph_web_args UNIX_COMMAND "${PH_WEB_TEST_ARGS}")
  add_test(NAME web.browser
    COMMAND ${PH_NODE} ${CMAKE_CURRENT_LIST_DIR}/browser_test.mjs --build ${CMAKE_SOURCE_DIR}/build/web
      --shots ${CMAKE_SOURCE_DIR}/build/web-shots ${ph_web_args}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
  # Level 1 is played with software WebGL at the phone's full pixel count.
  set_tests_properties(web.browser PROPERTIES LABELS web TIMEOUT 2400 RUN_SERIAL ON)
  # Without Chromium: the launcher's kills and FAIL lines with a stand-in browser that fails, and the
  # local server (tools/web/serve.mjs) on its own.
  add_test(NAME web.browser_launcher COMMAND ${PH_NODE} ${CMAKE_CURRENT_LIST_DIR}/browser_support_test.mjs
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
  add_test(NAME web.serve COMMAND ${PH_NODE} ${CMAKE_SOURCE_DIR}/tests/tools/web/serve_test.mjs
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
  set_tests_properties(web.browser_launcher web.serve PROPERTIES LABELS web TIMEOUT 120)
endif()
