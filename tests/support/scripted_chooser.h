#pragma once

#include "engine/platform/mm_file_chooser.h"

#include <string>
#include <vector>

// Answers every pick at once with its path, noting each folder and filter it was opened with.
class scripted_chooser : public mm_file_chooser
{
public:
    std::string answer;
    std::vector<std::string> opened;
    void open(const mm_string& initial_folder, const mm_string& filter, callback_t callback, void* user) override
    {
        opened.push_back(std::string(initial_folder.c_str()) + " " + filter.c_str());
        const mm_string path(answer.c_str());
        callback(user, &path);
    }
    void cancel(void*) override {}
};
