# The version the packages and the source release carry. A release is a commit tagged
# v<base version>, and it carries the base version (PROJECT_VERSION); every other commit carries
# <base version>+g<its hash>, so that two commits never pack under one name, and Debian sorts such
# a build after the release it starts from. An unpacked source release has no git: it carries the
# version its packing wrote into the file VERSION at its top.
#
# ulv_version(SOURCE_DIR BASE_VERSION VERSION_VARIABLE NOTE_VARIABLE) sets VERSION_VARIABLE to the
# version and NOTE_VARIABLE to one line that says what the version is: a release, or why not.
# Included by the build and, in script mode, by the source release's packing.

set(ULV_VERSION_FILE VERSION)

function(ulv_version source_dir base_version version_variable note_variable)
  find_program(ULV_GIT git)
  set(toplevel "")
  if(ULV_GIT)
    execute_process(COMMAND ${ULV_GIT} -C ${source_dir} rev-parse --show-toplevel
      OUTPUT_VARIABLE toplevel OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE not_a_checkout
      ERROR_QUIET)
    if(not_a_checkout)
      set(toplevel "")
    endif()
  endif()
  # A checkout of some other repository the sources were unpacked into is not theirs.
  if(NOT toplevel STREQUAL "")
    file(REAL_PATH ${toplevel} toplevel)
  endif()
  file(REAL_PATH ${source_dir} source_dir)

  if(toplevel STREQUAL source_dir)
    ulv_version_from_git(${source_dir} ${base_version} version note)
  elseif(EXISTS ${source_dir}/${ULV_VERSION_FILE})
    file(STRINGS ${source_dir}/${ULV_VERSION_FILE} version LIMIT_COUNT 1)
    if(NOT version MATCHES "^${base_version}(\\+g[0-9a-f]+)?$")
      message(FATAL_ERROR "${source_dir}/${ULV_VERSION_FILE} says \"${version}\", which is not "
        "${base_version} or a build of it (${base_version}+g<commit>)")
    endif()
    if(version STREQUAL base_version)
      set(note "the release ${version}, from its source tarball")
    else()
      set(note "not a release: a source tarball of an untagged commit")
    endif()
  else()
    set(version "${base_version}+unknown")
    set(note "not a release: neither a git checkout nor a source tarball, so the commit is unknown")
  endif()
  set(${version_variable} "${version}" PARENT_SCOPE)
  set(${note_variable} "${note}" PARENT_SCOPE)
endfunction()

function(ulv_version_from_git source_dir base_version version_variable note_variable)
  # A fixed length, not git's own choice, which grows with the number of objects in the clone.
  execute_process(COMMAND ${ULV_GIT} -C ${source_dir} rev-parse --short=12 HEAD
    OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${ULV_GIT} -C ${source_dir} tag --points-at HEAD --list "v*"
    OUTPUT_VARIABLE tags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  string(REPLACE "\n" ";" tags "${tags}")
  # Not IN_LIST: in script mode, which has no policies, if() does not know it.
  list(FIND tags "v${base_version}" release_tag)
  if(release_tag GREATER_EQUAL 0)
    set(version "${base_version}")
    set(note "the release ${base_version}, tagged v${base_version}")
  else()
    set(version "${base_version}+g${commit}")
    set(note "not a release: commit ${commit} is not tagged v${base_version}")
    if(NOT tags STREQUAL "")
      list(JOIN tags ", " tags)
      string(APPEND note " (its tag ${tags} names another version than CMakeLists.txt's)")
    endif()
  endif()

  # A new commit or tag configures the build again, so that its packages take the new version.
  foreach(ref HEAD packed-refs refs/tags)
    execute_process(COMMAND ${ULV_GIT} -C ${source_dir} rev-parse --git-path ${ref}
      OUTPUT_VARIABLE ref_path OUTPUT_STRIP_TRAILING_WHITESPACE)
    list(APPEND refs ${ref_path})
  endforeach()
  execute_process(COMMAND ${ULV_GIT} -C ${source_dir} symbolic-ref -q HEAD
    OUTPUT_VARIABLE branch OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE detached)
  if(NOT detached)
    execute_process(COMMAND ${ULV_GIT} -C ${source_dir} rev-parse --git-path ${branch}
      OUTPUT_VARIABLE ref_path OUTPUT_STRIP_TRAILING_WHITESPACE)
    list(APPEND refs ${ref_path})
  endif()
  if(CMAKE_PROJECT_NAME)
    foreach(ref IN LISTS refs)
      if(NOT IS_ABSOLUTE ${ref})
        set(ref ${source_dir}/${ref})
      endif()
      if(EXISTS ${ref})
        set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ref})
      endif()
    endforeach()
  endif()
  set(${version_variable} "${version}" PARENT_SCOPE)
  set(${note_variable} "${note}" PARENT_SCOPE)
endfunction()
