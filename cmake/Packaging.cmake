# Where `cmake --install` puts the game, and the packages CPack makes of that: a .deb where the
# game is a Linux program, a .zip for the Windows build.
include(GNUInstallDirs)

# The web build ships as a site instead.
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/WebSite.cmake)
  return()
endif()

if(WIN32)
  # A Windows game is unpacked into a folder of its own and started from there; it has no man.
  set(ULV_INSTALL_GAMESDIR . CACHE STRING "Where the game is installed, relative to the prefix")
else()
  # Games live beside bin, not in it: /usr/games for the package, /usr/local/games by default.
  set(ULV_INSTALL_GAMESDIR games CACHE STRING "Where the game is installed, relative to the prefix")
  set(ULV_INSTALL_MAN6DIR ${CMAKE_INSTALL_MANDIR}/man6)

  # man reads compressed pages, and Debian's packages ship them that way.
  configure_file(${PROJECT_SOURCE_DIR}/man/ulv.6.in ${PROJECT_BINARY_DIR}/man/ulv.6 @ONLY)
  set(ulv_man_page ${PROJECT_BINARY_DIR}/man/ulv.6.gz)
  add_custom_command(OUTPUT ${ulv_man_page}
    COMMAND gzip -9 --no-name --force --keep ${PROJECT_BINARY_DIR}/man/ulv.6
    DEPENDS ${PROJECT_BINARY_DIR}/man/ulv.6
    COMMENT "Compressing the man page"
    VERBATIM)
  add_custom_target(ulv_man_page ALL DEPENDS ${ulv_man_page})
  install(FILES ${ulv_man_page} DESTINATION ${ULV_INSTALL_MAN6DIR})
endif()

install(TARGETS ulv RUNTIME DESTINATION ${ULV_INSTALL_GAMESDIR})

set(CPACK_PACKAGE_NAME ulv)
set(CPACK_PACKAGE_VENDOR Ulv)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "German text adventure for the console (Beta 3)")
set(CPACK_PACKAGE_DESCRIPTION
    "Name your hero, get carried off into the world of the Ulv and answer numbered questions to \
go on. The texts are German; the game writes code page 850, or UTF-8 on a UTF-8 terminal.")
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_GENERATOR "")

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  # Also the folder inside the .zip that the game is unpacked into.
  set(ULV_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-win64)
  set(CPACK_PACKAGE_FILE_NAME ${ULV_PACKAGE_FILE_NAME})
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION games)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  # The project name, not a person: the package is the project's.
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Ulv project")
  # The C and C++ runtimes the binary links against, as dpkg-shlibdeps finds them.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()

include(CPack)
