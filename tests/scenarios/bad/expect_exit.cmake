# Runs a broken scenario and checks that the runner exits with the code its first line names
# ("# exit N: why"), so that a crash never passes for a clean refusal.
file(STRINGS "${SCENARIO}" first LIMIT_COUNT 1)
string(REGEX MATCH "^# exit ([0-9]+)" _ "${first}")
if(NOT CMAKE_MATCH_1)
  message(FATAL_ERROR "${SCENARIO}: the first line must be '# exit N: <why>'")
endif()
set(expected ${CMAKE_MATCH_1})
execute_process(COMMAND "${PROGRAM}" --headless --scenario "${SCENARIO}" --data-dir "${DATA_DIR}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc STREQUAL expected)
  message(FATAL_ERROR "${SCENARIO}: exit ${rc}, expected ${expected}\n${out}\n${err}")
endif()
message(STATUS "exit ${rc} as expected\n${out}${err}")
