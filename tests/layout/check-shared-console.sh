#!/usr/bin/env bash
# The shared console must build on every platform: no file at the top of src/console/ may include
# a platform's header, and no edge's file may be left there. A porter then touches only the one
# edge folder of their platform.
set -euo pipefail
console=$1

status=0
platform_headers='^[[:space:]]*#[[:space:]]*include[[:space:]]*<(termios\.h|unistd\.h|signal\.h|csignal|sys/[^>]*|histedit\.h|windows\.h|conio\.h|io\.h|emscripten[^>]*|poll\.h|dlfcn\.h|langinfo\.h|fcntl\.h)>'
for file in "$console"/*.hpp "$console"/*.cpp; do
  if grep -En "$platform_headers" "$file"; then
    echo "$file: the shared console includes a platform header" >&2
    status=1
  fi
done
# Edge.hpp is the seam itself; a file named after an edge (PosixEdge.cpp, WindowsEdge.cpp) is one.
for file in "$console"/?*Edge.*; do
  if [ -e "$file" ]; then
    echo "$file: an edge's file belongs in its edge's folder" >&2
    status=1
  fi
done
exit $status
