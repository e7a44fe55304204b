# The game in a browser: the same engine, game and app code built with emscripten, the desktop's
# SDL2 + GL ES 3 front-end drawing through WebGL 2, and the browser's own parts in src/platform/web.
# The libraries come from scripts/web-deps (Debian's source packages built with emcc); nothing is
# fetched here: emscripten's ports stay off.
set(PH_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "Libraries built by scripts/web-deps")
foreach(lib SDL2 BulletDynamics BulletCollision LinearMath sqlite3)
  if(NOT EXISTS "${PH_WEB_DEPS}/lib/lib${lib}.a")
    message(FATAL_ERROR "${PH_WEB_DEPS}/lib/lib${lib}.a is missing: run scripts/web-deps first")
  endif()
endforeach()

# Threads are real (the store's checkpoints, the ad sandbox, background scene parses): shared
# memory, so every object is built with -pthread. C++ exceptions are native wasm ones.
set(ph_web_compile -pthread -fwasm-exceptions)
add_compile_options(${ph_web_compile}
  "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${CMAKE_SOURCE_DIR}/cmake/web-compat/web_compat.h>"
  $<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)
add_link_options(-pthread -fwasm-exceptions)

add_library(ph_web_deps INTERFACE)
target_include_directories(ph_web_deps SYSTEM INTERFACE "${CMAKE_SOURCE_DIR}/cmake/web-compat" "${PH_WEB_DEPS}/include" "${PH_WEB_DEPS}/include/bullet")
target_link_libraries(ph_web_deps INTERFACE
  "${PH_WEB_DEPS}/lib/libSDL2.a" "${PH_WEB_DEPS}/lib/libBulletDynamics.a"
  "${PH_WEB_DEPS}/lib/libBulletCollision.a" "${PH_WEB_DEPS}/lib/libLinearMath.a" "${PH_WEB_DEPS}/lib/libsqlite3.a")
target_compile_definitions(ph_web_deps INTERFACE GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL)

