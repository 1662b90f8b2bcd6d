# Packs the source release: every file of the commit checked out (HEAD) under one folder NAME/,
# in NAME.tar.gz in OUTPUT_DIR, with NAME.tar.gz.sha256 beside it for `sha256sum -c`. NAME is
# PACKAGE-<version>, the version as cmake/Version.cmake takes it from git, and the file VERSION at
# the folder's top keeps it for the build of the unpacked tree, which has no git. Every entry is
# dated by EPOCH (the release's) and owned by root, files are 0644 or 0755 and directories 0755,
# and gzip stores no name or time, so the same commit gives the same bytes whoever packs it, under
# any umask.
#   cmake -DSOURCE_DIR=... -DOUTPUT_DIR=... -DPACKAGE=ulv -DBASE_VERSION=<x.y.z> -DEPOCH=<seconds>
#     -P SourceTarball.cmake
foreach(argument SOURCE_DIR OUTPUT_DIR PACKAGE BASE_VERSION EPOCH)
  if("${${argument}}" STREQUAL "")
    message(FATAL_ERROR "SourceTarball.cmake needs -D${argument}=...")
  endif()
endforeach()

find_program(git_program git REQUIRED)
find_program(tar_program tar REQUIRED)
find_program(gzip_program gzip REQUIRED)

execute_process(COMMAND ${git_program} -C ${SOURCE_DIR} rev-parse --verify HEAD
  RESULT_VARIABLE no_commit OUTPUT_QUIET ERROR_QUIET)
if(no_commit)
  message(FATAL_ERROR "${SOURCE_DIR} is not a git checkout: the source release is packed from one")
endif()
execute_process(COMMAND ${git_program} -C ${SOURCE_DIR} status --porcelain --untracked-files=no
  OUTPUT_VARIABLE local_changes COMMAND_ERROR_IS_FATAL ANY)
if(NOT local_changes STREQUAL "")
  message(WARNING "The source release holds the last commit; these changes are not in it:\n"
    "${local_changes}")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/Version.cmake)
# The tarball holds the commit, so it carries the commit's version, whatever changes the tree has.
ulv_version(${SOURCE_DIR} ${BASE_VERSION} version note COMMITTED)
set(NAME ${PACKAGE}-${version})
message(STATUS "Version ${version}: ${note}")

# The commit's files as git has them, then packed in name order with the modes made the same.
set(staging ${OUTPUT_DIR}/${NAME}.staging)
file(REMOVE_RECURSE ${staging})
file(MAKE_DIRECTORY ${staging})
execute_process(
  COMMAND ${git_program} -C ${SOURCE_DIR} archive --format=tar --prefix=${NAME}/ HEAD
  COMMAND ${tar_program} -x -C ${staging}
  COMMAND_ERROR_IS_FATAL ANY)
file(WRITE ${staging}/${NAME}/${ULV_VERSION_FILE} "${version}\n")
# VERSION says it all, so the file git archive fills in is kept as committed: the tarball's other
# files are the commit's bytes, whatever tags a clone has.
execute_process(COMMAND ${git_program} -C ${SOURCE_DIR} show HEAD:${ULV_ARCHIVE_FILE}
  OUTPUT_FILE ${staging}/${NAME}/${ULV_ARCHIVE_FILE} COMMAND_ERROR_IS_FATAL ANY)

set(tarball ${OUTPUT_DIR}/${NAME}.tar.gz)
execute_process(
  COMMAND ${tar_program} -c -C ${staging} --format=ustar --sort=name --mtime=@${EPOCH}
    --owner=0 --group=0 --numeric-owner --mode=u=rwX,go=rX ${NAME}
  COMMAND ${gzip_program} -9 --no-name
  OUTPUT_FILE ${tarball}
  COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE ${staging})

file(SHA256 ${tarball} checksum)
file(WRITE ${tarball}.sha256 "${checksum}  ${NAME}.tar.gz\n")
message(STATUS "Source release: ${tarball}")
