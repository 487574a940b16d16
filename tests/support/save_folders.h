#pragma once

#include <map>
#include <string>

class mm_file_system;

// Every file below `folder` by its path relative to it ("/" between folders), with its
// bytes; empty when there is no such folder.
std::map<std::string, std::string> test_folder_files(const std::string& folder);

// Two save folders "saves/<first>" and "saves/<second>" of the user folder `user` hold the
// same files: each vehicle file (".bin" under "vehicles/") the same text once decompressed,
// every other file the same bytes. Failures name the file.
void expect_same_save_folders(mm_file_system& files, const std::string& user, const std::string& first,
                              const std::string& second);
