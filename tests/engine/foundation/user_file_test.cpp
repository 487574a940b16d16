/*
 * Runs the user file functions against real folders on disk and then looks at the disk itself, not
 * only at return values. The fixture supplies the file system object, a user folder, a temp folder
 * and a root around them. Most tests lay out files with plain helpers, call one engine function
 * and compare what is left. Three rules recur: a path may not leave the user folder, a link is
 * removed but not followed, and a refused or failed operation leaves existing files as they were.
 * Compressed saves sit beside the plain name with ".bin" added.
 */
#include "engine/foundation/mm_byte_buffer.h"
#include "engine/foundation/mm_file_delete.h"
#include "engine/foundation/mm_file_system.h"
#include "engine/foundation/mm_string.h"
#include "engine/foundation/mm_user_directory_copy.h"
#include "engine/foundation/mm_user_file.h"
#include "engine/foundation/mm_user_paths.h"

#include "support/scoped_env.h"
#include "support/test_files.h"
#include "support/user_files.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{

// Built from pointer and length, so a zero byte inside the string takes part in a comparison
// instead of ending it.
std::string text_of(const mm_string& s)
{
    return std::string(s.c_str(), s.length);
}

// Every file below a folder, as "relative/path=contents", links as "name->".
std::set<std::string> tree_of(const std::string& folder)
{
    // A sorted set, because directory iteration gives entries in no fixed order and two snapshots
    // must compare equal.
    std::set<std::string> entries;
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it)
    {
        // The extra 1 drops the slash after the folder, so the folder must be passed without a
        // trailing one: with "/r/u", the path "/r/u/dst/a.txt" becomes "dst/a.txt".
        std::string name = it->path().string().substr(folder.size() + 1);
        // Links are tested first because is_regular_file follows them and would list a link to a
        // file as that file. Folders get no entry of their own, so an empty folder does not show
        // in a snapshot.
        if (it->is_symlink())
            entries.insert(name + "->");
        else if (it->is_regular_file())
            entries.insert(name + "=" + test_read_file(it->path()));
    }
    return entries;
}

using user_files = test_user_files;

// Checks a compressed file with tools of its own: the digest of the stream, the size field
// and the inflated stream against the expected text.
std::string check_blob_independently(const std::string& blob_path, const std::string& text_path)
{
    // The blob layout is spelled out here a second time, apart from the engine: bytes 0 to 15 hold
    // the MD5 of the stream, bytes 16 to 19 the inflated length in little endian, and the zlib
    // stream starts at byte 20. The first check that fails names itself in the answer. Both paths
    // stand in single quotes, so they must not contain one.
    std::string command =
        "python3 -c 'import hashlib,sys,zlib\n"
        "b=open(sys.argv[1],\"rb\").read(); t=open(sys.argv[2],\"rb\").read(); s=b[20:]\n"
        "print(\"digest\" if b[:16]!=hashlib.md5(s).digest() else \"size\" if int.from_bytes(b[16:20],\"little\")!=len(t)"
        " else \"stream\" if zlib.decompress(s)!=t else \"ok\")' '" +
        blob_path + "' '" + text_path + "' 2>&1";
    // Standard error is merged into the pipe, so a Python or shell error becomes the answer and
    // shows up in the failed comparison with "ok".
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return "no python3";
    char line[256] = {};
    std::string answer = std::fgets(line, sizeof(line), pipe) != nullptr ? line : "";
    ::pclose(pipe);
    // print ends its line with a newline, which would make "ok" compare unequal.
    while (!answer.empty() && answer.back() == '\n')
        answer.pop_back();
    return answer;
}

} // namespace

