# The AppStream release entries, made from NEWS.md and its German twin: every
# "## VERSION (NAME), YYYY-MM-DD" heading is a release, its "- " items (continued on lines indented
# by two blanks) its description, the German items beside the English ones so that a German
# software centre shows them in German. Both files name the same releases in the same order, and
# the newest must be this tree's version with the release's date, so that the metainfo shipped
# always names the release it ships.

# The items of every release in one news file, each an <li> with `li_attributes`: sets
# `<prefix>_releases` to the "VERSION DATE" of each release, newest first, and `<prefix>_<VERSION>`
# to that release's items.
function(ulv_news_items news_file li_attributes prefix)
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
  set(version "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^## ([0-9][0-9.]*) \\([^)]*\\), ([0-9]+-[0-9]+-[0-9]+)$")
      set(version ${CMAKE_MATCH_1})
      list(APPEND releases "${CMAKE_MATCH_1} ${CMAKE_MATCH_2}")
      set(items_${version} "")
    elseif(line MATCHES "^## ")
      message(FATAL_ERROR "${news_file}: a release's heading is \"## VERSION (NAME), YYYY-MM-DD\", "
        "not \"${line}\"")
    elseif(line MATCHES "^- (.+)$" AND NOT version STREQUAL "")
      string(REPLACE "<semicolon>" ";" item "${CMAKE_MATCH_1}")
      string(APPEND items_${version} "          <li${li_attributes}>${item}</li>\n")
    elseif(NOT line MATCHES "^(- .*)?$")
      # Prose after a release's items ends that release's description.
      set(version "")
    endif()
  endforeach()
  set(${prefix}_releases "${releases}" PARENT_SCOPE)
  foreach(release IN LISTS releases)
    string(REGEX REPLACE " .*" "" version "${release}")
    set(${prefix}_${version} "${items_${version}}" PARENT_SCOPE)
  endforeach()
endfunction()

function(ulv_releases_from_news news_file german_news_file version date result_variable)
  ulv_news_items(${news_file} "" english)
  ulv_news_items(${german_news_file} " xml:lang=\"de\"" german)
  if(NOT english_releases STREQUAL german_releases)
    message(FATAL_ERROR "${german_news_file} names the releases \"${german_releases}\", "
      "${news_file} \"${english_releases}\": each release has its news in both")
  endif()
  list(GET english_releases 0 newest)
  if(NOT newest STREQUAL "${version} ${date}")
    message(FATAL_ERROR "${news_file}: the newest release is \"${newest}\", not this tree's "
      "\"${version} ${date}\": a release adds its news first")
  endif()

  set(releases "")
  foreach(release IN LISTS english_releases)
    string(REPLACE " " ";" release "${release}")
    list(GET release 0 release_version)
    list(GET release 1 release_date)
    string(APPEND releases
      "    <release version=\"${release_version}\" date=\"${release_date}\">\n"
      "      <description>\n        <ul>\n"
      "${english_${release_version}}${german_${release_version}}"
      "        </ul>\n      </description>\n    </release>\n")
  endforeach()
  string(STRIP "${releases}" releases)
  set(${result_variable} "${releases}" PARENT_SCOPE)
endfunction()
