#pragma once

#include "support/golden_file.h"

#include <cstdio>
#include <string>
#include <vector>

// The lines a python3 script of the test data prints for the given arguments (already
// quoted as the shell needs), without their line breaks; none when python3 cannot run.
inline std::vector<std::string> python_output_lines(const std::string& script, const std::string& arguments)
{
    const std::string command = "python3 '" + test_data_path(script) + "' " + arguments + " 2>&1";
    std::vector<std::string> lines;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return lines;
    char buffer[1024];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
    {
        std::string line = buffer;
        while (!line.empty() && line.back() == '\n')
            line.pop_back();
        lines.push_back(line);
    }
    ::pclose(pipe);
    return lines;
}