TEST_F(user_files, user_paths_follow_the_environment)
{
    // Both folders come back as UTF-16 with a slash at the end, so callers can append a relative
    // name directly.
    EXPECT_EQ(file_get_user_data_path(), mm_string((user + "/").c_str()).to_wstring());
    EXPECT_EQ(file_get_temp_path(), mm_string((temp + "/").c_str()).to_wstring());
    {
        test_scoped_env no_user("TIDEHOLLOW_USER_DIR", "");
        test_scoped_env data_home("XDG_DATA_HOME", "/somewhere/data");
        EXPECT_EQ(file_get_user_data_path(), u"/somewhere/data/Tidehollow/");
    }
    // A relative TMPDIR would depend on the working directory, so it is ignored and the result is
    // /tmp/.
    test_scoped_env relative_temp("TMPDIR", "relative");
    EXPECT_EQ(file_get_temp_path(), u"/tmp/");
}

// Takes one large save through its whole life: the write replaces the plain file with a blob, the
// blob reads back exactly, and one flipped bit in any sampled region makes the read fail without
// touching the output.
TEST_F(user_files, a_large_text_written_compressed_leaves_only_a_checked_blob)
{
    std::string text;
    // A fixed seed gives the same text on each run. The multiplication wraps at 32 bits, which is
    // defined for unsigned values; the first step gives 3554416254, and shifted down by 20 bits
    // that is id 3389.
    uint32_t seed = 12345;
    while (text.size() < (1u << 20))
    {
        seed = seed * 1103515245 + 12345;
        text += "<part id=\"" + std::to_string(seed >> 20) + "\"/>\n";
    }
    // The loop stops only after passing the target, so the last line is cut to get exactly 1048576
    // bytes, the length checked after reading.
    text.resize(1u << 20);
    // An older plain file under the same name has to disappear once the blob is written, or two
    // versions of one save would exist.
    test_write_file(in_user("saves/x/scene.xml"), "older plain text");

    ASSERT_TRUE(user_file_write_compressed(files, mm_string("saves/x/scene.xml"), mm_string(text.c_str())));
    EXPECT_FALSE(fs::exists(in_user("saves/x/scene.xml")));
    std::string blob_path = in_user("saves/x/scene.xml.bin");
    test_write_file(root.file("expected.txt"), text);
    EXPECT_EQ(check_blob_independently(blob_path, root.file("expected.txt")), "ok");

    mm_string read("previous");
    ASSERT_TRUE(user_file_read_compressed(files, mm_string("saves/x/scene.xml"), read));
    EXPECT_EQ(read.length, 1u << 20);
    // Compared inside EXPECT_TRUE so that a mismatch does not print two strings of a megabyte
    // each.
    EXPECT_TRUE(text_of(read) == text);

    // Digest, size field, stream start, middle and end.
    std::string blob = test_read_file(blob_path);
    // The digest covers only the stream, so damage to the size field must be caught by comparing
    // lengths. Flipping 0x40 in byte 17 adds 16384, and the field then claims 1064960 bytes for a
    // stream that inflates to 1048576.
    for (size_t at : {size_t(0), size_t(17), size_t(20), blob.size() / 2, blob.size() - 1})
    {
        // Starts from the intact blob each round, so exactly one byte is wrong at a time.
        std::string damaged = blob;
        damaged[at] = char(damaged[at] ^ 0x40);
        test_write_file(blob_path, damaged);
        // A damaged blob leaves the caller's string alone, unlike a read that finds no file at
        // all, which empties it.
        mm_string kept("previous");
        EXPECT_FALSE(user_file_read_compressed(files, mm_string("saves/x/scene.xml"), kept)) << "byte " << at;
        EXPECT_EQ(text_of(kept), "previous") << "byte " << at;
    }
}

