# Prints the version cmake/Version.cmake gives SOURCE_DIR, then its note, one a line.
#   cmake -DVERSION_MODULE=.../Version.cmake -DSOURCE_DIR=... -DBASE_VERSION=x.y.z -P print-version.cmake
include(${VERSION_MODULE})
ulv_version(${SOURCE_DIR} ${BASE_VERSION} version note)
message(NOTICE "${version}\n${note}")
