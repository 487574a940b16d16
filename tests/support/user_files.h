#pragma once

#include "support/scoped_env.h"
#include "support/temp_folder.h"

#include "engine/foundation/files/mm_file_system.h"

#include <gtest/gtest.h>

#include <string>

// A test with a user data folder and a temporary folder of its own, both made inside one
// fresh folder: TIDEHOLLOW_USER_DIR and TMPDIR point at them while the test runs.
class test_user_files : public testing::Test
{
protected:
    test_user_files();

    // The user folder joined with a relative name.
    std::string in_user(const std::string& name) const { return user + "/" + name; }

    test_temp_folder root;
    std::string user = root.file("user");
    std::string temp = root.file("temp");
    test_scoped_env user_env{"TIDEHOLLOW_USER_DIR", user};
    test_scoped_env temp_env{"TMPDIR", temp};
    mm_file_system files;
};
