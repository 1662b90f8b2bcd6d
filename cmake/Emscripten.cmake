# The web build: Debian's emscripten and its own toolchain file. Emscripten's linker runs parts of
# itself under node and needs the `acorn` module, which Debian's node finds by itself; a node from
# elsewhere is told where Debian keeps it.
set(ULV_EMSCRIPTEN_ROOT /usr/share/emscripten CACHE PATH "Where emscripten is installed")
set(ULV_NODE_MODULES /usr/share/nodejs CACHE PATH "Where Debian keeps node's modules")
include(${ULV_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${ULV_NODE_MODULES})
