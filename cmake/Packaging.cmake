# Where `cmake --install` puts the game, and the packages CPack makes of that: a .deb where the
# game is a Linux program, a .zip for the Windows build.
include(GNUInstallDirs)

# The web build ships as a site instead.
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/WebSite.cmake)
  return()
endif()

# The release this tree is: the manuals, the changelog and the AppStream release carry its date,
# and the .deb's files carry it as their time unless SOURCE_DATE_EPOCH says otherwise, as
# dpkg-buildpackage takes it from the changelog. Midnight UTC, Friday 18 December 2026.
set(ULV_RELEASE_EPOCH 1797552000)
set(ulv_epoch_before "$ENV{SOURCE_DATE_EPOCH}")
set(ENV{SOURCE_DATE_EPOCH} ${ULV_RELEASE_EPOCH})
string(TIMESTAMP ULV_RELEASE_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP ULV_RELEASE_DATE_RFC5322 "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(ENV{SOURCE_DATE_EPOCH} "${ulv_epoch_before}")

# The source release, packed from the commit checked out: `cmake --workflow --preset dist`. It
# takes its version from git when it packs, not from this configuration.
add_custom_target(dist
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DOUTPUT_DIR=${PROJECT_BINARY_DIR}
    -DPACKAGE=${PROJECT_NAME} -DBASE_VERSION=${PROJECT_VERSION} -DEPOCH=${ULV_RELEASE_EPOCH}
    -P ${CMAKE_CURRENT_LIST_DIR}/SourceTarball.cmake
  COMMENT "Packing the source release"
  VERBATIM)

# Whoever builds a package for others puts their own name and address here; the default is a
# placeholder that says who is responsible.
set(ULV_PACKAGE_MAINTAINER "The Ulv authors <ulv@example.org>"
    CACHE STRING "Maintainer of the .deb: a name and a contact address, \"Name <address>\"")
# The desktop entry, its icon and the AppStream metainfo are all named by this id.
set(ULV_APP_ID org.example.ulv)

set(ulv_license ${PROJECT_SOURCE_DIR}/LICENSE)
set(ulv_packaging_dir ${PROJECT_SOURCE_DIR}/packaging)
set(ulv_generated_dir ${PROJECT_BINARY_DIR}/packaging)

# The copyright line of the one licence text there is: "<years> <holder>".
file(READ ${ulv_license} ulv_license_text)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]+)" ulv_copyright_line "${ulv_license_text}")
set(ULV_COPYRIGHT "${CMAKE_MATCH_1}")