TEST_F(user_files, compressed_reads_prefer_the_blob_and_fall_back_to_the_plain_file)
{
    mm_string out;
    test_write_file(in_user("plain.xml"), "plain");
    EXPECT_TRUE(user_file_read_compressed(files, mm_string("plain.xml"), out));
    EXPECT_EQ(text_of(out), "plain");

    // Both present: the blob wins. (Written under another name so the plain file stays.)
    ASSERT_TRUE(user_file_write_compressed(files, mm_string("other.xml"), mm_string("packed")));
    fs::rename(in_user("other.xml.bin"), in_user("plain.xml.bin"));
    EXPECT_TRUE(user_file_read_compressed(files, mm_string("plain.xml"), out));
    EXPECT_EQ(text_of(out), "packed");

    // An empty blob file counts as missing.
    test_write_file(in_user("plain.xml.bin"), "");
    EXPECT_TRUE(user_file_read_compressed(files, mm_string("plain.xml"), out));
    EXPECT_EQ(text_of(out), "plain");

    // Nothing at all: fails with an empty string.
    EXPECT_FALSE(user_file_read_compressed(files, mm_string("none.xml"), out));
    EXPECT_TRUE(out.empty());

    // No bytes: a blob whose size field is 0, read back as an empty string.
    ASSERT_TRUE(user_file_write_compressed(files, mm_string("empty.xml"), mm_string("")));
    std::string blob = test_read_file(in_user("empty.xml.bin"));
    // Even empty input gives a zlib stream with some bytes, so the file is longer than its 20
    // header bytes. The assertion also keeps substr from throwing on a short file.
    ASSERT_GT(blob.size(), 20u);
    EXPECT_EQ(blob.substr(16, 4), std::string(4, '\0'));
    // Filled beforehand, so the empty result must come from the read and not from a string that
    // was empty all along.
    out = mm_string("previous");
    EXPECT_TRUE(user_file_read_compressed(files, mm_string("empty.xml"), out));
    EXPECT_TRUE(out.empty());
}

TEST_F(user_files, a_failed_compressed_write_keeps_the_plain_file)
{
    test_write_file(in_user("keep.xml"), "plain");
    // A folder where the blob should go makes the write fail.
    fs::create_directories(in_user("keep.xml.bin"));
    // The plain file may go only once the blob is in place. Deleting it first would lose the save
    // whenever the write fails.
    EXPECT_FALSE(user_file_write_compressed(files, mm_string("keep.xml"), mm_string("new")));
    EXPECT_EQ(test_read_file(in_user("keep.xml")), "plain");
}

TEST_F(user_files, whole_file_reads_writes_and_copies)
{
    mm_byte_buffer buffer;
    // The size of 2 is a marker: a failed raw read must leave the buffer as it was, while the text
    // read below empties its string on failure.
    buffer.resize(2);
    test_write_file(in_user("empty.txt"), "");
    EXPECT_TRUE(user_file_exists(files, mm_string("empty.txt")));
    // An empty file exists but has nothing to give, so reading it counts as failure.
    EXPECT_FALSE(user_file_read(files, mm_string("empty.txt"), buffer));
    EXPECT_EQ(buffer.size, 2u);
    mm_string text("previous");
    EXPECT_FALSE(user_file_read_text(files, mm_string("empty.txt"), text));
    EXPECT_TRUE(text.empty());

    // Folders are created; either slash separates.
    ASSERT_TRUE(user_file_write(files, mm_string("a\\b/c.bin"), mm_string("abc")));
    EXPECT_EQ(test_read_file(in_user("a/b/c.bin")), "abc");
    EXPECT_TRUE(user_file_exists(files, mm_string("a\\b\\c.bin")));
    // A folder does not count as an existing file.
    EXPECT_FALSE(user_file_exists(files, mm_string("a/b")));
    EXPECT_TRUE(user_file_read_text(files, mm_string("a/b/c.bin"), text));
    EXPECT_EQ(text_of(text), "abc");

    mm_byte_buffer nothing;
    // Writing no bytes is a success and creates the file, even though reading an empty file fails.
    EXPECT_TRUE(user_file_write_raw(files, mm_string("zero.bin"), nothing));
    EXPECT_TRUE(fs::exists(in_user("zero.bin")));

    EXPECT_TRUE(user_file_copy(files, mm_string("a/b/c.bin"), mm_string("d/copy.bin")));
    EXPECT_EQ(test_read_file(in_user("d/copy.bin")), "abc");
    // Both sources, one missing and one empty, must be refused before the destination's folder is
    // made, hence the check that "e" never appears.
    EXPECT_FALSE(user_file_copy(files, mm_string("missing.bin"), mm_string("e/x.bin")));
    EXPECT_FALSE(user_file_copy(files, mm_string("empty.txt"), mm_string("e/y.bin")));
    EXPECT_FALSE(fs::exists(in_user("e")));
}

