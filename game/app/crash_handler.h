#pragma once

class c_debug_logger;

// The crash file of the game, in its working folder.
constexpr const char* crash_file_name = "crash_log.txt";

// On a fatal signal, writes the product, the signal and the logger's recent messages to
// the file at `path` (kept as given; relative paths are taken from the working folder at
// the time of the crash), then lets the signal end the process as it would have.
void crash_handler_install(const c_debug_logger* logger, const char* path);
