/*
 * Loads both folders into maps from relative path to bytes, then compares them in two passes. The
 * first walks the files of the first folder and checks each against its namesake; the second finds
 * names that only the second folder has. Differences are added as test failures that do not stop
 * the comparison, so one run can report several files.
 */
#include "support/save_folders.h"

#include "engine/foundation/files/mm_user_file.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

std::map<std::string, std::string> test_folder_files(const std::string& folder)
{
    std::map<std::string, std::string> found;
    if (!fs::is_directory(folder))
        return found;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            found[fs::relative(entry.path(), folder).generic_string()] = test_read_file(entry.path().string());
    return found;
}

void expect_same_save_folders(mm_file_system& files, const std::string& user, const std::string& first,
                              const std::string& second)
{
    const std::map<std::string, std::string> a = test_folder_files(user + "/saves/" + first);
    const std::map<std::string, std::string> b = test_folder_files(user + "/saves/" + second);
    for (const auto& [name, bytes] : a)
    {
        const auto other = b.find(name);
        if (other == b.end())
        {
            ADD_FAILURE() << name << " is missing from " << second;
            continue;
        }
        // True for a name such as "vehicles/3.bin"; "vehicles/3.xml" and "other/3.bin" are
        // compared byte by byte.
        const bool vehicle_file = name.rfind("vehicles/", 0) == 0 && name.size() > 4 &&
                                  name.compare(name.size() - 4, 4, ".bin") == 0;
        if (!vehicle_file)
        {
            if (bytes != other->second)
            {
                // Where the two first part, with some text around it, so that a rare difference
                // can be told from its log alone.
                size_t at = 0;
                while (at < bytes.size() && at < other->second.size() && bytes[at] == other->second[at])
                    ++at;
                // Shows up to 200 bytes before the difference and 200 from it on: at byte 500 the
                // excerpt covers 300 to 699, at byte 50 it starts at 0. The start never lies past
                // the end of either file, which substr requires.
                const size_t from = at > 200 ? at - 200 : 0;
                ADD_FAILURE() << name << " differs at byte " << at << " of " << bytes.size() << " and "
                              << other->second.size() << "\n" << first << ": " << bytes.substr(from, 400) << "\n"
                              << second << ": " << other->second.substr(from, 400);
            }
            continue;
        }
        // The stored form is compressed: the text inside is what must agree.
        const std::string plain = name.substr(0, name.size() - 4);
        mm_string text_a;
        mm_string text_b;
        // The path given here is relative and lacks ".bin", so `files` must resolve it to the same
        // user folder as `user`, or other files would be read than those listed.
        EXPECT_TRUE(user_file_read_compressed(files, mm_string(("saves/" + first + "/" + plain).c_str()), text_a))
            << name;
        EXPECT_TRUE(user_file_read_compressed(files, mm_string(("saves/" + second + "/" + plain).c_str()), text_b))
            << name;
        EXPECT_EQ(std::string(text_a.c_str()), std::string(text_b.c_str())) << name;
        // Two empty texts would be equal, so the text must also contain a vehicle element.
        EXPECT_NE(std::string(text_a.c_str()).find("<vehicle"), std::string::npos) << name;
    }
    for (const auto& [name, bytes] : b)
        EXPECT_EQ(a.count(name), 1u) << name << " is new in " << second;
}
