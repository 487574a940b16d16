#include "support/golden_file.h"

#include "support/test_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

std::string test_data_path(const std::string& name)
{
    const char* folder = std::getenv("TIDEHOLLOW_TEST_DATA");
    return std::string(folder != nullptr ? folder : ".") + "/" + name;
}

std::string test_golden(const std::string& name, const std::string& written)
{
    const std::string path = test_data_path(name);
    if (std::getenv("TIDEHOLLOW_WRITE_FIXTURES") != nullptr)
        test_write_file(path, written);
    if (!std::filesystem::is_regular_file(path))
        ADD_FAILURE() << "no golden file " << path;
    return test_read_file(path);
}
