# Plays one level with the automatic player in a window under Xvfb, from a fresh data folder, and
# saves its screenshots along the way into SHOTS (emptied first); tests_platform_desktop's WindowShots cases
# look at them after.
foreach(v XVFB_RUN GAME ROOT LEVEL SHOTS DATA)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "run_window_autoplay: ${v} is not set")
  endif()
endforeach()
file(REMOVE_RECURSE ${SHOTS})
set(ENV{LIBGL_ALWAYS_SOFTWARE} 1)
set(ENV{PH_FRESH_DATA_DIR} 1)
set(ENV{SDL_AUDIODRIVER} dummy)
execute_process(
  COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24" ${GAME} --root ${ROOT} --autoplay ${LEVEL} --autoplay-shots ${SHOTS}
    --data-dir ${DATA}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message(STATUS "${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "--autoplay ${LEVEL} in a window exited with ${rc}:\n${out}${err}")
endif()
