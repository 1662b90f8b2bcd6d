# The version the packages and the source release carry. A release is a commit tagged
# v<base version>, and it carries the base version (PROJECT_VERSION); every other commit carries
# <base version>+git<N>.g<its hash>, N the number of commits since the nearest tag v* before it (or
# since the first commit where there is none), so that two commits never pack under one name,
# Debian sorts such a build after the release it starts from, and a later commit after an earlier
# one. A tree with changes not yet committed carries its commit's build version with .dirty after
# it, even on the release's commit. Sources that are no checkout of their own take their version
# from what their packing left: the file VERSION of a source release (which wins also where the
# unpacked release was committed into some other project's repository), or the commit git archive
# wrote into ULV_ARCHIVE_FILE.
#
# ulv_version(SOURCE_DIR BASE_VERSION VERSION_VARIABLE NOTE_VARIABLE [COMMITTED]) sets
# VERSION_VARIABLE to the version and NOTE_VARIABLE to one line that says what the version is: a
# release, or why not. COMMITTED gives the version of the commit checked out, changes or not: that
# of what git archive packs.
# Included by the build and, in script mode, by the source release's packing.

set(ULV_VERSION_FILE VERSION)
# Its placeholder is filled in by git archive (export-subst in .gitattributes).
set(ULV_ARCHIVE_FILE cmake/ArchiveCommit.txt)
# The hash's length in a version: fixed, not git's own choice, which grows with the clone.
set(ULV_HASH_LENGTH 12)

function(ulv_version source_dir base_version version_variable note_variable)
  file(REAL_PATH ${source_dir} source_dir)
  set(version "")
  if(EXISTS ${source_dir}/${ULV_VERSION_FILE})
    ulv_version_from_file(${source_dir}/${ULV_VERSION_FILE} ${base_version} version note)
  endif()
  if(version STREQUAL "" AND EXISTS ${source_dir}/${ULV_ARCHIVE_FILE})
    ulv_version_from_archive(${source_dir}/${ULV_ARCHIVE_FILE} ${base_version} version note)
  endif()
  if(version STREQUAL "")
    ulv_own_checkout(${source_dir} own_checkout)
    if(own_checkout)
      ulv_version_from_git(${source_dir} ${base_version} version note ${ARGN})
    endif()
  endif()
  if(version STREQUAL "")
    set(version "${base_version}+unknown")
    set(note "not a release: neither a git checkout nor a source tarball, so the commit is unknown")
  endif()
  set(${version_variable} "${version}" PARENT_SCOPE)
  set(${note_variable} "${note}" PARENT_SCOPE)
endfunction()

# Whether source_dir is the top of a git checkout: one of some other repository the sources were
# unpacked into, below its top, does not say which commit they are.
function(ulv_own_checkout source_dir result_variable)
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
  if(NOT toplevel STREQUAL "")
    file(REAL_PATH ${toplevel} toplevel)
  endif()
  if(toplevel STREQUAL source_dir)
    set(${result_variable} TRUE PARENT_SCOPE)
  else()
    set(${result_variable} FALSE PARENT_SCOPE)
  endif()
endfunction()

# The build version of a commit: N commits after the tag, its hash, and the marker of changes.
function(ulv_build_version base_version count commit dirty version_variable)
  set(version "${base_version}+git${count}.g${commit}")
  if(dirty)
    string(APPEND version ".dirty")
  endif()
  set(${version_variable} "${version}" PARENT_SCOPE)
endfunction()

function(ulv_version_from_file file base_version version_variable note_variable)
  file(STRINGS ${file} version LIMIT_COUNT 1)
  # A source release holds a commit, never uncommitted changes: no .dirty.
  set(build "\\+git[0-9]+\\.g[0-9a-f]+")
  if(NOT version MATCHES "^${base_version}(${build})?$")
    message(FATAL_ERROR "${file} says \"${version}\", which is not "
      "${base_version} or a build of it (${base_version}+git<count>.g<commit>)")
  endif()
  if(version STREQUAL base_version)
    set(note "the release ${version}, from its source tarball")
  else()
    set(note "not a release: a source tarball of an untagged commit")
  endif()
  set(${version_variable} "${version}" PARENT_SCOPE)
  set(${note_variable} "${note}" PARENT_SCOPE)
endfunction()

