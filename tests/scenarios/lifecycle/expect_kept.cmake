# Kills the game right after "background" (killed_after_background.scn), then checks in a second
# run over the same data folder that nothing written before it was lost (after_kill.scn).
file(REMOVE_RECURSE ${DATA_DIR})
execute_process(COMMAND ${PROGRAM} --headless --scenario ${DIR}/killed_after_background.scn --data-dir ${DATA_DIR}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT out MATCHES "App: will enter background")
  message(FATAL_ERROR "the first run was to be killed after \"background\", but ended with ${rc}:\n${out}\n${err}")
endif()
execute_process(COMMAND ${PROGRAM} --headless --scenario ${DIR}/after_kill.scn --data-dir ${DATA_DIR}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "after the kill (${rc}):\n${out}\n${err}")
endif()
message(STATUS "killed after background; kept what was written before it")
