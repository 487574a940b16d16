#pragma once

#include <string>

// A file of tests/data (the folder named by TIDEHOLLOW_TEST_DATA).
std::string test_data_path(const std::string& name);

// Expects text that the program wrote to equal its golden file in tests/data. With
// TIDEHOLLOW_WRITE_FIXTURES set, the file is first rewritten from the text.
void expect_golden_file(const std::string& name, const std::string& written);
