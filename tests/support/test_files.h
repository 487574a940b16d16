#pragma once

#include <string>

// Writes the bytes to a file, replacing it, and makes the folders of its path first.
void test_write_file(const std::string& path, const std::string& bytes);

// The whole file as bytes; "" when it cannot be read.
std::string test_read_file(const std::string& path);
