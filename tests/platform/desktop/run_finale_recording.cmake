# Plays one finale in a window under Xvfb (the scenario finale_levelNN.scn), recording ten small
# frames a second into SHOTS/finale_levelNN/, then has tests_platform_desktop look at every frame.
foreach(v XVFB_RUN GAME ROOT SCENARIO SHOTS DATA CHECK)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "run_finale_recording: ${v} is not set")
  endif()
endforeach()
get_filename_component(name ${SCENARIO} NAME_WE)
set(frames ${SHOTS}/${name})
file(REMOVE_RECURSE ${frames})
file(MAKE_DIRECTORY ${frames})
set(ENV{LIBGL_ALWAYS_SOFTWARE} 1)
set(ENV{PH_FRESH_DATA_DIR} 1)
set(ENV{SDL_AUDIODRIVER} dummy)
execute_process(
  COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24" ${GAME} --root ${ROOT} --scenario ${SCENARIO} --data-dir ${DATA}
    --record-frames ${frames}
  WORKING_DIRECTORY ${SHOTS}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${SCENARIO} in a window exited with ${rc}:\n${out}${err}")
endif()
set(ENV{PH_FINALE_FRAMES} ${frames})
execute_process(COMMAND ${CHECK} --gtest_filter=WindowFinale.* RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the recording of ${name} (${frames}) shows black:\n${out}${err}")
endif()
