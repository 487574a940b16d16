#pragma once

// Paths of the build's own programs and tables, for the test programs and benchmarks that
// run or read them. Each program defines the ones it uses in a file the build generates
// (cmake/build_paths.cmake), so that only that file names the checkout's folder.
namespace build_path
{
extern const char* const game_binary;
extern const char* const world_generator;
extern const char* const world_tables;
extern const char* const physics_mesh_writer;
extern const char* const mesh_writer;
extern const char* const definition_writer;
extern const char* const txtr_writer;
extern const char* const sound_writer;
extern const char* const builtin_texts_compiler;
extern const char* const builtin_texts;
extern const char* const script_help_pages;
extern const char* const noise_writer;
extern const char* const net_peer;
extern const char* const benchmark_data;
extern const char* const journey_boat;
// The source tree's README.md, whose controls table a test checks.
extern const char* const readme;
}