file(GLOB_RECURSE PH_ENGINE_SOURCES CONFIGURE_DEPENDS src/platform/*.cpp)
list(FILTER PH_ENGINE_SOURCES EXCLUDE REGEX "src/platform/(desktop|android|web)/")
add_library(ph_engine STATIC ${PH_ENGINE_SOURCES})
target_include_directories(ph_engine PUBLIC src)
target_link_libraries(ph_engine PUBLIC ph_web_deps PRIVATE ph_warnings)

file(GLOB_RECURSE PH_GAME_SOURCES CONFIGURE_DEPENDS
  src/flow/*.cpp src/level/*.cpp src/cutscenes/*.cpp src/audio/*.cpp src/ads/*.cpp
  src/rewards/*.cpp src/services/*.cpp src/game/*.cpp)
add_library(ph_game STATIC ${PH_GAME_SOURCES})
target_link_libraries(ph_game PUBLIC ph_engine PRIVATE ph_warnings)

# The desktop front-end (SDL2 + GL ES 3) is the browser's too; the fonts come from the packed data.
file(GLOB_RECURSE PH_DESKTOP_SOURCES CONFIGURE_DEPENDS src/platform/desktop/*.cpp)
add_library(ph_desktop STATIC ${PH_DESKTOP_SOURCES})
target_link_libraries(ph_desktop PUBLIC ph_engine PRIVATE ph_warnings)

file(GLOB PH_WEB_SOURCES CONFIGURE_DEPENDS src/platform/web/*.cpp)
add_library(ph_web STATIC ${PH_WEB_SOURCES})
target_link_libraries(ph_web PUBLIC ph_desktop PRIVATE ph_warnings)

file(GLOB PH_APP_SOURCES CONFIGURE_DEPENDS src/app/*.cpp src/app/web/*.cpp)
list(REMOVE_ITEM PH_APP_SOURCES ${CMAKE_SOURCE_DIR}/src/app/main.cpp ${CMAKE_SOURCE_DIR}/src/app/web/main.cpp)
list(FILTER PH_APP_SOURCES EXCLUDE REGEX "src/app/Android")
add_library(ph_app STATIC ${PH_APP_SOURCES})
target_link_libraries(ph_app PUBLIC ph_game ph_web PRIVATE ph_warnings)

# The page's data: the game's scenes, resources, assets and fonts under /game.
set(PH_WEB_FONTS /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
  /usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf)
set(ph_data_args)
set(ph_data_files)
foreach(dir scenes resources assets)
  list(APPEND ph_data_args "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/${dir}@/game/${dir}")
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*)
  list(APPEND ph_data_files ${files})
endforeach()
foreach(font ${PH_WEB_FONTS})
  get_filename_component(name ${font} NAME)
  list(APPEND ph_data_args "SHELL:--preload-file ${font}@/game/fonts/${name}")
  list(APPEND ph_data_files ${font})
endforeach()

set(ph_web_dir "${CMAKE_SOURCE_DIR}/src/platform/web")
add_executable(prankhouse src/app/web/main.cpp)
set_target_properties(prankhouse PROPERTIES SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}")
target_link_libraries(prankhouse PRIVATE ph_app ph_warnings)
target_link_options(prankhouse PRIVATE
  "SHELL:-s MIN_WEBGL_VERSION=2" "SHELL:-s MAX_WEBGL_VERSION=2"
  "SHELL:-s ALLOW_MEMORY_GROWTH=1" "SHELL:-s INITIAL_MEMORY=134217728"
  "SHELL:-s PTHREAD_POOL_SIZE=8" "SHELL:-s TOTAL_STACK=1048576" "SHELL:-s DEFAULT_PTHREAD_STACK_SIZE=1048576"
  "SHELL:-s EXIT_RUNTIME=0" "SHELL:-s MINIFY_HTML=0" "SHELL:-s FORCE_FILESYSTEM=1" "SHELL:-s ENVIRONMENT=web,worker"
  "SHELL:-s EXPORTED_RUNTIME_METHODS=['FS','IDBFS','ccall']" -lidbfs.js
  "SHELL:--js-library ${ph_web_dir}/prankhouse_web.js" "SHELL:--shell-file ${ph_web_dir}/shell.html"
  ${ph_data_args})
set_property(TARGET prankhouse APPEND PROPERTY LINK_DEPENDS
  ${ph_web_dir}/prankhouse_web.js ${ph_web_dir}/shell.html ${ph_data_files})
# The page's icon (shell.html links it) is the phone's launcher icon.
configure_file(${CMAKE_SOURCE_DIR}/android/app/src/main/res/mipmap-xxxhdpi/ic_launcher.png
  ${CMAKE_BINARY_DIR}/prankhouse-icon.png COPYONLY)

# Scenarios and their fixtures in a package of their own, loaded only for ?scenario=NAME.
set(ph_test_dirs tests/scenarios tests/platform/desktop tests/platform/web/scenarios tests/platform/web/fixtures
  tests/fixtures bench/scenes)
set(ph_test_args)
set(ph_test_files)
foreach(dir ${ph_test_dirs})
  list(APPEND ph_test_args "--preload" "${CMAKE_SOURCE_DIR}/${dir}@/game/${dir}")
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*)
  list(APPEND ph_test_files ${files})
endforeach()
file(GLOB ph_bench_scenarios CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*.scn)
foreach(f ${ph_bench_scenarios})
  get_filename_component(name ${f} NAME)
  list(APPEND ph_test_args "--preload" "${f}@/game/bench/${name}")
  list(APPEND ph_test_files ${f})
endforeach()
find_program(PH_FILE_PACKAGER NAMES file_packager file_packager.py
  HINTS "${EMSCRIPTEN_ROOT_PATH}/tools" /usr/share/emscripten/tools REQUIRED)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/prankhouse-scenarios.data ${CMAKE_BINARY_DIR}/prankhouse-scenarios.js
  COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs
    ${PH_FILE_PACKAGER} prankhouse-scenarios.data ${ph_test_args}
    --js-output=prankhouse-scenarios.js
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR} DEPENDS ${ph_test_files} VERBATIM)
add_custom_target(prankhouse_scenarios ALL DEPENDS ${CMAKE_BINARY_DIR}/prankhouse-scenarios.data)
add_dependencies(prankhouse prankhouse_scenarios)
