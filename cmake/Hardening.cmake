# The hardening Debian's dpkg-buildflags gives its packages (with hardening=+all): stack
# protector, fortified C library calls, a position-independent executable and a read-only GOT
# bound at start-up. The sanitizer builds go without: fortified calls hide errors from them. So
# does WebAssembly, whose C library has neither a stack guard nor fortified calls.
option(ULV_HARDENING "Build with the hardening flags of Debian's packages" ON)

if(ULV_HARDENING AND NOT WIN32 AND NOT EMSCRIPTEN AND NOT ULV_SANITIZE)
  add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security -Wdate-time)
  # Fortified calls need the optimizer, and glibc warns when they are asked for without it. A
  # compiler that fortifies by default gets the same level instead of a redefinition warning.
  set(ulv_optimized_configs $<CONFIG:Release,RelWithDebInfo,MinSizeRel>)
  add_compile_options($<${ulv_optimized_configs}:-U_FORTIFY_SOURCE>
    $<${ulv_optimized_configs}:-D_FORTIFY_SOURCE=2>)
  add_link_options(-Wl,-z,relro -Wl,-z,now)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  include(CheckPIESupported)
  check_pie_supported()
endif()
