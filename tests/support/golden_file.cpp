/*
 * Compares text byte for byte with a stored file found through the environment, or in the working
 * directory when the variable is unset.
 */
#include "support/golden_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

std::string test_data_path(const std::string& name)
{
    const char* folder = std::getenv("TIDEHOLLOW_TEST_DATA");
    return std::string(folder != nullptr ? folder : ".") + "/" + name;
}

void expect_golden_file(const std::string& name, const std::string& written)
{
    const std::string path = test_data_path(name);
    // The temporary stream closes as this statement ends, so the read below sees the flushed text.
    if (std::getenv("TIDEHOLLOW_WRITE_FIXTURES") != nullptr)
        std::ofstream(path, std::ios::binary) << written;
    std::ifstream in(path, std::ios::binary);
    // Ends only this function; the calling test runs on.
    ASSERT_TRUE(in.good()) << path;
    EXPECT_EQ(written, std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())) << name;
}
