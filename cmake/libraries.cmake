# tidehollow_library(name folder [SUBFOLDERS ...] DEPS ...): a static library from the .cpp
# files of one folder (not its sub-folders, which are libraries of their own, unless named
# in SUBFOLDERS, relative to the folder). A folder of headers only becomes an interface
# library. Sources include headers from the repository root. Each library's folders and
# DEPS are recorded for the layer check.
function(tidehollow_library name folder)
  cmake_parse_arguments(ARG "" "" "DEPS;SUBFOLDERS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/*.cpp")
  foreach(sub IN LISTS ARG_SUBFOLDERS)
    file(GLOB sub_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/${sub}/*.cpp")
    list(APPEND sources ${sub_sources})
    set_property(GLOBAL APPEND PROPERTY TIDEHOLLOW_LIBRARY_LINES "library ${name} ${folder}/${sub} :")
  endforeach()
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  # The ThreadSanitizer build makes a library only when a thread test links it.
  set(exclude)
  if(TIDEHOLLOW_TSAN)
    set(exclude EXCLUDE_FROM_ALL)
  endif()
  if(sources)
    add_library(${name} STATIC ${exclude} ${sources})
    target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
  list(JOIN ARG_DEPS " " deps)
  set_property(GLOBAL APPEND PROPERTY TIDEHOLLOW_LIBRARY_LINES "library ${name} ${folder} : ${deps}")
  set_property(GLOBAL APPEND PROPERTY TIDEHOLLOW_LIBRARIES ${name})
endfunction()

# tidehollow_library_sources(name folder): adds the .cpp files of another folder to a
# library, for folders that belong to one library with their neighbours.
function(tidehollow_library_sources name folder)
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/*.cpp")
  if(sources)
    target_sources(${name} PRIVATE ${sources})
  endif()
  set_property(GLOBAL APPEND PROPERTY TIDEHOLLOW_LIBRARY_LINES "library ${name} ${folder} :")
endfunction()
