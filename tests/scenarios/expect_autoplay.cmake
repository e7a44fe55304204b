# Runs the automatic player headless and checks both its exit code and its level line:
#   PROGRAM, DATA_DIR   the game and a data folder of the test's own (emptied first)
#   OPEN_WITH           optional: levels played first (--autoplay N) to open LEVEL in the store
#   ARGS                the run itself, e.g. "--autoplay 2 --autoplay-plan caught"
#   EXPECT              a regular expression the run's output must match
foreach(v PROGRAM DATA_DIR ARGS EXPECT)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "expect_autoplay: ${v} is not set")
  endif()
endforeach()
separate_arguments(args UNIX_COMMAND "${ARGS}")
set(ENV{PH_FRESH_DATA_DIR} 1)
if(DEFINED OPEN_WITH)
  execute_process(COMMAND ${PROGRAM} --headless --autoplay ${OPEN_WITH} --data-dir ${DATA_DIR}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "opening the level with --autoplay ${OPEN_WITH} exited ${rc}:\n${out}${err}")
  endif()
  message(STATUS "opened with: ${out}")
  unset(ENV{PH_FRESH_DATA_DIR})  # the next run plays from the store this one left
endif()
execute_process(COMMAND ${PROGRAM} --headless ${args} --data-dir ${DATA_DIR}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message(STATUS "${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "prankhouse --headless ${ARGS} exited ${rc}:\n${out}${err}")
endif()
if(NOT out MATCHES "${EXPECT}")
  message(FATAL_ERROR "the run's output does not match \"${EXPECT}\":\n${out}")
endif()