if(WIN32)
  # A Windows game is unpacked into a folder of its own and started from there; it has no man.
  set(ULV_INSTALL_GAMESDIR . CACHE STRING "Where the game is installed, relative to the prefix")
  # Notepad and every other Windows program read text with CR LF line ends; the byte order mark
  # tells the older Notepad that the text is UTF-8.
  string(ASCII 239 187 191 ULV_UTF8_BOM)
  configure_file(${ulv_license} ${ulv_generated_dir}/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
  configure_file(${ulv_packaging_dir}/windows/LIESMICH.txt.in ${ulv_generated_dir}/LIESMICH.txt
    @ONLY NEWLINE_STYLE CRLF)
  install(FILES ${ulv_generated_dir}/LICENSE.txt ${ulv_generated_dir}/LIESMICH.txt DESTINATION .)
else()
  # Games live beside bin, not in it: /usr/games for the package, /usr/local/games by default.
  set(ULV_INSTALL_GAMESDIR games CACHE STRING "Where the game is installed, relative to the prefix")
  set(ULV_INSTALL_MAN6DIR ${CMAKE_INSTALL_MANDIR}/man6)
  set(ULV_INSTALL_DE_MAN6DIR ${CMAKE_INSTALL_MANDIR}/de/man6)

  # man reads compressed pages, and Debian ships pages and changelogs compressed with gzip -9 and
  # no name or time inside, so that the same source gives the same bytes. Any further arguments
  # go to install().
  function(ulv_install_gzipped source output destination)
    configure_file(${source} ${output} @ONLY)
    add_custom_command(OUTPUT ${output}.gz
      COMMAND gzip -9 --no-name --force --keep ${output}
      DEPENDS ${output}
      COMMENT "Compressing ${output}"
      VERBATIM)
    install(FILES ${output}.gz DESTINATION ${destination} ${ARGN})
    set_property(GLOBAL APPEND PROPERTY ulv_gzipped_files ${output}.gz)
  endfunction()

  ulv_install_gzipped(${PROJECT_SOURCE_DIR}/man/ulv.6.in ${PROJECT_BINARY_DIR}/man/ulv.6
    ${ULV_INSTALL_MAN6DIR})
  ulv_install_gzipped(${PROJECT_SOURCE_DIR}/man/de/ulv.6.in ${PROJECT_BINARY_DIR}/man/de/ulv.6
    ${ULV_INSTALL_DE_MAN6DIR})
  # The changelog: the package's is Debian's, in its form and signed by the package's maintainer;
  # an install of the sources' own gets theirs, NEWS.md, instead.
  ulv_install_gzipped(${ulv_packaging_dir}/changelog.in ${ulv_generated_dir}/changelog
    ${CMAKE_INSTALL_DOCDIR} COMPONENT debian EXCLUDE_FROM_ALL)
  install(FILES ${PROJECT_SOURCE_DIR}/NEWS.md ${PROJECT_SOURCE_DIR}/NEWS.de.md
    DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT news)

  # The licence in the machine-readable form Debian wants, from the one licence text there is.
  string(FIND "${ulv_license_text}" "Permission is hereby granted" ulv_permission_start)
  string(SUBSTRING "${ulv_license_text}" ${ulv_permission_start} -1 ulv_license_text)
  string(STRIP "${ulv_license_text}" ulv_license_text)
  string(REPLACE "\n\n" "\n.\n" ulv_license_text "${ulv_license_text}")
  string(REPLACE "\n" "\n " ULV_LICENSE_TEXT " ${ulv_license_text}")
  configure_file(${ulv_packaging_dir}/copyright.in ${ulv_generated_dir}/copyright @ONLY)
  install(FILES ${ulv_generated_dir}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

  # Started from the desktop, the game opens in a terminal: it is a terminal program.
  configure_file(${ulv_packaging_dir}/ulv.desktop.in
    ${ulv_generated_dir}/${ULV_APP_ID}.desktop @ONLY)
  include(${CMAKE_CURRENT_LIST_DIR}/NewsReleases.cmake)
  ulv_releases_from_news(${PROJECT_SOURCE_DIR}/NEWS.md ${PROJECT_SOURCE_DIR}/NEWS.de.md
    ${PROJECT_VERSION} ${ULV_RELEASE_DATE} ULV_METAINFO_RELEASES)
  configure_file(${ulv_packaging_dir}/ulv.metainfo.xml.in
    ${ulv_generated_dir}/${ULV_APP_ID}.metainfo.xml @ONLY)
  install(FILES ${ulv_generated_dir}/${ULV_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${ulv_generated_dir}/${ULV_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES ${ulv_packaging_dir}/ulv.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${ULV_APP_ID}.svg)

  # What lintian is told about the package only goes into the package, not into an install.
  install(FILES ${ulv_packaging_dir}/lintian-overrides
    DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME ulv
    COMPONENT debian EXCLUDE_FROM_ALL)

  get_property(ulv_gzipped_files GLOBAL PROPERTY ulv_gzipped_files)
  add_custom_target(ulv_gzipped_files ALL DEPENDS ${ulv_gzipped_files})
endif()

install(TARGETS ulv RUNTIME DESTINATION ${ULV_INSTALL_GAMESDIR})
if(NOT WIN32 AND CMAKE_STRIP)
  # A stripped install (CPack's) also drops what strip leaves by default and Debian's dh_strip
  # does not: the compilers' version strings and the bare .note section.
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
          \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${ULV_INSTALL_GAMESDIR}/$<TARGET_FILE_NAME:ulv>\"
        COMMAND_ERROR_IS_FATAL ANY)
    endif()")
endif()

set(CPACK_PACKAGE_NAME ulv)
set(CPACK_PACKAGE_VERSION ${ULV_VERSION})
# Beside every package its checksum, for `sha256sum -c`.
set(CPACK_PACKAGE_CHECKSUM SHA256)
set(CPACK_PACKAGE_VENDOR "The Ulv authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "German text adventure for the console (Beta 3)")
# Debian shows every line as it is, so each stays well inside 80 columns.
set(CPACK_PACKAGE_DESCRIPTION "\
Ulv is a text adventure for the terminal. You name your hero, get carried
off from a park into the strange world of the Ulv, meet its master, may
help a stranger, shop in a town and finally stand before a priestess.
Every decision is a numbered question; there is no chance and no saved
game, so the same answers always tell the same story.

The game is in German only. This is Beta 3 of a longer game: the story
ends at the opening of the third chapter.")
set(CPACK_STRIP_FILES ON)
# CPack's source package packs the build tree with the sources; the source release is `dist`.
# Its configuration goes elsewhere than where the build looks for it, so there is no
# package_source target to make the wrong tarball with.
set(CPACK_SOURCE_GENERATOR "")
set(CPACK_SOURCE_OUTPUT_CONFIG_FILE ${ulv_generated_dir}/CPackSourceConfig-unused.cmake)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  # Also the folder inside the .zip that the game is unpacked into.
  set(ULV_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${ULV_VERSION}-win64)
  set(CPACK_PACKAGE_FILE_NAME ${ULV_PACKAGE_FILE_NAME})
  # The installer (NSIS), from a template of the game's own: packaging/windows/NSIS.template.in.
  set(CPACK_MODULE_PATH ${ulv_packaging_dir}/windows)
  set(CPACK_NSIS_PACKAGE_NAME Ulv)
  set(CPACK_PACKAGE_INSTALL_DIRECTORY Ulv)
  set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Ulv)
  set(CPACK_RESOURCE_FILE_LICENSE ${ulv_generated_dir}/LICENSE.txt)
  get_property(CPACK_NSIS_MUI_ICON GLOBAL PROPERTY ulv_windows_icon)
  set(CPACK_NSIS_MUI_UNIICON ${CPACK_NSIS_MUI_ICON})
  # cpack hands the template only its own variables.
  set(CPACK_ULV_COPYRIGHT "Copyright (c) ${ULV_COPYRIGHT}")
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION games)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ULV_PACKAGE_MAINTAINER}")
  # The libraries the binary links against, as dpkg-shlibdeps finds them, and libedit, which the
  # game loads itself when it runs on a terminal, so dpkg-shlibdeps cannot see it.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libedit2")
  # One package of everything installed but the news, and of the component only the package has.
  set(CPACK_DEB_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
  set(CPACK_COMPONENTS_ALL Unspecified debian)
  # The members of the .deb itself 0644, whatever the builder's umask.
  set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/DebMemberModes.cmake)
endif()
# The package's modes are its own, not the builder's umask: the staged tree is made the same
# before it is packed (a .zip keeps the modes too).
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/StagedTreeModes.cmake)

# The time of every file in the package, read when cpack runs.
configure_file(${ulv_packaging_dir}/CPackProjectConfig.cmake.in
  ${ulv_generated_dir}/CPackProjectConfig.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${ulv_generated_dir}/CPackProjectConfig.cmake)

include(CPack)
