#pragma once

#include <cstdlib>
#include <string>

// The path of a fixture in tests/data/ (the folder TIDEHOLLOW_TEST_DATA names).
inline std::string test_data_path(const std::string& name)
{
    const char* folder = std::getenv("TIDEHOLLOW_TEST_DATA");
    return std::string(folder != nullptr ? folder : ".") + "/" + name;
}
