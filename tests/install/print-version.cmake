# Prints the version cmake/Version.cmake gives SOURCE_DIR, then its note, one a line.
#   cmake -DVERSION_MODULE=.../Version.cmake -DSOURCE_DIR=... -DBASE_VERSION=x.y.z [-DCOMMITTED=ON]
#     -P print-version.cmake
include(${VERSION_MODULE})
if(COMMITTED)
  ulv_version(${SOURCE_DIR} ${BASE_VERSION} version note COMMITTED)
else()
  ulv_version(${SOURCE_DIR} ${BASE_VERSION} version note)
endif()
message(NOTICE "${version}\n${note}")
