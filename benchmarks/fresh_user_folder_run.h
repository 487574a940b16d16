#pragma once

#include "game/app/application_main.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

// The whole program (application_main) as a new player starts it: a fresh user folder, so
// the default settings, no saves and no language chosen, and a temporary folder of its own;
// both are removed afterwards. `name` tells the runs of two benchmarks apart. Returns the
// program's exit code.
inline int run_game_in_fresh_user_folder(const char* name, application_frame_observer observer)
{
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / (std::string(name) + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "user");
    std::filesystem::create_directories(root / "temp");
    setenv("TIDEHOLLOW_USER_DIR", (root / "user").c_str(), 1);
    setenv("TMPDIR", (root / "temp").c_str(), 1);
    char program[] = "tidehollow";
    char* argv[] = {program, nullptr};
    const int code = application_main(1, argv, observer);
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    return code;
}