TEST_F(user_files, paths_that_leave_the_user_folder_are_refused)
{
    test_write_file(root.file("outside.txt"), "outside");
    mm_string text;
    // In the second path the first ".." only undoes "a" and the next one climbs out, so looking at
    // the start of a path is not enough. The third shows that a backslash separates here too.
    for (const char* path : {"../outside.txt", "a/../../outside.txt", "..\\outside.txt"})
    {
        EXPECT_FALSE(user_file_read_text(files, mm_string(path), text)) << path;
        EXPECT_FALSE(user_file_write(files, mm_string(path), mm_string("x"))) << path;
        // The deletion's result is not looked at; what counts is that the outside file still has
        // its text after the loop.
        user_file_delete(files, mm_string(path), true);
    }
    EXPECT_FALSE(user_file_write(files, mm_string(root.file("absolute.txt").c_str()), mm_string("x")));
    EXPECT_FALSE(fs::exists(root.file("absolute.txt")));
    EXPECT_EQ(test_read_file(root.file("outside.txt")), "outside");

    // Deletions never take the user folder itself.
    test_write_file(in_user("saves/s.xml"), "save");
    // A recursive deletion that accepted one of these as the folder to remove would take every
    // save with it, so the file below must survive them all.
    for (const char* path : {"", ".", "./", "/"})
    {
        user_directory_delete(files, mm_string(path));
        user_file_delete(files, mm_string(path), true);
    }
    EXPECT_EQ(test_read_file(in_user("saves/s.xml")), "save");
}

TEST_F(user_files, user_file_work_waits_for_the_file_system_lock)
{
    files.lock.acquire();
    // Atomic because this thread reads the flag while the writer may be setting it.
    std::atomic<bool> written{false};
    std::thread writer([&] {
        user_file_write(files, mm_string("locked.txt"), mm_string("x"));
        written = true;
    });
    // Gives the writer time to reach the lock. A thread that starts late has written nothing
    // either, so a slow machine cannot make the next checks fail.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(written);
    EXPECT_FALSE(fs::exists(in_user("locked.txt")));
    // The release must come before the join; the other way round, the writer would wait for the
    // lock and this thread for the writer, forever.
    files.lock.release();
    writer.join();
    EXPECT_TRUE(written);
}

