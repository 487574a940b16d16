#pragma once

#include "support/scoped_env.h"
#include "support/temp_folder.h"

#include "engine/foundation/files/mm_file_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

// A data folder for tile files and a user folder for their state files, each fresh.
class test_tile_cell_folders : public testing::Test
{
protected:
    test_temp_folder data;
    test_temp_folder user;
    test_scoped_env data_env{"TIDEHOLLOW_DATA", data.path()};
    test_scoped_env user_env{"TIDEHOLLOW_USER_DIR", user.path()};
    mm_file_system files;

    // Writes "rom/data/tiles/<name>", which the game names "data/tiles/<name>".
    void put_tile(const std::string& name, const std::string& xml)
    {
        std::filesystem::create_directories(data.file("rom/data/tiles"));
        std::ofstream(data.file("rom/data/tiles/" + name)) << xml;
    }
};
