# The browser edition, built with emscripten: the same core and embedded assets, drawn, heard
# and stored through the media library's emulation in the browser (src/platform/web; the
# sound effects of mixer_sdl.cpp and the asset tables, which run there as they are) and a small
# JavaScript library for what the emulation leaves out.
#
# -O2: at higher levels the optimiser drops the image decoder behind SDL_LoadBMP_RW.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")

file(GLOB WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/web/*.cpp)
list(FILTER WEB_SOURCES EXCLUDE REGEX "main_web\\.cpp$")
add_library(velmora_web STATIC ${WEB_SOURCES} ${CMAKE_SOURCE_DIR}/src/platform/sdl/platform_sdl.cpp
            ${CMAKE_SOURCE_DIR}/src/platform/sdl/mixer_sdl.cpp
            ${CMAKE_SOURCE_DIR}/src/platform/sdl/embedded_media_sdl.cpp)
target_link_libraries(velmora_web PUBLIC velmora_core velmora_posix velmora_media)

set(WEB_LIBRARY ${CMAKE_SOURCE_DIR}/web/velmora_library.js)
# The hint's plan and the editor's verdict share one solver in the Web Worker that runs this
# program beside the page (web/solver-worker.js; hence the worker environment), whose working
# memory (about 36 MB, most of it never touched) is taken at the first board asked for and
# kept for the whole run, grown when need be; the page takes one of its own only for a board
# it must have at once. The program allocates little else (the sheets' decoding at start-up),
# so the small allocator serves it, at a smaller program.
set(WEB_LINK_OPTIONS
    -O2
    -sMALLOC=emmalloc
    -sINITIAL_MEMORY=64MB
    -sALLOW_MEMORY_GROWTH=1
    -sSTB_IMAGE=1
    -sENVIRONMENT=web,worker
    -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
    -lidbfs.js
    --js-library=${WEB_LIBRARY}
    --pre-js=${CMAKE_SOURCE_DIR}/web/storage.js)
set_property(TARGET velmora_web APPEND PROPERTY INTERFACE_LINK_OPTIONS ${WEB_LINK_OPTIONS})
set_property(TARGET velmora_web APPEND PROPERTY INTERFACE_LINK_DEPENDS ${WEB_LIBRARY}
             ${CMAKE_SOURCE_DIR}/web/storage.js)

# The page's program: velmora.js and velmora.wasm, loaded by web/index.html.
add_executable(velmora src/platform/web/main_web.cpp)
target_link_libraries(velmora PRIVATE velmora_web)

# The scripted session of the golden frames, stepped frame by frame by the browser test.
add_executable(velmora_golden tests/web/golden_main_web.cpp tests/support/replay.cpp
               tests/support/test_support.cpp)
target_include_directories(velmora_golden PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(velmora_golden PRIVATE velmora_web)