TEST_F(user_files, deleting_files_and_trees_never_follows_links)
{
    test_write_file(root.file("outside/keep.txt"), "keep");
    test_write_file(in_user("tree/a.txt"), "a");
    test_write_file(in_user("tree/sub/b.txt"), "b");
    // If the deletion descended through this link, keep.txt outside the tree would be lost.
    fs::create_directory_symlink(root.file("outside"), in_user("tree/sub/link"));
    user_directory_delete(files, mm_string("tree"));
    EXPECT_FALSE(fs::exists(in_user("tree")));
    EXPECT_EQ(test_read_file(root.file("outside/keep.txt")), "keep");

    // A link named as the tree itself is removed as a link.
    fs::create_directory_symlink(root.file("outside"), in_user("link"));
    EXPECT_TRUE(file_delete(mm_string(in_user("link").c_str()).to_wstring(), true));
    // symlink_status looks at the link itself. Plain exists follows it and would report a dangling
    // link as gone.
    EXPECT_FALSE(fs::exists(fs::symlink_status(in_user("link"))));
    EXPECT_EQ(test_read_file(root.file("outside/keep.txt")), "keep");
    fs::create_directory_symlink(root.file("outside"), in_user("link2"));
    file_directory_delete_recursive(files, mm_string(in_user("link2").c_str()).to_wstring());
    EXPECT_FALSE(fs::exists(fs::symlink_status(in_user("link2"))));
    EXPECT_EQ(test_read_file(root.file("outside/keep.txt")), "keep");

    test_write_file(in_user("folder/f.txt"), "f");
    std::u16string folder = mm_string(in_user("folder").c_str()).to_wstring();
    // Without the flag a folder is refused and keeps its contents; with it the whole tree goes.
    // Deleting the same path once more reports false because nothing is there.
    EXPECT_FALSE(file_delete(folder, false));
    EXPECT_TRUE(fs::exists(in_user("folder/f.txt")));
    EXPECT_TRUE(file_delete_locked(files, folder, true));
    EXPECT_FALSE(fs::exists(in_user("folder")));
    EXPECT_FALSE(file_delete(folder, true));
}

TEST_F(user_files, tree_deletion_leaves_paths_over_257_characters_alone)
{
    std::string base = in_user("");
    // Pads the path to 258 characters: a base of 40 gets 218 letters. The base must be shorter
    // than 258, or the unsigned subtraction wraps.
    std::string name = std::string(258 - base.size(), 'n');
    test_write_file(base + name + "/f.txt", "f");
    ASSERT_EQ(fs::path(base + name).string().size(), 258u);
    file_directory_delete_recursive(files, mm_string((base + name).c_str()).to_wstring());
    EXPECT_TRUE(fs::exists(base + name + "/f.txt"));
    // One letter less gives 257, the longest path still deleted. The limit applies to the folder
    // passed in, since f.txt inside it has a path of 257 + 6 = 263 characters and goes as well.
    name.pop_back();
    test_write_file(base + name + "/f.txt", "f");
    file_directory_delete_recursive(files, mm_string((base + name).c_str()).to_wstring());
    EXPECT_FALSE(fs::exists(base + name));
}

TEST_F(user_files, folder_copy_replaces_the_destination_with_the_source_files)
{
    test_write_file(in_user("src/a.txt"), "a");
    test_write_file(in_user("src/empty.txt"), "");
    test_write_file(in_user("src/deep/er/b.txt"), "b");
    test_write_file(root.file("outside/secret.txt"), "secret");
    fs::create_directory_symlink(root.file("outside"), in_user("src/link"));
    test_write_file(in_user("dst/old.txt"), "old");

    ASSERT_TRUE(user_directory_copy_recursive(files, mm_string("src"), mm_string("dst/"), mm_file_root_user_data));
    // The empty file and the link are not carried over, and old.txt is gone because the
    // destination is replaced, not merged.
    EXPECT_EQ(tree_of(in_user("dst")), (std::set<std::string>{"a.txt=a", "deep/er/b.txt=b"}));
    // Nothing is left beside the destination.
    EXPECT_EQ(std::distance(fs::directory_iterator(user), fs::directory_iterator()), 2);

    // A source given by root kind: here an absolute path.
    test_write_file(root.file("data/c.txt"), "c");
    // The destination is still relative to the user folder, and its parent "x" has to be created
    // on the way.
    ASSERT_TRUE(user_directory_copy_recursive(files, mm_string(root.file("data").c_str()), mm_string("x/y"), 3));
    EXPECT_EQ(tree_of(in_user("x/y")), (std::set<std::string>{"c.txt=c"}));
}