# git archive writes "<commit> <git describe of it>" into the file; in a checkout it holds the
# placeholder, which says nothing. The describe is the tag alone on the tagged commit,
# <tag>-<count>-g<hash> after it, and nothing where no tag v* comes before the commit.
function(ulv_version_from_archive file base_version version_variable note_variable)
  file(STRINGS ${file} line LIMIT_COUNT 1)
  set(version "")
  set(note "")
  if(line MATCHES "^([0-9a-f]+) ?(.*)$")
    string(SUBSTRING ${CMAKE_MATCH_1} 0 ${ULV_HASH_LENGTH} commit)
    set(described "${CMAKE_MATCH_2}")
    if(described STREQUAL "v${base_version}")
      set(version "${base_version}")
      set(note "the release ${base_version}, from the archive of its tag v${base_version}")
    elseif(described MATCHES "^(.+)-([0-9]+)-g[0-9a-f]+$")
      ulv_build_version(${base_version} ${CMAKE_MATCH_2} ${commit} FALSE version)
      set(note
        "not a release: an archive of commit ${commit}, ${CMAKE_MATCH_2} after ${CMAKE_MATCH_1}")
    elseif(described MATCHES "^v")
      ulv_build_version(${base_version} 0 ${commit} FALSE version)
      string(CONCAT note "not a release: an archive of commit ${commit}, tagged ${described}, "
        "not v${base_version}")
    else()
      set(version "${base_version}+unknown")
      string(CONCAT note "not a release: an archive of commit ${commit}, after no tag v*, so its "
        "place in the history is unknown")
    endif()
  endif()
  set(${version_variable} "${version}" PARENT_SCOPE)
  set(${note_variable} "${note}" PARENT_SCOPE)
endfunction()

function(ulv_version_from_git source_dir base_version version_variable note_variable)
  execute_process(COMMAND ${ULV_GIT} -C ${source_dir} rev-parse --short=${ULV_HASH_LENGTH} HEAD
    OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${ULV_GIT} -C ${source_dir} tag --points-at HEAD --list "v*"
    OUTPUT_VARIABLE tags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  string(REPLACE "\n" ";" tags "${tags}")
  ulv_commits_since_tag(${source_dir} count since)
  # Changes to tracked files only: a build tree or an editor's backup is no change to the sources.
  execute_process(COMMAND ${ULV_GIT} -C ${source_dir} status --porcelain --untracked-files=no
    OUTPUT_VARIABLE changes OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  # Not if(STREQUAL) on a quoted word: script mode has no policies, so it would be dereferenced.
  list(FIND ARGN COMMITTED committed_only)
  if(changes STREQUAL "" OR committed_only GREATER_EQUAL 0)
    set(dirty FALSE)
  else()
    set(dirty TRUE)
  endif()

  # Not IN_LIST: in script mode, which has no policies, if() does not know it.
  list(FIND tags "v${base_version}" release_tag)
  if(release_tag GREATER_EQUAL 0 AND NOT dirty)
    set(version "${base_version}")
    set(note "the release ${base_version}, tagged v${base_version}")
  elseif(dirty)
    ulv_build_version(${base_version} ${count} ${commit} TRUE version)
    set(note "not a release: the tree has changes not committed on commit ${commit}, ${since}")
  else()
    ulv_build_version(${base_version} ${count} ${commit} FALSE version)
    set(note "not a release: commit ${commit}, ${since}, is not tagged v${base_version}")
    if(NOT tags STREQUAL "")
      list(JOIN tags ", " tags)
      string(APPEND note " (its tag ${tags} names another version than CMakeLists.txt's)")
    endif()
  endif()
  ulv_reconfigure_on_new_refs(${source_dir})
  set(${version_variable} "${version}" PARENT_SCOPE)
  set(${note_variable} "${note}" PARENT_SCOPE)
endfunction()

# The number of commits since the nearest tag v* before HEAD, as git describe counts them, and
# words that say since what; where no such tag is, every commit of the history counts. A shallow
# clone lacks the history, so its count is not the commit's.
function(ulv_commits_since_tag source_dir count_variable since_variable)
  execute_process(COMMAND ${ULV_GIT} -C ${source_dir} describe --tags --match "v[0-9]*" --long
      --abbrev=${ULV_HASH_LENGTH} HEAD
    OUTPUT_VARIABLE described OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE untagged
    ERROR_QUIET)
  if(NOT untagged AND described MATCHES "^(.+)-([0-9]+)-g[0-9a-f]+$")
    set(count ${CMAKE_MATCH_2})
    set(since "${count} after ${CMAKE_MATCH_1}")
  else()
    execute_process(COMMAND ${ULV_GIT} -C ${source_dir} rev-list --count HEAD
      OUTPUT_VARIABLE count OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    set(since "${count} in a history without a tag v*")
  endif()
  execute_process(COMMAND ${ULV_GIT} -C ${source_dir} rev-parse --is-shallow-repository
    OUTPUT_VARIABLE shallow OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(shallow STREQUAL "true")
    message(WARNING "${source_dir} is a shallow clone: the version counts only the commits it has")
  endif()
  set(${count_variable} ${count} PARENT_SCOPE)
  set(${since_variable} "${since}" PARENT_SCOPE)
endfunction()

# A new commit or tag configures the build again, so that its packages take the new version.
function(ulv_reconfigure_on_new_refs source_dir)
  if(NOT CMAKE_PROJECT_NAME)
    return()
  endif()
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
  foreach(ref IN LISTS refs)
    if(NOT IS_ABSOLUTE ${ref})
      set(ref ${source_dir}/${ref})
    endif()
    if(EXISTS ${ref})
      set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ref})
    endif()
  endforeach()
endfunction()
