#pragma once

#include <string>
#include <vector>

// Runs a program with arguments (no shell interpretation of them); true when it exited with
// 0. Its standard error goes to `errors` when given, else nowhere.
bool test_run_tool(const std::string& tool, const std::vector<std::string>& arguments, std::string* errors = nullptr);