TEST_F(user_files, folder_copy_refuses_overlaps_and_missing_sources_and_changes_nothing)
{
    test_write_file(in_user("src/a.txt"), "a");
    test_write_file(in_user("src/sub/b.txt"), "b");
    test_write_file(in_user("dst/old.txt"), "old");
    std::set<std::string> before = tree_of(user);

    struct refused_case
    {
        const char* source;
        const char* destination;
    };
    // Replacing a folder with its own subfolder would destroy the source, and copying a folder
    // into itself would feed on its own output. "./src/" names the source in another spelling, so
    // paths must be compared after they are resolved.
    for (const refused_case& c : {refused_case{"src", "src/sub"}, refused_case{"src", "src"},
                                  refused_case{"src/sub", "src"}, refused_case{"src", "./src/"},
                                  refused_case{"missing", "dst"}, refused_case{"src", ""},
                                  refused_case{"src", "../elsewhere"}})
    {
        EXPECT_FALSE(user_directory_copy_recursive(files, mm_string(c.source), mm_string(c.destination),
                                                   mm_file_root_user_data))
            << c.source << " -> " << c.destination;
        // The whole user folder is compared after each case, so a destination emptied before the
        // refusal would show at once.
        EXPECT_EQ(tree_of(user), before) << c.source << " -> " << c.destination;
    }
    EXPECT_FALSE(fs::exists(root.file("elsewhere")));
}

TEST_F(user_files, workshop_staging_is_private_to_the_user)
{
    std::u16string staging = workshop_vehicle_temp_path();
    // The effective user id in the name keeps users who share one temp folder apart.
    std::string expected = temp + "/TidehollowWorkshopVehicle-" + std::to_string(::geteuid()) + "/";
    EXPECT_EQ(staging, mm_string(expected.c_str()).to_wstring());
    struct stat info;
    ASSERT_EQ(::lstat(expected.c_str(), &info), 0);
    // The mask leaves the nine permission bits; 0700 lets only the owner list, enter or change the
    // folder.
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    std::u16string written = workshop_temp_file_write(files, mm_string("upload/vehicle.xml"), mm_string("v"));
    EXPECT_EQ(written, mm_string((expected + "upload/vehicle.xml").c_str()).to_wstring());
    EXPECT_EQ(test_read_file(expected + "upload/vehicle.xml"), "v");
    // An empty path is how this function reports failure.
    EXPECT_TRUE(workshop_temp_file_write(files, mm_string("../escape.xml"), mm_string("v")).empty());

    // A link put in the staging folder's place is not used; a private folder is.
    fs::remove_all(expected);
    fs::create_directories(root.file("trap"));
    // The trailing slash is cut off because a link cannot be created under a name that ends in
    // one.
    fs::create_directory_symlink(root.file("trap"), expected.substr(0, expected.size() - 1));
    written = workshop_temp_file_write(files, mm_string("vehicle.xml"), mm_string("v"));
    // The write still succeeds, but in some other folder, so the location has to be taken from the
    // returned path and not from the expected name.
    ASSERT_FALSE(written.empty());
    mm_string real;
    real.assign_wstring(written);
    EXPECT_EQ(test_read_file(real.c_str()), "v");
    EXPECT_TRUE(fs::is_empty(root.file("trap")));
    // parent_path has no trailing slash, so lstat describes the entry itself and a link here would
    // fail the directory check.
    ASSERT_EQ(::lstat(fs::path(real.c_str()).parent_path().c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(user_files, create_directories_makes_the_folders_before_the_last_slash)
{
    // Whatever follows the last slash is taken as a file name and not created. A path ending in a
    // separator, as in the second call, has all its parts made into folders.
    file_create_directories_wide(mm_string(in_user("a/b/c.txt").c_str()).to_wstring());
    EXPECT_TRUE(fs::is_directory(in_user("a/b")));
    EXPECT_FALSE(fs::exists(in_user("a/b/c.txt")));
    file_create_directories_wide(mm_string(in_user("x\\y\\").c_str()).to_wstring());
    EXPECT_TRUE(fs::is_directory(in_user("x/y")));
}
