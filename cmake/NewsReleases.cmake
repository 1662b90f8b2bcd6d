# The AppStream release entries, made from NEWS.md: every "## VERSION (NAME), YYYY-MM-DD" heading
# is a release, its "- " items (continued on lines indented by two blanks) its description. The
# newest must be this tree's version with the release's date, so that the metainfo shipped always
# names the release it ships.
function(ulv_releases_from_news news_file version date result_variable)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${news_file})
  file(READ ${news_file} news)
  string(REPLACE "&" "&amp;" news "${news}")
  string(REPLACE "<" "&lt;" news "${news}")
  string(REPLACE ">" "&gt;" news "${news}")
  # CMake's lists are split at semicolons: the text keeps its own until the end.
  string(REPLACE ";" "<semicolon>" news "${news}")
  # One item per line, each section starting with its heading.
  string(REGEX REPLACE "\n  +" " " news "${news}")
  string(REPLACE "\n" ";" lines "${news}")

  set(releases "")
  set(newest "")
  set(in_release FALSE)
  foreach(line IN LISTS lines)
    if(line MATCHES "^## ([0-9][0-9.]*) \\([^)]*\\), ([0-9]+-[0-9]+-[0-9]+)$")
      if(in_release)
        string(APPEND releases "        </ul>\n      </description>\n    </release>\n")
      endif()
      if(newest STREQUAL "")
        set(newest "${CMAKE_MATCH_1} ${CMAKE_MATCH_2}")
      endif()
      string(APPEND releases "    <release version=\"${CMAKE_MATCH_1}\" date=\"${CMAKE_MATCH_2}\">\n"
        "      <description>\n        <ul>\n")
      set(in_release TRUE)
    elseif(line MATCHES "^## ")
      message(FATAL_ERROR "${news_file}: a release's heading is \"## VERSION (NAME), YYYY-MM-DD\", "
        "not \"${line}\"")
    elseif(line MATCHES "^- (.+)$" AND in_release)
      string(APPEND releases "          <li>${CMAKE_MATCH_1}</li>\n")
    elseif(NOT line MATCHES "^(- .*)?$")
      # Prose after a release's items ends that release's description.
      if(in_release)
        string(APPEND releases "        </ul>\n      </description>\n    </release>\n")
        set(in_release FALSE)
      endif()
    endif()
  endforeach()
  if(in_release)
    string(APPEND releases "        </ul>\n      </description>\n    </release>\n")
  endif()
  if(NOT newest STREQUAL "${version} ${date}")
    message(FATAL_ERROR "${news_file}: the newest release is \"${newest}\", not this tree's "
      "\"${version} ${date}\": a release adds its news first")
  endif()
  string(REPLACE "<semicolon>" ";" releases "${releases}")
  string(STRIP "${releases}" releases)
  set(${result_variable} "${releases}" PARENT_SCOPE)
endfunction()
