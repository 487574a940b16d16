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

# LodePNG ships no pkg-config file.
if(NOT TARGET pkg_lodepng)
  find_library(TIDEHOLLOW_LODEPNG_LIBRARY lodepng REQUIRED)
  add_library(pkg_lodepng UNKNOWN IMPORTED GLOBAL)
  set_target_properties(pkg_lodepng PROPERTIES IMPORTED_LOCATION "${TIDEHOLLOW_LODEPNG_LIBRARY}")
endif()
