# Every dependency comes from a Debian package, found through pkg-config or CMake.
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)

# Imported targets are made on first use, so a library only pulls what it links.
macro(tidehollow_pkg target module)
  if(NOT TARGET ${target})
    pkg_check_modules(${target}_pc REQUIRED IMPORTED_TARGET GLOBAL ${module})
    add_library(${target} ALIAS PkgConfig::${target}_pc)
  endif()
endmacro()
