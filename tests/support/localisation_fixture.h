#pragma once

#include "game/services/localisation/c_localisation_table.h"
#include "game/services/localisation/localisation_tsv.h"

#include "support/scoped_env.h"
#include "support/temp_folder.h"
#include "support/document_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// For tests of the localisation and of what uses it: the built-in texts registered over a
// data folder of the test's own, whose "rom/data/definitions/" starts empty, and the
// player's files in a fresh user folder. English is current again after each test.
class test_localisation : public testing::Test
{
protected:
    test_temp_folder data;
    test_scoped_env data_env{"TIDEHOLLOW_DATA", data.path()};
    test_temp_folder user;
    test_scoped_env user_env{"TIDEHOLLOW_USER_DIR", user.path() + "/"};
    mm_file_system files;

    test_localisation() { std::filesystem::create_directories(definitions()); }

    // Definition files written before this runs are collected.
    void SetUp() override
    {
        localisation_register_builtin_texts(files);
        localisation_reset_to_builtin(files);
    }
    void TearDown() override { localisation_reset_to_builtin(files); }

    std::string definitions() const { return data.file("rom/data/definitions"); }
};

