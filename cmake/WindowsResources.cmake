# The Windows game's icon, made from the same SVG as the desktop's at build time (Debian's
# librsvg2-bin and icoutils), and its version information, both linked into ulv.exe as resources.
# The sizes are the ones Explorer, the taskbar and the Start menu ask for; the largest is kept as
# PNG inside the .ico, as Windows reads it.
function(ulv_add_windows_resources target)
  find_program(ULV_RSVG_CONVERT rsvg-convert REQUIRED)
  find_program(ULV_ICOTOOL icotool REQUIRED)
  set(icon_dir ${PROJECT_BINARY_DIR}/packaging/icon)
  set(svg ${PROJECT_SOURCE_DIR}/packaging/ulv.svg)
  set(bitmaps)
  set(commands)
  foreach(size 16 24 32 48 256)
    set(png ${icon_dir}/ulv-${size}.png)
    list(APPEND commands COMMAND ${ULV_RSVG_CONVERT} --width=${size} --height=${size}
      --output=${png} ${svg})
    if(size EQUAL 256)
      list(APPEND bitmaps --raw=${png})
    else()
      list(APPEND bitmaps ${png})
    endif()
  endforeach()
  set(ULV_ICON ${icon_dir}/ulv.ico)
  # The installer shows it too.
  set_property(GLOBAL PROPERTY ulv_windows_icon ${ULV_ICON})
  add_custom_command(OUTPUT ${ULV_ICON}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_dir}
    ${commands}
    COMMAND ${ULV_ICOTOOL} --create --output=${ULV_ICON} ${bitmaps}
    DEPENDS ${svg}
    COMMENT "Making the game's icon from ${svg}"
    VERBATIM)

  file(READ ${PROJECT_SOURCE_DIR}/LICENSE license_text)
  string(REGEX MATCH "Copyright \\(c\\) (([0-9, -]+) ([^\n]+))" copyright_line "${license_text}")
  set(ULV_COPYRIGHT "${CMAKE_MATCH_1}")
  set(ULV_COPYRIGHT_HOLDER "${CMAKE_MATCH_3}")
  # The numeric version's last field is the build's count of commits since its tag, so that
  # Windows, too, orders two builds of one release by age.
  set(ULV_VERSION_COUNT 0)
  if(ULV_VERSION MATCHES "\\+git([0-9]+)\\.")
    set(ULV_VERSION_COUNT ${CMAKE_MATCH_1})
  endif()
  set(resources ${PROJECT_BINARY_DIR}/packaging/ulv.rc)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/ulv.rc.in ${resources} @ONLY)
  set_source_files_properties(${resources} PROPERTIES OBJECT_DEPENDS ${ULV_ICON})
  target_sources(${target} PRIVATE ${resources})
  # The linker would write the time of the build into the PE header: the same sources give the
  # same .exe.
  target_link_options(${target} PRIVATE -Wl,--no-insert-timestamp)
endfunction()
