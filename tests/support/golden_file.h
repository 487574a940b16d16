#pragma once

#include <string>

// A file of the tests' data folder (TIDEHOLLOW_TEST_DATA, else the working folder).
std::string test_data_path(const std::string& name);

// The golden file `name` of the tests' data folder, to compare with what the program
// wrote. With TIDEHOLLOW_WRITE_FIXTURES set, `written` becomes the golden file first. A
// missing file fails the test and reads as "".
std::string test_golden(const std::string& name, const std::string& written);
