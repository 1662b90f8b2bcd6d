# The web tests' package carries the release's version, as the game, its manuals and its
# packages do from PROJECT_VERSION.
#   cmake -DPROJECT_VERSION=X.Y.Z -DWEB_DIR=web -P check-web-version.cmake
foreach(file package.json package-lock.json)
  file(READ ${WEB_DIR}/${file} json)
  string(JSON version GET "${json}" version)
  if(NOT version STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "web/${file} says version ${version}, the project ${PROJECT_VERSION}")
  endif()
endforeach()
file(READ ${WEB_DIR}/package-lock.json lock)
string(JSON version GET "${lock}" packages "" version)
if(NOT version STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "web/package-lock.json's package says ${version}, the project ${PROJECT_VERSION}")
endif()
