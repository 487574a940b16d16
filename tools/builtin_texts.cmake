# The built-in English texts, compiled into the services library: included by the tools and
# by the ThreadSanitizer build, whose tests reach the texts through the world library. The
# script editors' help pages name those texts, so the same run checks and compiles them,
# into the editors' shared library.
add_executable(builtin_texts_compiler "${CMAKE_CURRENT_LIST_DIR}/builtin_texts_compiler.cpp")
target_include_directories(builtin_texts_compiler PRIVATE "${CMAKE_SOURCE_DIR}")
set(builtin_texts_source "${CMAKE_SOURCE_DIR}/game/services/localisation/builtin_texts.txt")
set(builtin_texts_cpp "${CMAKE_BINARY_DIR}/generated/builtin_texts.cpp")
set(script_help_pages_source "${CMAKE_SOURCE_DIR}/game/editors/shared/script_help_pages.txt")
set(script_help_pages_cpp "${CMAKE_BINARY_DIR}/generated/script_help_pages.cpp")
add_custom_command(OUTPUT "${builtin_texts_cpp}" "${script_help_pages_cpp}"
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_BINARY_DIR}/generated"
  COMMAND builtin_texts_compiler "${builtin_texts_source}" "${builtin_texts_cpp}"
    "${script_help_pages_source}" "${script_help_pages_cpp}"
  DEPENDS builtin_texts_compiler "${builtin_texts_source}" "${script_help_pages_source}"
  COMMENT "Compiling the built-in texts and the script help pages"
  VERBATIM)
add_custom_target(tidehollow_builtin_texts DEPENDS "${builtin_texts_cpp}" "${script_help_pages_cpp}")
target_sources(game_services PRIVATE "${builtin_texts_cpp}")
add_dependencies(game_services tidehollow_builtin_texts)
if(TARGET game_editors_shared)
  target_sources(game_editors_shared PRIVATE "${script_help_pages_cpp}")
  add_dependencies(game_editors_shared tidehollow_builtin_texts)
endif()
