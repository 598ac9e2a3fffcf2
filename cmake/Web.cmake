# The browser build (emcmake, Debian's emscripten). Third-party libraries come prebuilt from
# AIRLIFT_WEB_DEPS (scripts/web.sh builds them once from Debian's sources) under the same target
# names the native build gets from find_package, so the rest of the tree does not know the difference.
set(AIRLIFT_WEB_DEPS "" CACHE PATH "Folder of the wasm third-party libraries (scripts/web.sh)")
if(NOT EXISTS "${AIRLIFT_WEB_DEPS}/done")
  message(FATAL_ERROR "AIRLIFT_WEB_DEPS='${AIRLIFT_WEB_DEPS}' holds no finished library build; run scripts/web.sh build")
endif()
set(WEB_INC "${AIRLIFT_WEB_DEPS}/include")
set(WEB_LIB "${AIRLIFT_WEB_DEPS}/lib")

# Exceptions are part of the code's error handling (data validation, the command line): wasm's own.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# clang 14 warns on <experimental/coroutine> (the only one libc++ 13 has), sees an infinite
# recursion in a coroutine that restarts itself after a wait, and flags typeid(*p), which is
# evaluated on purpose (the dynamic type is the point). After -Wall, on the project's flags target.
target_compile_options(airlift_flags INTERFACE -Wno-deprecated-experimental-coroutine -Wno-infinite-recursion
  -Wno-potentially-evaluated-expression)
# wasm-ld links a library whole with the usual flags; CMake knows none for this platform.
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE "-Wl,--whole-archive <LIBRARY> -Wl,--no-whole-archive")
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

function(airlift_web_interface name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} SYSTEM INTERFACE ${ARGN})
endfunction()

airlift_web_interface(glm::glm "${WEB_INC}")
airlift_web_interface(nlohmann_json::nlohmann_json "${WEB_INC}")
airlift_web_interface(fmt::fmt "${WEB_INC}")
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY)
airlift_web_interface(spdlog::spdlog "${WEB_INC}")
target_compile_definitions(spdlog::spdlog INTERFACE SPDLOG_HEADER_ONLY SPDLOG_FMT_EXTERNAL FMT_HEADER_ONLY)
airlift_web_interface(CLI11::CLI11 "${WEB_INC}")
airlift_web_interface(SQLite::SQLite3 "${WEB_INC}")
target_link_libraries(SQLite::SQLite3 INTERFACE "${WEB_LIB}/libsqlite3.a")
airlift_web_interface(PkgConfig::BULLET "${WEB_INC}/bullet")
target_link_libraries(PkgConfig::BULLET INTERFACE "${WEB_LIB}/libBulletDynamics.a"
  "${WEB_LIB}/libBulletCollision.a" "${WEB_LIB}/libLinearMath.a")

if(AIRLIFT_DESKTOP)
  airlift_web_interface(SDL2::SDL2 "${AIRLIFT_WEB_DEPS}/include/SDL2")
  target_link_libraries(SDL2::SDL2 INTERFACE "${AIRLIFT_WEB_DEPS}/lib/libSDL2.a")
  target_link_options(SDL2::SDL2 INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
  # emscripten's OpenAL is a JavaScript library over WebAudio.
  add_library(OpenAL::OpenAL INTERFACE IMPORTED GLOBAL)
  target_link_options(OpenAL::OpenAL INTERFACE -lopenal)
  # Debian's stb is a prebuilt native library; the implementations are compiled here instead.
  file(WRITE "${CMAKE_BINARY_DIR}/stb_impl.c"
    "#define STB_TRUETYPE_IMPLEMENTATION\n#define STB_RECT_PACK_IMPLEMENTATION\n"
    "#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_rect_pack.h>\n#include <stb_truetype.h>\n"
    "#include <stb_image_write.h>\n")
  add_library(airlift_stb STATIC "${CMAKE_BINARY_DIR}/stb_impl.c")
  target_include_directories(airlift_stb SYSTEM PUBLIC "${WEB_INC}/stb")
  add_library(PkgConfig::STB ALIAS airlift_stb)
endif()

if(AIRLIFT_TESTS)
  # GoogleTest from Debian's sources, built for wasm; tests run under node with the real files.
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  # (It names its targets GTest::gtest and so on itself.)
  add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
endif()

# The test suite and the runner also build as programs for node, next to the site and from the same
# objects: real files, the real environment, the exit code passed on, and one self-contained file
# each that runs as a command (a node shebang; scripts/web.sh makes it executable), so the scripts
# that call the runner work unchanged.
# emcmake's default test runner adds --experimental-wasm-threads, which node 20 refuses.
find_program(AIRLIFT_NODE node)
if(AIRLIFT_NODE)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${AIRLIFT_NODE}")
endif()
function(airlift_web_node_programs)
  foreach(target ${ARGN})
    if(TARGET ${target})
      target_link_options(${target} PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
        -sALLOW_MEMORY_GROWTH=1 -sSINGLE_FILE=1
        "SHELL:--extern-pre-js ${PROJECT_SOURCE_DIR}/platform/web/node/shebang.js"
        "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/platform/web/node/environment.js")
      target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/platform/web/node/NodePid.cpp)
    endif()
  endforeach()
endfunction()
