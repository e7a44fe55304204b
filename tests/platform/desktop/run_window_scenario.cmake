# Runs one scenario in a window under Xvfb, saving its screenshots into SHOTS (made afresh for
# each scenario's own files). Software GL keeps the pictures the same on every machine.
foreach(v XVFB_RUN GAME ROOT SCENARIO SHOTS DATA)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "run_window_scenario: ${v} is not set")
  endif()
endforeach()
file(MAKE_DIRECTORY ${SHOTS})
file(STRINGS ${SCENARIO} shots REGEX "^screenshot ")
foreach(line ${shots})
  string(REGEX REPLACE "^screenshot +" "" png "${line}")
  file(REMOVE ${SHOTS}/${png})
endforeach()
set(ENV{LIBGL_ALWAYS_SOFTWARE} 1)
set(ENV{PH_FRESH_DATA_DIR} 1)
set(ENV{SDL_AUDIODRIVER} dummy)
execute_process(
  COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24" ${GAME} --root ${ROOT} --scenario ${SCENARIO} --data-dir ${DATA}
  WORKING_DIRECTORY ${SHOTS}
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${SCENARIO} in a window exited with ${rc}")
endif()
