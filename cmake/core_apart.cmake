# Fails when a source of the core (src/ but src/platform/) includes a header of the platform
# edge or a system header of the platform's libraries and calls.
#   cmake -DSOURCE_DIR=<src> -P core_apart.cmake
file(GLOB_RECURSE files ${SOURCE_DIR}/*.cpp ${SOURCE_DIR}/*.h)
list(FILTER files EXCLUDE REGEX "^${SOURCE_DIR}/platform/")
set(edge "#include [\"<](platform/|SDL|X11/|xcb/|emscripten|unistd\\.h|fcntl\\.h|dirent\\.h|poll\\.h|signal\\.h|sys/)")
set(found "")
foreach(file ${files})
  file(STRINGS ${file} lines REGEX "${edge}")
  foreach(line ${lines})
    file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
    string(APPEND found "\n  ${shown}: ${line}")
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "the core includes the platform edge:${found}")
endif()
