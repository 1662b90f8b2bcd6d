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

# The site's game is built for its weight; the README says what each of these saves. Leaving
# some out (any of inlining, lto, no-exceptions, layout, closure, wasm-opt, only-list, page) is for
# measuring that.
set(ULV_WEB_LEAVE_OUT "" CACHE STRING "Size options the site's game goes without, to measure them")
function(ulv_web_size_option name result)
  if(ULV_WEB_SITE AND NOT name IN_LIST ULV_WEB_LEAVE_OUT)
    set(${result} ON PARENT_SCOPE)
  else()
    set(${result} OFF PARENT_SCOPE)
  endif()
endfunction()

if(ULV_WEB_SITE)
  # Emscripten turns -Os and -Oz into a limit that marks every function not to be inlined, even
  # std::string::size(); a limit of 0 after the level lets the optimisers inline again.
  ulv_web_size_option(inlining ulv_inlining)
  if(ulv_inlining)
    set(CMAKE_CXX_FLAGS_MINSIZEREL "-Oz -sINLINING_LIMIT=0 -DNDEBUG")
  else()
    set(CMAKE_CXX_FLAGS_MINSIZEREL "-Oz -DNDEBUG")
  endif()
  # The game's units optimised as one at the link: what no unit calls from outside goes, and
  # what one calls of another is inlined.
  ulv_web_size_option(lto ulv_lto)
  if(ulv_lto)
    add_compile_options(-flto)
    add_link_options(-flto)
  endif()
  # The site's game throws nothing and asks no type at run time; its build has no tests, which
  # keep both.
  # The page shows the game's lines itself: the site's game goes without the window's layout,
  # which none of its edges uses.
  ulv_web_size_option(layout ulv_without_layout)
  if(ulv_without_layout)
    add_compile_definitions(ULV_WITHOUT_WINDOW_LAYOUT)
  endif()
  ulv_web_size_option(no-exceptions ulv_no_exceptions)
  if(ulv_no_exceptions)
    add_compile_options(-fno-exceptions -fno-rtti)
    add_link_options(-fno-exceptions -fno-rtti)
  endif()
endif()

set(ULV_ASYNCIFY_ONLY_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/asyncify-only.js)
set(ULV_RECORD_LINK_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/RecordLink.cmake)
find_program(ULV_WASM_DIS wasm-dis REQUIRED)
find_program(ULV_WASM_OPT wasm-opt REQUIRED)

# The options of every link of the game.
function(ulv_web_game_link_options target)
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

# Asyncify instruments only the functions from which a wait for the player can be reached: the
# list is drawn from the call graph of the same game linked once more with everything
# instrumented and its function names kept, where the linker's advice names the imports that wait.
function(ulv_web_wait_path target list)
  set(graph ${target}_wait_graph)
  get_target_property(sources ${target} SOURCES)
  get_target_property(libraries ${target} LINK_LIBRARIES)
  add_executable(${graph} ${sources})
  target_link_libraries(${graph} PRIVATE ${libraries})
  ulv_web_game_link_options(${graph})
  set(advice ${PROJECT_BINARY_DIR}/${graph}.advice)
  target_link_options(${graph} PRIVATE -sASYNCIFY_ADVISE=1 --profiling-funcs)
  set_target_properties(${graph} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/wait-graph
    CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-DOUTPUT=${advice};-DNODE_PATH=${ULV_NODE_MODULES};-P;${ULV_RECORD_LINK_SCRIPT};--")
  set(wasm ${PROJECT_BINARY_DIR}/wait-graph/${graph}.wasm)
  add_custom_command(OUTPUT ${list}
    COMMAND ${ULV_WASM_DIS} ${wasm} -o ${wasm}.wat
    COMMAND node ${ULV_ASYNCIFY_ONLY_SCRIPT} ${advice} ${wasm}.wat ${list}
    DEPENDS ${graph} ${ULV_ASYNCIFY_ONLY_SCRIPT}
    COMMENT "Listing the functions on the wait path of ${target}"
    VERBATIM)
  add_custom_target(${target}_wait_path DEPENDS ${list})
  add_dependencies(${target} ${target}_wait_path)
endfunction()

# The game: the page or the launcher, and the line read and the pause wait for the player.
function(ulv_make_web_game target)
  ulv_web_game_link_options(${target})
  ulv_web_size_option(only-list ulv_only_list)
  if(ulv_only_list OR NOT ULV_WEB_SITE)
    set(list ${PROJECT_BINARY_DIR}/${target}.asyncify-only)
    ulv_web_wait_path(${target} ${list})
    target_link_options(${target} PRIVATE -sASYNCIFY_ONLY=@${list})
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${list})
  endif()
  ulv_web_size_option(closure ulv_closure)
  if(ulv_closure)
    # The glue minified by Closure from the web tests' packages (npm ci in web/): Debian's is
    # too old for this emscripten.
    set(closure ${PROJECT_SOURCE_DIR}/web/node_modules/.bin/google-closure-compiler)
    if(NOT EXISTS ${closure})
      message(FATAL_ERROR "no Closure Compiler at ${closure}: run npm ci in web/")
    endif()
    target_link_options(${target} PRIVATE --closure=1)
    set_property(TARGET ${target} APPEND PROPERTY CXX_LINKER_LAUNCHER
      ${CMAKE_COMMAND} -E env EM_CLOSURE_COMPILER=${closure})
  endif()
  ulv_web_size_option(wasm-opt ulv_wasm_opt)
  if(ulv_wasm_opt)
    # Once more after emscripten's own pass, until the module shrinks no further.
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${ULV_WASM_OPT} -Oz --converge $<TARGET_FILE_DIR:${target}>/${target}.wasm
        -o $<TARGET_FILE_DIR:${target}>/${target}.wasm
      VERBATIM)
  endif()
endfunction()
