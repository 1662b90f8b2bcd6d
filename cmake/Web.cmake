# Every program of the web build is a module that its host creates: the page for the game, the
# node launcher (web/ulv-node.js) for the game on a pipe and for the unit tests. Emscripten's
# stand-in file system is left out: the game reads and writes through its host alone.
if(NOT EMSCRIPTEN)
  return()
endif()

# A build makes either the site, whose game runs in browsers only, or the game for the node
# launcher: neither carries the other's code.
option(ULV_WEB_SITE "Build the site for browsers instead of the game for the node launcher" OFF)

add_link_options(-sMODULARIZE=1 -sEXPORT_NAME=createUlv -sDYNAMIC_EXECUTION=0)

# The game: the page or the launcher, and the line read and the pause wait for the player.
function(ulv_make_web_game target)
  if(ULV_WEB_SITE)
    set(environment web)
  else()
    set(environment node)
  endif()
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=${environment}
    -sFILESYSTEM=0
    -sMALLOC=emmalloc
    -sASYNCIFY=1
    -sASYNCIFY_STACK_SIZE=65536
    -sINCOMING_MODULE_JS_API=[arguments,thisProgram,wasmBinary,locateFile,onAbort,print,printErr])
endfunction()
