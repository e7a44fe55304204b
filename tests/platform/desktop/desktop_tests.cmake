# The desktop front-end's tests; include()d from tests/CMakeLists.txt after the area programs.
#  - tests_platform_desktop (the area's gtest program) needs the desktop library and SDL's headers.
#  - Each window scenario runs the game in a real window under Xvfb with Mesa's software
#    renderer and saves screenshots; then tests_platform_desktop's WindowShots cases check them.
if(TARGET tests_platform_desktop)
  target_link_libraries(tests_platform_desktop PRIVATE ph_desktop SDL2::SDL2)
  target_compile_definitions(tests_platform_desktop PRIVATE PH_DESKTOP_TESTS)
endif()

find_program(PH_XVFB_RUN xvfb-run)
# A cross build runs its tests under an emulator, with no window to open.
if(PH_XVFB_RUN AND TARGET tests_platform_desktop AND NOT CMAKE_CROSSCOMPILING)
  # Under the sanitizers a window runs several times slower, and the system GL driver (Mesa) is
  # unloaded before LeakSanitizer looks, so what it keeps cannot be named or suppressed: window
  # runs keep the address and undefined-behaviour checks, without the leak check. The headless
  # tests keep all three.
  set(PH_WINDOW_TIMEOUT 120)
  set(PH_WINDOW_SANITIZER_ENV "")
  set(PH_WINDOW_SANITIZER_ENV_MORE "")
  if(PH_SANITIZE)
    set(PH_WINDOW_TIMEOUT 900)
    set(PH_WINDOW_SANITIZER_ENV "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1")
    set(PH_WINDOW_SANITIZER_ENV_MORE ";${PH_WINDOW_SANITIZER_ENV}")
  endif()
  set(PH_DESKTOP_SHOTS ${CMAKE_BINARY_DIR}/desktop-shots)
  # Window-only scenarios here; game scenarios of tests/scenarios that also run headless there.
  set(PH_DESKTOP_SCENARIOS menu_screens house play_scene_rooms teacher_poses ads_banner_test_screen nav_walk_window finales play_crosshair_follows_screen caught
    app_background_pauses_level arrow_at_wall)
  set(shot_tests)
  foreach(name ${PH_DESKTOP_SCENARIOS})
    set(scn ${CMAKE_CURRENT_LIST_DIR}/${name}.scn)
    if(NOT EXISTS ${scn})
      set(scn ${CMAKE_CURRENT_LIST_DIR}/../../scenarios/${name}.scn)
    endif()
    add_test(NAME desktop.window.${name}
      COMMAND ${CMAKE_COMMAND}
        -DXVFB_RUN=${PH_XVFB_RUN} -DGAME=$<TARGET_FILE:prankhouse> -DROOT=${CMAKE_SOURCE_DIR}
        -DSCENARIO=${scn} -DSHOTS=${PH_DESKTOP_SHOTS}
        -DDATA=${CMAKE_BINARY_DIR}/scenario-data/desktop-${name}
        -P ${CMAKE_CURRENT_LIST_DIR}/run_window_scenario.cmake)
    set_tests_properties(desktop.window.${name} PROPERTIES FIXTURES_SETUP desktop_shots TIMEOUT ${PH_WINDOW_TIMEOUT}
      RESOURCE_LOCK desktop_shots_dir ENVIRONMENT "${PH_WINDOW_SANITIZER_ENV}")
  endforeach()
  # Every finale recorded at ten frames a second and looked at frame by frame: each about as long
  # in real time as the finale itself (12 to 40 s), so they run beside the rest.
  foreach(level 02 03 04 05 06 07 08 09 10)
    add_test(NAME desktop.finale.level${level}
      COMMAND ${CMAKE_COMMAND}
        -DXVFB_RUN=${PH_XVFB_RUN} -DGAME=$<TARGET_FILE:prankhouse> -DROOT=${CMAKE_SOURCE_DIR}
        -DSCENARIO=${CMAKE_CURRENT_LIST_DIR}/finale_level${level}.scn -DSHOTS=${PH_DESKTOP_SHOTS}
        -DDATA=${CMAKE_BINARY_DIR}/scenario-data/desktop-finale${level} -DCHECK=$<TARGET_FILE:tests_platform_desktop>
        -P ${CMAKE_CURRENT_LIST_DIR}/run_finale_recording.cmake)
    set_tests_properties(desktop.finale.level${level} PROPERTIES TIMEOUT ${PH_WINDOW_TIMEOUT}
      ENVIRONMENT "${PH_WINDOW_SANITIZER_ENV}")
  endforeach()
  # The automatic player plays level 1 in a window, at real speed, with screenshots along the way:
  # about 35 s of real time on a quiet machine, 60 s with the whole suite running beside it.
  math(EXPR PH_AUTOPLAY_WINDOW_TIMEOUT "${PH_WINDOW_TIMEOUT} * 2")
  add_test(NAME desktop.window.autoplay
    COMMAND ${CMAKE_COMMAND}
      -DXVFB_RUN=${PH_XVFB_RUN} -DGAME=$<TARGET_FILE:prankhouse> -DROOT=${CMAKE_SOURCE_DIR} -DLEVEL=1
      -DSHOTS=${PH_DESKTOP_SHOTS}/autoplay -DDATA=${CMAKE_BINARY_DIR}/scenario-data/desktop-autoplay
      -P ${CMAKE_CURRENT_LIST_DIR}/run_window_autoplay.cmake)
  set_tests_properties(desktop.window.autoplay PROPERTIES FIXTURES_SETUP desktop_shots TIMEOUT ${PH_AUTOPLAY_WINDOW_TIMEOUT}
    ENVIRONMENT "${PH_WINDOW_SANITIZER_ENV}")
  # The front-end's own window tests (WindowFrontEnd.*) need a display.
  add_test(NAME desktop.window.front_end
    COMMAND ${PH_XVFB_RUN} -a -s "-screen 0 1280x720x24" $<TARGET_FILE:tests_platform_desktop> --gtest_filter=WindowFrontEnd.*
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
  set_tests_properties(desktop.window.front_end PROPERTIES TIMEOUT ${PH_WINDOW_TIMEOUT}
    ENVIRONMENT "PH_DESKTOP_WINDOW_TESTS=1;LIBGL_ALWAYS_SOFTWARE=1;SDL_AUDIODRIVER=dummy;PH_TEST_TMP=${CMAKE_BINARY_DIR}/test-tmp${PH_WINDOW_SANITIZER_ENV_MORE}")
  add_test(NAME desktop.window.screenshots COMMAND tests_platform_desktop --gtest_filter=WindowShots.*
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
  set_tests_properties(desktop.window.screenshots PROPERTIES FIXTURES_REQUIRED desktop_shots
    ENVIRONMENT "PH_DESKTOP_SHOTS=${PH_DESKTOP_SHOTS}")
endif()
