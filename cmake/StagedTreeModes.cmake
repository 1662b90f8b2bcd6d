# Run by cpack once the files are staged and before it packs them. The staged tree is made under
# the builder's umask, which can take bits away (0027 makes its directories 0750, 0077 0700), and
# a package's modes are its own: every directory 0755, every file 0755 where its owner may run it
# and 0644 otherwise, as in a package that dpkg-deb builds from a clean tree.
file(GLOB_RECURSE staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(path IN LISTS staged)
  if(IS_SYMLINK ${path})
    continue()
  elseif(IS_DIRECTORY ${path})
    set(executable TRUE)
  else()
    execute_process(COMMAND test -x ${path} RESULT_VARIABLE not_executable)
    set(executable TRUE)
    if(not_executable)
      set(executable FALSE)
    endif()
  endif()
  if(executable)
    file(CHMOD ${path} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
      WORLD_READ WORLD_EXECUTE)
  else()
    file(CHMOD ${path} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  endif()
endforeach()
message(STATUS "Staged tree's modes normalised: ${CPACK_TEMPORARY_DIRECTORY}")
