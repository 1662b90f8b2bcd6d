# The web edition as a static site: the page, its style and script beside the game's .js and
# .wasm, its manifest, icons and service worker, in `site/` of the build tree. Any static web
# server serves it as it is; `serve` does so on this machine. The package is the same site as a
# .zip. A build without ULV_WEB_SITE makes the game for the node launcher instead.

if(NOT ULV_WEB_SITE)
  # `build/<preset>/ulv` plays the web build on this terminal or pipe through node, as the
  # console game would.
  configure_file(${PROJECT_SOURCE_DIR}/web/ulv-node.js ${PROJECT_BINARY_DIR}/ulv-node.js COPYONLY)
  file(WRITE ${PROJECT_BINARY_DIR}/ulv.in [=[#!/bin/sh
# The web build of the game, played through node on standard input and output.
here=$(dirname "$0")
exec node "$here/ulv-node.js" "$here/ulv.js" "$@"
]=])
  configure_file(${PROJECT_BINARY_DIR}/ulv.in ${PROJECT_BINARY_DIR}/ulv COPYONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
      WORLD_EXECUTE)
  return()
endif()

# The icons are drawn from the game's own SVG icon, and their colours reduced to a palette,
# which keeps the site within its weight.
find_program(ULV_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(ULV_PNGQUANT pngquant REQUIRED)

set(ULV_SITE_DIR ${PROJECT_BINARY_DIR}/site)
set(ulv_site_parts ${PROJECT_BINARY_DIR}/site-parts)
set(ulv_icon ${PROJECT_SOURCE_DIR}/packaging/ulv.svg)
set(ulv_page_sources
  ${PROJECT_SOURCE_DIR}/web/index.html
  ${PROJECT_SOURCE_DIR}/web/ulv.css
  ${PROJECT_SOURCE_DIR}/web/ulv-sw.js
  ${PROJECT_SOURCE_DIR}/web/ulv.webmanifest
  ${ulv_icon})
# The page's modules, bundled into one script by the Closure Compiler that minifies the glue.
file(GLOB ulv_page_modules CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/page/*.js)
set(ulv_site_builder ${PROJECT_SOURCE_DIR}/web/build-site.js)
set(ulv_page_bundler ${PROJECT_SOURCE_DIR}/web/node_modules/.bin/google-closure-compiler)
if(NOT EXISTS ${ulv_page_bundler})
  message(FATAL_ERROR "no Closure Compiler at ${ulv_page_bundler}: run npm ci in web/")
endif()
# Minified, and the style sheet without comments, unless left out to measure what that saves.
ulv_web_size_option(page ulv_minified_page)
set(ulv_page_readable "")
if(NOT ulv_minified_page)
  set(ulv_page_readable --readable)
endif()

function(ulv_draw_icon size name)
  add_custom_command(OUTPUT ${ulv_site_parts}/${name}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ulv_site_parts}
    COMMAND ${ULV_RSVG_CONVERT} -w ${size} -h ${size} -o ${ulv_site_parts}/${name}.full ${ulv_icon}
    # The icon is drawn in a few flat colours: 32 look the same as 256 and weigh a third less.
    COMMAND ${ULV_PNGQUANT} --force --strip --speed 1 -o ${ulv_site_parts}/${name} 32
      ${ulv_site_parts}/${name}.full
    DEPENDS ${ulv_icon}
    VERBATIM)
endfunction()
ulv_draw_icon(192 icon-192.png)
ulv_draw_icon(32 favicon-32.png)

add_custom_target(ulv_site ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ulv_site_parts}/page
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${ulv_page_modules} ${ulv_site_parts}/page
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${ulv_page_sources} $<TARGET_FILE:ulv>
    $<TARGET_FILE_DIR:ulv>/$<TARGET_FILE_BASE_NAME:ulv>.wasm ${ulv_site_parts}
  COMMAND node ${ulv_site_builder} ${ulv_site_parts} ${ULV_SITE_DIR} ${ulv_page_bundler}
    ${ulv_page_readable}
  DEPENDS ulv ${ulv_page_sources} ${ulv_page_modules} ${ulv_site_builder} ${ulv_site_parts}/icon-192.png
    ${ulv_site_parts}/favicon-32.png
  COMMENT "Assembling the site in ${ULV_SITE_DIR}"
  VERBATIM)

# Serves the site until stopped (Ctrl-C) on ULV_SITE_HOST (127.0.0.1 unless told; 0.0.0.0 lets
# a phone in the same network try it) and ULV_SITE_PORT.
set(ULV_SITE_PORT 8000 CACHE STRING "The port `serve` listens on")
set(ULV_SITE_HOST 127.0.0.1 CACHE STRING "The address `serve` listens on")
add_custom_target(serve
  COMMAND node ${PROJECT_SOURCE_DIR}/web/serve.js ${ULV_SITE_DIR} ${ULV_SITE_PORT}
    --host ${ULV_SITE_HOST}
  USES_TERMINAL
  VERBATIM)
add_dependencies(serve ulv_site)

install(DIRECTORY ${ULV_SITE_DIR}/ DESTINATION .)
set(CPACK_PACKAGE_NAME ulv)
set(CPACK_PACKAGE_VENDOR Ulv)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "German text adventure in the browser (Beta 3)")
set(CPACK_GENERATOR ZIP)
set(CPACK_SOURCE_GENERATOR "")
# Also the folder inside the .zip that the site is unpacked into.
set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-web)
include(CPack)
