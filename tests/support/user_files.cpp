/*
 * Creates the two folders whose paths the members already hold.
 */
#include "support/user_files.h"

#include <filesystem>

test_user_files::test_user_files()
{
    std::filesystem::create_directories(user);
    std::filesystem::create_directories(temp);
}
