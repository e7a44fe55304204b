# The libraries of an Android build, from Debian's source packages that scripts/android-sources
# unpacked into PH_ANDROID_DEPS (android/third_party by default), under the names the rest of the
# build uses for Debian's binary packages: SDL2::SDL2, SQLite::SQLite3, PkgConfig::BULLET,
# nlohmann_json::nlohmann_json, glm::glm, OpenGL::GL (OpenGL ES 3 and EGL), and stb's headers.
set(PH_ANDROID_DEPS "${CMAKE_CURRENT_LIST_DIR}/../android/third_party" CACHE PATH
    "Debian's sources of the Android build's libraries (scripts/android-sources)")
foreach(dep libsdl2 bullet sqlite3 nlohmann-json3 glm stb)
  if(NOT EXISTS "${PH_ANDROID_DEPS}/${dep}")
    message(FATAL_ERROR "${PH_ANDROID_DEPS}/${dep} is missing: run scripts/android-sources first (android/README.md)")
  endif()
endforeach()

# SDL2 as the shared library SDL's Java activity loads (libSDL2.so), with its own Android glue.
set(SDL_SHARED ON CACHE BOOL "" FORCE)
set(SDL_STATIC OFF CACHE BOOL "" FORCE)
set(SDL_TEST OFF CACHE BOOL "" FORCE)
add_subdirectory("${PH_ANDROID_DEPS}/libsdl2" sdl2 EXCLUDE_FROM_ALL)
if(NOT TARGET SDL2::SDL2)
  add_library(SDL2::SDL2 ALIAS SDL2)
endif()

# Bullet: the three libraries the engine's physics uses, nothing of its demos or extras.
foreach(off BUILD_BULLET2_DEMOS BUILD_CPU_DEMOS BUILD_OPENGL3_DEMOS BUILD_EXTRAS BUILD_UNIT_TESTS
            BUILD_PYBULLET BUILD_ENET BUILD_CLSOCKET INSTALL_LIBS)
  set(${off} OFF CACHE BOOL "" FORCE)
endforeach()
set(USE_DOUBLE_PRECISION OFF CACHE BOOL "" FORCE)
add_subdirectory("${PH_ANDROID_DEPS}/bullet" bullet EXCLUDE_FROM_ALL)
add_library(ph_bullet INTERFACE)
target_include_directories(ph_bullet INTERFACE "${PH_ANDROID_DEPS}/bullet/src")
target_link_libraries(ph_bullet INTERFACE BulletDynamics BulletCollision LinearMath)
add_library(PkgConfig::BULLET ALIAS ph_bullet)

# SQLite: the amalgamation scripts/android-sources made from Debian's source.
add_library(ph_sqlite STATIC "${PH_ANDROID_DEPS}/sqlite3/sqlite3.c")
target_include_directories(ph_sqlite PUBLIC "${PH_ANDROID_DEPS}/sqlite3")
target_compile_definitions(ph_sqlite PRIVATE SQLITE_THREADSAFE=1 SQLITE_OMIT_LOAD_EXTENSION)
add_library(SQLite::SQLite3 ALIAS ph_sqlite)

add_library(ph_json INTERFACE)
target_include_directories(ph_json INTERFACE "${PH_ANDROID_DEPS}/nlohmann-json3/single_include")
add_library(nlohmann_json::nlohmann_json ALIAS ph_json)

add_library(ph_glm INTERFACE)
target_include_directories(ph_glm INTERFACE "${PH_ANDROID_DEPS}/glm")
add_library(glm::glm ALIAS ph_glm)

# stb's headers where Debian's libstb-dev puts them (<stb/stb_image.h>).
add_library(ph_stb INTERFACE)
target_include_directories(ph_stb INTERFACE "${PH_ANDROID_DEPS}/stb/include")
add_library(ph_gles INTERFACE)
target_link_libraries(ph_gles INTERFACE GLESv3 EGL ph_stb)
add_library(OpenGL::GL ALIAS ph_gles)
