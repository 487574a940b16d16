/*
 * Runs file_directory_list and user_directory_list against real files in a temporary folder and
 * compares the entries they append. The fixture rebuilds the same small tree before each test,
 * with fixed timestamps so that sorting by time is predictable. Returned paths are UTF-16 and
 * carry the folder in front, so helpers convert them and strip that prefix. Unsorted listings with
 * several entries are sorted by name before comparison, since their order is not part of what is
 * tested.
 */
#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_file_directory_list.h"

#include "support/scoped_env.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace
{

std::u16string wide(const std::string& text)
{
    return mm_string(text.c_str()).to_wstring();
}

std::string narrow(const std::u16string& text)
{
    mm_string out;
    out.assign_wstring(text);
    return out.c_str();
}

// Creates missing parent folders first, as opening the stream does not. The time is set last
// because writing the file would replace it with the current time.
void put_file(const std::string& path, int64_t seconds)
{
    fs::create_directories(fs::path(path).parent_path());
    // The temporary stream closes at the end of this statement, so no later flush can disturb the
    // time set below.
    std::ofstream(path) << "x";
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

// "name" for a file, "name/" for a folder, in list order.
std::vector<std::string> names(const mm_queue<c_file_directory_entry>& list, const std::string& folder)
{
    std::vector<std::string> out;
    for (uint32_t i = 0; i < list.size(); ++i)
    {
        std::string path = narrow(list.at(i)->path);
        // The prefix includes the slash: for folder "/t/listing" the first 11 characters must be
        // "/t/listing/", and "/t/listing/a.png" then yields "a.png".
        EXPECT_EQ(path.compare(0, folder.size() + 1, folder + "/"), 0) << path;
        out.push_back(path.substr(folder.size() + 1) + (list.at(i)->is_folder ? "/" : ""));
    }
    return out;
}

// Takes a copy, so the caller's order survives. Comparison is by byte, which puts capitals first:
// README, a.PNG, a.png.
std::vector<std::string> sorted(std::vector<std::string> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

class directory_listing : public ::testing::Test
{
protected:
    // Must stay declared before folder, whose initializer calls it; members are initialized in
    // declaration order.
    test_temp_folder root;
    std::string folder = root.file("listing");
    mm_file_system files;

    void SetUp() override
    {
        // The times are all different and follow neither name nor creation order. The two names
        // a.png and a.PNG need a case-sensitive file system, or they would be one file.
        put_file(folder + "/a.png", 1000);
        put_file(folder + "/b.xml", 3000);
        put_file(folder + "/README", 2000);
        put_file(folder + "/a.PNG", 500);
        fs::create_directories(folder + "/c");
        // Expected in no listing, even when folders are asked for.
        fs::create_directories(folder + "/.hidden");
        const timespec times[2] = {{4000, 0}, {4000, 0}};
        ::utimensat(AT_FDCWD, (folder + "/c").c_str(), times, 0);
    }

    mm_queue<c_file_directory_entry> list(const char* extension, bool sort, bool folders, const std::string& path)
    {
        mm_queue<c_file_directory_entry> out;
        file_directory_list(files, out, mm_string(extension), sort, folders, wide(path));
        return out;
    }
};

} // namespace

TEST_F(directory_listing, filters_by_the_names_extension)
{
    struct filter_case
    {
        const char* extension;
        bool folders;
        std::vector<std::string> expected;
    };
    // The filter is case-sensitive, a file without an extension passes every filter, and folders
    // are governed by their own switch: "xml" still returns c/.
    const filter_case cases[] = {
        {"png", false, {"README", "a.png"}},
        {"PNG", false, {"README", "a.PNG"}},
        {"xml", true, {"README", "b.xml", "c/"}},
        {"", false, {"README", "a.PNG", "a.png", "b.xml"}},
        {"", true, {"README", "a.PNG", "a.png", "b.xml", "c/"}},
    };
    for (const filter_case& c : cases)
        EXPECT_EQ(sorted(names(list(c.extension, false, c.folders, folder), folder)), c.expected)
            << "filter " << c.extension << (c.folders ? " with folders" : "");

    // A point in the folder's own path is no extension of the names in it.
    put_file(root.file("v1.2/README"), 10);
    // Searching the whole path for the last point would take "2/README" as the extension and drop
    // the file.
    EXPECT_EQ(names(list("png", false, false, root.file("v1.2")), root.file("v1.2")), std::vector<std::string>{"README"});
}

TEST_F(directory_listing, records_times_and_sorts_the_whole_list_newest_first)
{
    mm_queue<c_file_directory_entry> out;
    // An entry already in the list, with a time between b.xml (3000) and README (2000). It lands
    // in the middle only if the sort covers old and new entries together.
    c_file_directory_entry* earlier = out.emplace_back();
    earlier->path = u"earlier";
    earlier->time = 2500;
    earlier->flag = 1;
    file_directory_list(files, out, mm_string(""), true, true, wide(folder));
    // One earlier entry, four files and the folder c.
    ASSERT_EQ(out.size(), 6u);
    std::vector<std::string> order;
    std::vector<uint64_t> times;
    for (uint32_t i = 0; i < out.size(); ++i)
    {
        std::string path = narrow(out.at(i)->path);
        // Without a slash rfind gives npos, and npos + 1 wraps to 0, so "earlier" is kept whole.
        order.push_back(path.substr(path.rfind('/') + 1));
        times.push_back(out.at(i)->time);
        if (order.back() != "earlier")
        {
            EXPECT_EQ(out.at(i)->flag, 0);
        }
    }
    EXPECT_EQ(order, (std::vector<std::string>{"c", "b.xml", "earlier", "README", "a.png", "a.PNG"}));
    EXPECT_EQ(times, (std::vector<uint64_t>{4000, 3000, 2500, 2000, 1000, 500}));
}

TEST_F(directory_listing, a_trailing_slash_makes_no_difference)
{
    auto without = names(list("", false, true, folder), folder);
    // The prefix to strip is still the folder without its slash, so a doubled slash would leave
    // "/a.png" and fail the comparison.
    auto with = names(list("", false, true, folder + "/"), folder);
    EXPECT_EQ(sorted(without), sorted(with));
    for (uint32_t i = 0; i < 2; ++i)
    {
        auto records = list("", false, false, i == 0 ? folder : folder + "/");
        for (uint32_t k = 0; k < records.size(); ++k)
            EXPECT_EQ(narrow(records.at(k)->path).find("//"), std::string::npos);
    }
}

TEST_F(directory_listing, nothing_to_list_leaves_the_list_as_it_was)
{
    // With its "/" the folder path is 258 characters; one fewer is still listed.
    std::string long_folder = root.file(std::string(256 - root.path().size(), 'x'));
    // The root, a slash and 256 minus the root's length in x's make 257 characters; the closing
    // slash makes 258.
    ASSERT_EQ(long_folder.size() + 1, 258u);
    put_file(long_folder + "/f.txt", 1);
    // Dropping the last x names a second, separate folder that is just short enough.
    put_file(long_folder.substr(0, 256) + "/f.txt", 1);
    EXPECT_EQ(list("", false, false, long_folder.substr(0, 256)).size(), 1u);
    for (const std::string& path : {root.file("missing"), long_folder})
    {
        mm_queue<c_file_directory_entry> out;
        out.emplace_back()->path = u"kept";
        file_directory_list(files, out, mm_string(""), true, true, wide(path));
        ASSERT_EQ(out.size(), 1u) << path;
        EXPECT_EQ(out.at(0)->path, u"kept");
    }

    // An empty path returns before it would wait for the lock.
    files.lock.acquire();
    // The listing runs on another thread while this one holds the lock, so a call that waited for
    // it would time out here instead of hanging the test.
    auto listing = std::async(std::launch::async, [this] {
        mm_queue<c_file_directory_entry> out;
        file_directory_list(files, out, mm_string(""), true, true, u"");
        return out.size();
    });
    bool returned = listing.wait_for(std::chrono::seconds(2)) == std::future_status::ready;
    // Released before any result is read: get, and the future's destructor, wait for the thread to
    // finish.
    files.lock.release();
    EXPECT_TRUE(returned);
    EXPECT_EQ(listing.get(), 0u);
}

TEST_F(directory_listing, user_folders_are_listed_relative_to_the_user_data_folder)
{
    test_scoped_env user("TIDEHOLLOW_USER_DIR", root.path());
    mm_queue<c_file_directory_entry> out;
    user_directory_list(files, out, mm_string("xml"), false, false, u"listing");
    EXPECT_EQ(sorted(names(out, folder)), (std::vector<std::string>{"README", "b.xml"}));
    // Climbing above the user data folder adds nothing; the two entries are those of the previous
    // call.
    user_directory_list(files, out, mm_string(""), false, true, u"../");
    EXPECT_EQ(out.size(), 2u);
}

TEST_F(directory_listing, user_listings_leave_out_links_that_lead_out_of_the_user_data_folder)
{
    std::string user = root.file("user");
    test_scoped_env user_env("TIDEHOLLOW_USER_DIR", user);
    put_file(user + "/saves/a.xml", 1000);
    fs::create_directories(user + "/saves/inside");
    // A relative link target is resolved from the link's own folder, so this is saves/a.xml, and
    // "../../listing" below reaches the fixture's folder outside user.
    fs::create_symlink("a.xml", user + "/saves/file_in");
    fs::create_directory_symlink("inside", user + "/saves/folder_in");
    // The outside targets exist, so these links are left out for where they lead, not for being
    // broken.
    fs::create_symlink(folder + "/b.xml", user + "/saves/file_out");
    fs::create_directory_symlink("../../listing", user + "/saves/folder_out");
    fs::create_directory_symlink(folder, user + "/linked");

    mm_queue<c_file_directory_entry> out;
    user_directory_list(files, out, mm_string(""), false, true, u"saves");
    EXPECT_EQ(sorted(names(out, user + "/saves")),
              (std::vector<std::string>{"a.xml", "file_in", "folder_in/", "inside/"}));
    // Here the listed folder is itself a link leading out, so even its ordinary files must not
    // appear.
    mm_queue<c_file_directory_entry> through_link;
    user_directory_list(files, through_link, mm_string(""), false, true, u"linked");
    EXPECT_EQ(through_link.size(), 0u);
}
