# The browser build's faults and phone cases (browser_faults_test.mjs, label web), beside
# web.browser and under the same switch. The bad-data scenario also runs headless on desktop, so
# the lines the browser must show are the desktop's own.
add_test(NAME scenario.web_bad_data
  COMMAND ${CMAKE_COMMAND} -E env PH_FRESH_DATA_DIR=1
    ${PH_GAME} --headless --scenario ${CMAKE_CURRENT_LIST_DIR}/scenarios/web_bad_data.scn
    --data-dir ${CMAKE_BINARY_DIR}/scenario-data/web_bad_data
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
if(PH_WEB_TESTS AND NOT PH_SANITIZE)
  add_test(NAME web.browser_faults
    COMMAND ${PH_NODE} ${CMAKE_CURRENT_LIST_DIR}/browser_faults_test.mjs --build ${CMAKE_SOURCE_DIR}/build/web
      --shots ${CMAKE_SOURCE_DIR}/build/web-shots
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
  set_tests_properties(web.browser_faults PROPERTIES LABELS web TIMEOUT 1800 RUN_SERIAL ON)
endif()
