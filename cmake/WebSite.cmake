# The web edition as a static site: the page, its style and script beside the game's .js and
# .wasm, in `site/` of the build tree. Any static web server serves it as it is; `serve` does so
# on this machine. The package is the same site as a .zip.

set(ULV_SITE_DIR ${PROJECT_BINARY_DIR}/site)
set(ulv_page_sources
  ${PROJECT_SOURCE_DIR}/web/index.html
  ${PROJECT_SOURCE_DIR}/web/ulv.css
  ${PROJECT_SOURCE_DIR}/web/ulv-page.js)
add_custom_target(ulv_site ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ULV_SITE_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${ulv_page_sources} $<TARGET_FILE:ulv>
    $<TARGET_FILE_DIR:ulv>/$<TARGET_FILE_BASE_NAME:ulv>.wasm ${ULV_SITE_DIR}
  DEPENDS ulv ${ulv_page_sources}
  COMMENT "Assembling the site in ${ULV_SITE_DIR}"
  VERBATIM)

# `build/<preset>/ulv` plays the web build on this terminal or pipe through node, as the console
# game would.
configure_file(${PROJECT_SOURCE_DIR}/web/ulv-node.js ${PROJECT_BINARY_DIR}/ulv-node.js COPYONLY)
file(WRITE ${PROJECT_BINARY_DIR}/ulv.in [=[#!/bin/sh
# The web build of the game, played through node on standard input and output.
here=$(dirname "$0")
exec node "$here/ulv-node.js" "$here/ulv.js" "$@"
]=])
configure_file(${PROJECT_BINARY_DIR}/ulv.in ${PROJECT_BINARY_DIR}/ulv COPYONLY
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
    WORLD_EXECUTE)

# Serves the site on 127.0.0.1 until stopped (Ctrl-C); the port is ULV_SITE_PORT.
set(ULV_SITE_PORT 8000 CACHE STRING "The port `serve` listens on")
add_custom_target(serve
  COMMAND node ${PROJECT_SOURCE_DIR}/web/serve.js ${ULV_SITE_DIR} ${ULV_SITE_PORT}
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
