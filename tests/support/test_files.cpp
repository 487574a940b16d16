/*
 * Moves whole files between disk and strings in binary mode, so newlines and null bytes pass
 * unchanged.
 */
#include "support/test_files.h"

#include <filesystem>
#include <fstream>
#include <iterator>

void test_write_file(const std::string& path, const std::string& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The temporary stream closes when the statement ends, so the bytes can be read back at once.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string test_read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
