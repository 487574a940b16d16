/*
 * Exercises the file calls that work below the user folder, with the temporary, staging and rom
 * folders beside them, on a real directory tree. The fixture supplies files, root, user and temp;
 * tests plant files directly on disk, call the engine, then compare the tree with what is
 * expected. The user_file and user_directory calls that report a result return true on success,
 * the opposite of read_file and write_file on the file system object. Much of the checking is
 * about what must not change: a refused or failed call has to keep the old file, leave nothing
 * half made and touch nothing outside. Links are tried twice, once with the kernel resolving the
 * path and once with the component walk, chosen by a switch that must be put back afterwards.
 */
#include "engine/foundation/files/mm_confined_open.h"
#include "engine/foundation/files/mm_file_delete.h"
#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/files/mm_user_directory_copy.h"
#include "engine/foundation/files/mm_user_file.h"
#include "engine/foundation/files/mm_user_paths.h"
#include "engine/foundation/image/mm_image.h"
#include "engine/foundation/image/mm_png_file.h"
#include "engine/foundation/memory/mm_byte_buffer.h"
#include "engine/foundation/text/mm_string.h"

#include "support/scoped_env.h"
#include "support/test_files.h"
#include "support/user_files.h"
#include "support/document_text.h"
#include "support/file_size_limit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{

// Every file below a folder, as "relative/path=contents", links as "name->".
std::set<std::string> tree_of(const std::string& folder)
{
    // A set makes the comparison independent of the order in which the directory is listed.
    // Folders themselves are not recorded, so an empty one goes unnoticed; everything_in adds
    // them.
    std::set<std::string> entries;
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it)
    {
        // Cuts the folder and one slash, so the folder must be passed without a trailing slash:
        // "/t/user/a/b.txt" below "/t/user" becomes "a/b.txt".
        std::string name = it->path().string().substr(folder.size() + 1);
        // Links are tested first because is_regular_file follows them and would record the
        // target's contents under the link's name. The iterator does not descend into linked
        // folders by default.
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
    // A blob is 16 bytes of MD5 over the stream, 4 bytes of text length in little-endian order,
    // then the zlib stream from byte 20. The script prints the first part that disagrees, or "ok".
    // The paths stand in single quotes, so they must not contain one. Errors go to the same pipe
    // and so become the answer shown by a failing test.
    std::string command =
        "python3 -c 'import hashlib,sys,zlib\n"
        "b=open(sys.argv[1],\"rb\").read(); t=open(sys.argv[2],\"rb\").read(); s=b[20:]\n"
        "print(\"digest\" if b[:16]!=hashlib.md5(s).digest() else \"size\" if int.from_bytes(b[16:20],\"little\")!=len(t)"
        " else \"stream\" if zlib.decompress(s)!=t else \"ok\")' '" +
        blob_path + "' '" + text_path + "' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return "no python3";
    // One line is enough: it is either the verdict or the start of an error message. If nothing is
    // read, the answer is empty and the comparison with "ok" fails.
    char line[256] = {};
    std::string answer = std::fgets(line, sizeof(line), pipe) != nullptr ? line : "";
    ::pclose(pipe);
    while (!answer.empty() && answer.back() == '\n')
        answer.pop_back();
    return answer;
}

} // namespace

TEST_F(user_files, user_paths_follow_the_environment)
{
    // The fixture's folder names have no trailing slash and the returned paths do, so callers can
    // append a relative name directly.
    EXPECT_EQ(file_get_user_data_path(), mm_string((user + "/").c_str()).to_wstring());
    EXPECT_EQ(file_get_temp_path(), mm_string((temp + "/").c_str()).to_wstring());
    {
        test_scoped_env no_user("TIDEHOLLOW_USER_DIR", "");
        // A data home serves as the parent only: the program's own folder name is added below it.
        test_scoped_env data_home("XDG_DATA_HOME", "/somewhere/data");
        EXPECT_EQ(file_get_user_data_path(), u"/somewhere/data/Tidehollow/");
    }
    // A relative temporary folder would depend on the working directory, so it is passed over and
    // /tmp/ is used.
    test_scoped_env relative_temp("TMPDIR", "relative");
    EXPECT_EQ(file_get_temp_path(), u"/tmp/");
}

TEST_F(user_files, a_large_text_written_compressed_leaves_only_a_checked_blob)
{
    std::string text;
    // A fixed seed gives the same text on each run, and the unsigned arithmetic wraps at 32 bits.
    // The first step gives 3554416254, whose top 12 bits are 3389, so the text begins with part id
    // 3389. The varied numbers keep the text from being one short pattern repeated.
    uint32_t seed = 12345;
    while (text.size() < (1u << 20))
    {
        seed = seed * 1103515245 + 12345;
        text += "<part id=\"" + std::to_string(seed >> 20) + "\"/>\n";
    }
    // Cuts the last line to reach exactly 1048576 bytes, the length expected after the round trip.
    text.resize(1u << 20);
    // Present beforehand to show that a successful compressed write removes the plain version, so
    // a later read cannot pick up stale text.
    test_write_file(in_user("saves/x/scene.xml"), "older plain text");

    ASSERT_TRUE(user_file_write_compressed(files, mm_string("saves/x/scene.xml"), mm_string(text.c_str())));
    EXPECT_FALSE(fs::exists(in_user("saves/x/scene.xml")));
    std::string blob_path = in_user("saves/x/scene.xml.bin");
    test_write_file(root.file("expected.txt"), text);
    EXPECT_EQ(check_blob_independently(blob_path, root.file("expected.txt")), "ok");

    mm_string read("previous");
    ASSERT_TRUE(user_file_read_compressed(files, mm_string("saves/x/scene.xml"), read));
    EXPECT_EQ(read.length, 1u << 20);
    EXPECT_TRUE(text_of(read) == text);

    // Digest, size field, stream start, middle and end.
    std::string blob = test_read_file(blob_path);
    // Offset 17 lies in the size field, which the digest does not cover, so that damage has to be
    // caught by comparing the size with the inflated text. Flipping bit 0x40 there turns 1048576
    // into 1064960.
    for (size_t at : {size_t(0), size_t(17), size_t(20), blob.size() / 2, blob.size() - 1})
    {
        // Starts from the good blob each time, so exactly one byte is wrong. The plain file is
        // already gone, so the read has nothing to fall back to and must fail with the output
        // untouched.
        std::string damaged = blob;
        damaged[at] = char(damaged[at] ^ 0x40);
        test_write_file(blob_path, damaged);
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
    // The rename works because the blob does not depend on the name it was written under.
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
    // Even for no bytes the zlib stream has a header and a checksum, so the blob is longer than
    // its 20-byte front part. That is what tells an empty text from an empty blob file, which
    // counts as missing.
    ASSERT_GT(blob.size(), 20u);
    EXPECT_EQ(blob.substr(16, 4), std::string(4, '\0'));
    out = mm_string("previous");
    EXPECT_TRUE(user_file_read_compressed(files, mm_string("empty.xml"), out));
    EXPECT_TRUE(out.empty());
}

TEST_F(user_files, a_failed_compressed_write_keeps_the_plain_file)
{
    test_write_file(in_user("keep.xml"), "plain");
    // A folder where the blob should go makes the write fail.
    fs::create_directories(in_user("keep.xml.bin"));
    // The plain file may be removed only once the blob is in place. Removing it first would lose
    // both versions when the write fails, as it does here.
    EXPECT_FALSE(user_file_write_compressed(files, mm_string("keep.xml"), mm_string("new")));
    EXPECT_EQ(test_read_file(in_user("keep.xml")), "plain");
}

TEST_F(user_files, whole_file_reads_writes_and_copies)
{
    mm_byte_buffer buffer;
    // The size of 2 is a marker. Reading an empty file fails in both calls, but user_file_read
    // leaves its buffer alone while user_file_read_text clears its string. The file still counts
    // as existing.
    buffer.resize(2);
    test_write_file(in_user("empty.txt"), "");
    EXPECT_TRUE(user_file_exists(files, mm_string("empty.txt")));
    EXPECT_FALSE(user_file_read(files, mm_string("empty.txt"), buffer));
    EXPECT_EQ(buffer.size, 2u);
    mm_string text("previous");
    EXPECT_FALSE(user_file_read_text(files, mm_string("empty.txt"), text));
    EXPECT_TRUE(text.empty());

    // Folders are created; either slash separates.
    ASSERT_TRUE(user_file_write(files, mm_string("a\\b/c.bin"), mm_string("abc")));
    EXPECT_EQ(test_read_file(in_user("a/b/c.bin")), "abc");
    EXPECT_TRUE(user_file_exists(files, mm_string("a\\b\\c.bin")));
    // A folder is not a file, even though the path is there.
    EXPECT_FALSE(user_file_exists(files, mm_string("a/b")));
    EXPECT_TRUE(user_file_read_text(files, mm_string("a/b/c.bin"), text));
    EXPECT_EQ(text_of(text), "abc");

    // Writing no bytes is a success and still creates the file, although reading it back through
    // user_file_read would fail.
    mm_byte_buffer nothing;
    EXPECT_TRUE(user_file_write_raw(files, mm_string("zero.bin"), nothing));
    EXPECT_TRUE(fs::exists(in_user("zero.bin")));

    EXPECT_TRUE(user_file_copy(files, mm_string("a/b/c.bin"), mm_string("d/copy.bin")));
    EXPECT_EQ(test_read_file(in_user("d/copy.bin")), "abc");
    // The source is read before folders are made for the destination: neither a missing nor an
    // empty source leaves the folder e behind.
    EXPECT_FALSE(user_file_copy(files, mm_string("missing.bin"), mm_string("e/x.bin")));
    EXPECT_FALSE(user_file_copy(files, mm_string("empty.txt"), mm_string("e/y.bin")));
    EXPECT_FALSE(fs::exists(in_user("e")));
}

TEST_F(user_files, paths_that_leave_the_user_folder_are_refused)
{
    test_write_file(root.file("outside.txt"), "outside");
    mm_string text;
    for (const char* path : {"../outside.txt", "a/../../outside.txt", "..\\outside.txt"})
    {
        EXPECT_FALSE(user_file_read_text(files, mm_string(path), text)) << path;
        EXPECT_FALSE(user_file_write(files, mm_string(path), mm_string("x"))) << path;
        // Deletion returns nothing, so the check is that outside.txt still has its contents after
        // the loop. The last argument also permits removing folders, which makes this the stronger
        // form to refuse.
        user_file_delete(files, mm_string(path), true);
    }
    // An absolute path is refused rather than taken as relative to the user folder.
    EXPECT_FALSE(user_file_write(files, mm_string(root.file("absolute.txt").c_str()), mm_string("x")));
    EXPECT_FALSE(fs::exists(root.file("absolute.txt")));
    EXPECT_EQ(test_read_file(root.file("outside.txt")), "outside");

    // Deletions never take the user folder itself.
    test_write_file(in_user("saves/s.xml"), "save");
    for (const char* path : {"", ".", "./", "/"})
    {
        // Both ways of deleting are tried on each spelling. One save left after the loop shows
        // that no call emptied the folder.
        user_directory_delete(files, mm_string(path));
        user_file_delete(files, mm_string(path), true);
    }
    EXPECT_EQ(test_read_file(in_user("saves/s.xml")), "save");
}

TEST_F(user_files, user_file_work_waits_for_the_file_system_lock)
{
    files.lock.acquire();
    std::atomic<bool> written{false};
    std::thread writer([&] {
        user_file_write(files, mm_string("locked.txt"), mm_string("x"));
        written = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(written);
    // Looks at the disk as well as the flag: the writer must not create its file before it has the
    // lock, not just fail to return.
    EXPECT_FALSE(fs::exists(in_user("locked.txt")));
    files.lock.release();
    writer.join();
    EXPECT_TRUE(written);
}

TEST_F(user_files, deleting_files_and_trees_never_follows_links)
{
    test_write_file(root.file("outside/keep.txt"), "keep");
    test_write_file(in_user("tree/a.txt"), "a");
    test_write_file(in_user("tree/sub/b.txt"), "b");
    // The link sits two levels down, so the recursion itself has to meet it and remove the link
    // without entering the folder behind it.
    fs::create_directory_symlink(root.file("outside"), in_user("tree/sub/link"));
    user_directory_delete(files, mm_string("tree"));
    EXPECT_FALSE(fs::exists(in_user("tree")));
    EXPECT_EQ(test_read_file(root.file("outside/keep.txt")), "keep");

    // A link named as the tree itself is removed as a link.
    fs::create_directory_symlink(root.file("outside"), in_user("link"));
    // file_delete takes a full wide path, not one relative to the user folder. With true it
    // accepts folders, and here it must still treat the link as a single entry.
    EXPECT_TRUE(file_delete(mm_string(in_user("link").c_str()).to_wstring(), true));
    // symlink_status looks at the link itself. Plain fs::exists would follow it and answer for the
    // target.
    EXPECT_FALSE(fs::exists(fs::symlink_status(in_user("link"))));
    EXPECT_EQ(test_read_file(root.file("outside/keep.txt")), "keep");
    fs::create_directory_symlink(root.file("outside"), in_user("link2"));
    file_directory_delete_recursive(files, mm_string(in_user("link2").c_str()).to_wstring());
    EXPECT_FALSE(fs::exists(fs::symlink_status(in_user("link2"))));
    EXPECT_EQ(test_read_file(root.file("outside/keep.txt")), "keep");

    test_write_file(in_user("folder/f.txt"), "f");
    std::u16string folder = mm_string(in_user("folder").c_str()).to_wstring();
    // Without the folder flag a folder is refused and its contents stay. With the flag the whole
    // tree goes, and a second attempt returns false because nothing is left to delete.
    EXPECT_FALSE(file_delete(folder, false));
    EXPECT_TRUE(fs::exists(in_user("folder/f.txt")));
    EXPECT_TRUE(file_delete_locked(files, folder, true));
    EXPECT_FALSE(fs::exists(in_user("folder")));
    EXPECT_FALSE(file_delete(folder, true));

    // A plain file named as the tree goes by itself.
    test_write_file(in_user("single.txt"), "s");
    EXPECT_TRUE(file_delete(mm_string(in_user("single.txt").c_str()).to_wstring(), true));
    EXPECT_FALSE(fs::exists(in_user("single.txt")));
}

TEST_F(user_files, tree_deletion_leaves_paths_over_257_characters_alone)
{
    std::string base = in_user("");
    // Fills the folder's full path up to 258 characters: with a base of 30, the name is 228
    // letters long. The base must be shorter than 258, or the unsigned subtraction would wrap.
    std::string name = std::string(258 - base.size(), 'n');
    test_write_file(base + name + "/f.txt", "f");
    ASSERT_EQ(fs::path(base + name).string().size(), 258u);
    file_directory_delete_recursive(files, mm_string((base + name).c_str()).to_wstring());
    EXPECT_TRUE(fs::exists(base + name + "/f.txt"));
    // One letter less gives 257, the longest path that is still deleted. The limit is not applied
    // to the file inside, whose path is 263 characters and which goes with its folder.
    name.pop_back();
    test_write_file(base + name + "/f.txt", "f");
    file_directory_delete_recursive(files, mm_string((base + name).c_str()).to_wstring());
    EXPECT_FALSE(fs::exists(base + name));
}

TEST_F(user_files, folder_copy_replaces_the_destination_with_the_source_files)
{
    test_write_file(in_user("src/a.txt"), "a");
    // Neither the empty file nor the link may appear in the copy. Skipping the link keeps the
    // outside text from being brought into the user folder.
    test_write_file(in_user("src/empty.txt"), "");
    test_write_file(in_user("src/deep/er/b.txt"), "b");
    test_write_file(root.file("outside/secret.txt"), "secret");
    fs::create_directory_symlink(root.file("outside"), in_user("src/link"));
    test_write_file(in_user("dst/old.txt"), "old");

    ASSERT_TRUE(user_directory_copy_recursive(files, mm_string("src"), mm_string("dst/"), mm_file_root_user_data));
    // old.txt is absent because the destination is replaced, not merged. The two entries counted
    // next are src and dst.
    EXPECT_EQ(tree_of(in_user("dst")), (std::set<std::string>{"a.txt=a", "deep/er/b.txt=b"}));
    // Nothing is left beside the destination.
    EXPECT_EQ(std::distance(fs::directory_iterator(user), fs::directory_iterator()), 2);

    // A source given by root kind: here an absolute path.
    test_write_file(root.file("data/c.txt"), "c");
    // The destination is still relative to the user folder whatever the source's kind is, and its
    // parent x is created on the way.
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
    // Copying src into src/sub would put the copy inside what is being copied, and copying src/sub
    // over src would replace the folder that holds the source. "./src/" is the same folder under
    // another spelling, so the overlap has to be found after the path is cleaned up.
    for (const refused_case& c : {refused_case{"src", "src/sub"}, refused_case{"src", "src"},
                                  refused_case{"src/sub", "src"}, refused_case{"src", "./src/"},
                                  refused_case{"missing", "dst"}, refused_case{"src", ""},
                                  refused_case{"src", "../elsewhere"}})
    {
        EXPECT_FALSE(user_directory_copy_recursive(files, mm_string(c.source), mm_string(c.destination),
                                                   mm_file_root_user_data))
            << c.source << " -> " << c.destination;
        // Checked after each case, not once at the end, so a failure names the pair that caused
        // it. dst/old.txt shows that a missing source does not cost the destination its files.
        EXPECT_EQ(tree_of(user), before) << c.source << " -> " << c.destination;
    }
    EXPECT_FALSE(fs::exists(root.file("elsewhere")));
}

// A save copied into the working folder whole or not at all: a file that cannot be written
// (the disk full past its first kilobyte) fails the copy, and the old destination stays.
TEST_F(user_files, folder_copy_that_cannot_write_a_file_fails_and_keeps_the_destination)
{
    test_write_file(in_user("src/a.txt"), "a");
    // Its 4096 bytes exceed the 1024-byte limit set below while the files around it fit, so the
    // copy fails on one file of several and not at the first step for all of them.
    test_write_file(in_user("src/sub/big.bin"), std::string(4096, 'b'));
    test_write_file(in_user("src/z.txt"), "z");
    test_write_file(in_user("dst/old.txt"), "old");
    const std::set<std::string> before = tree_of(user);
    {
        // The limit covers only the copy, and the tree is compared after the block ends. The
        // assertion stops the test if no limit could be set, since the copy would then succeed for
        // the wrong reason.
        test_file_size_limit full(1024);
        ASSERT_TRUE(full.active());
        EXPECT_FALSE(user_directory_copy_recursive(files, mm_string("src"), mm_string("dst"), mm_file_root_user_data));
    }
    EXPECT_EQ(tree_of(user), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(user), fs::directory_iterator()), 2) << "no half copy is left";
}

TEST_F(user_files, workshop_staging_is_private_to_the_user)
{
    std::u16string staging = workshop_vehicle_temp_path();
    // The effective user id is part of the name, so two users sharing a temporary folder get
    // separate staging folders.
    std::string expected = temp + "/TidehollowWorkshopVehicle-" + std::to_string(::geteuid()) + "/";
    EXPECT_EQ(staging, mm_string(expected.c_str()).to_wstring());
    struct stat info;
    // The folder already exists here because asking for its path creates it. lstat does not follow
    // a link, so the mode is that of the entry itself, and 0777 masks off the file type bits.
    ASSERT_EQ(::lstat(expected.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    std::u16string written = workshop_temp_file_write(files, mm_string("upload/vehicle.xml"), mm_string("v"));
    EXPECT_EQ(written, mm_string((expected + "upload/vehicle.xml").c_str()).to_wstring());
    EXPECT_EQ(test_read_file(expected + "upload/vehicle.xml"), "v");
    // An empty path is the sign of failure, so a caller must test for it before using the result.
    EXPECT_TRUE(workshop_temp_file_write(files, mm_string("../escape.xml"), mm_string("v")).empty());
    // A write that fails (a folder stands where the file would go) names no file.
    fs::create_directories(expected + "upload/blocked.xml/inside");
    EXPECT_TRUE(workshop_temp_file_write(files, mm_string("upload/blocked.xml"), mm_string("v")).empty());

    // A link put in the staging folder's place is not used; a private folder is.
    fs::remove_all(expected);
    fs::create_directories(root.file("trap"));
    // The trailing slash is cut because a link cannot be created under a name that ends in one.
    // From here on the expected path leads to the trap folder.
    fs::create_directory_symlink(root.file("trap"), expected.substr(0, expected.size() - 1));
    written = workshop_temp_file_write(files, mm_string("vehicle.xml"), mm_string("v"));
    ASSERT_FALSE(written.empty());
    mm_string real;
    // The file is found through the returned path, not through the expected one, because the call
    // may have settled on another folder. Callers have to do the same.
    real.assign_wstring(written);
    EXPECT_EQ(test_read_file(real.c_str()), "v");
    EXPECT_TRUE(fs::is_empty(root.file("trap")));
    // Inspects the folder that really holds the file: it must be a directory and not a link to
    // one, with access for its owner alone.
    ASSERT_EQ(::lstat(fs::path(real.c_str()).parent_path().c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(user_files, create_directories_makes_the_folders_before_the_last_slash)
{
    file_create_directories_wide(mm_string(in_user("a/b/c.txt").c_str()).to_wstring());
    EXPECT_TRUE(fs::is_directory(in_user("a/b")));
    EXPECT_FALSE(fs::exists(in_user("a/b/c.txt")));
    // Nothing follows the last backslash, so y counts as a folder and is made too. In the call
    // above, c.txt follows the last slash and is left out.
    file_create_directories_wide(mm_string(in_user("x\\y\\").c_str()).to_wstring());
    EXPECT_TRUE(fs::is_directory(in_user("x/y")));
}

namespace
{

// Every entry below a folder, folders and links included.
std::set<std::string> everything_in(const std::string& folder)
{
    std::set<std::string> entries = tree_of(folder);
    // Adds folders with a trailing slash, so a stray empty folder outside is noticed. is_directory
    // follows links, hence the link test first; a linked folder is listed only once, as "name->".
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it)
        if (!it->is_symlink() && it->is_directory())
            entries.insert(it->path().string().substr(folder.size() + 1) + "/");
    return entries;
}

// Links planted in the user folder and in "rom/": to a file and to a folder outside, by
// relative and by absolute targets, and links that stay inside.
class planted_links : public user_files
{
protected:
    // Declared before data_env because members are initialised in order and data_env reads this
    // value.
    std::string data = root.file("data");
    std::string outside = root.file("outside");
    test_scoped_env data_env{"TIDEHOLLOW_DATA", data};
    std::set<std::string> outside_tree;

    // Rebuilds the three folders from nothing. It runs before each case, since cases replace
    // links, create files and try to delete things, and a later case must not see what an earlier
    // one left.
    void plant()
    {
        for (const std::string& folder : {user, data, outside})
            fs::remove_all(folder);
        mm_image image;
        image.allocate(mm_image_format_rgba, 1, 1);
        mm_byte_buffer png;
        // A real PNG is placed outside so that a refused read is due to the link and not to bytes
        // that fail to decode.
        image_encode_png(image, png);
        test_write_file(outside + "/secret.txt", "secret");
        test_write_file(outside + "/folder/secret.txt", "secret");
        test_write_file(outside + "/folder/sub/secret.txt", "secret");
        test_write_file(outside + "/folder/secret.png", std::string(reinterpret_cast<const char*>(png.data), png.size));
        for (const std::string& base : {user, data + "/rom"})
        {
            test_write_file(base + "/real.txt", "inside");
            test_write_file(base + "/real/a.txt", "inside");
            // A relative target is resolved from the folder that holds the link. The user folder
            // is one level below the root and data/rom is two, so reaching "outside" takes one
            // step up or two.
            std::string up = base == user ? "../" : "../../";
            fs::create_symlink(up + "outside/secret.txt", base + "/file_out");
            fs::create_symlink(outside + "/secret.txt", base + "/file_out_absolute");
            fs::create_directory_symlink(up + "outside/folder", base + "/folder_out");
            fs::create_directory_symlink(outside + "/folder", base + "/folder_out_absolute");
            fs::create_symlink("real.txt", base + "/file_in");
            fs::create_directory_symlink("real", base + "/folder_in");
        }
        // Taken after planting, as the state that each case must leave unchanged.
        outside_tree = everything_in(outside);
    }

    // The switch belongs to the process, not the fixture, so it is put back even when a test ends
    // early. Otherwise later tests would run with the walk.
    void TearDown() override { confined_open_force_walk(false); }
};

bool rom_read(mm_file_system& files, const char* path)
{
    mm_byte_buffer bytes;
    // read_file returns true on failure, hence the negation. The buffer is looked at only after a
    // successful read, and only the inside text counts, as with the user-folder read below.
    return !files.read_file(mm_file_path(mm_file_root_rom, path), bytes) &&
           std::string(reinterpret_cast<const char*>(bytes.data), bytes.size) == "inside";
}

} // namespace

TEST_F(planted_links, every_read_write_and_copy_stays_inside_its_root_or_fails)
{
    // These outputs are shared by the lambdas through references. The text is cleared before each
    // case so that one case's result cannot pass for another's.
    mm_string text;
    mm_byte_buffer bytes;
    uint32_t width = 0, height = 0;
    // Reads succeed only with the inside file's text, so reading "secret" counts as a fault.
    auto read = [&](const char* path) {
        return user_file_read_text(files, mm_string(path), text) && text_of(text) == "inside";
    };
    auto write = [&](const char* path) { return user_file_write(files, mm_string(path), mm_string("new")); };
    auto write_packed = [&](const char* path) {
        return user_file_write_compressed(files, mm_string(path), mm_string("new"));
    };
    auto read_png = [&](const char* path, uint8_t kind) {
        return user_file_read_png(files, mm_string(path), bytes, width, height, kind);
    };
    auto copy_tree = [&](const char* from, const char* to, uint8_t kind) {
        return user_directory_copy_recursive(files, mm_string(from), mm_string(to), kind);
    };
    // Turns the result around, since write_file returns true on failure, so that true means
    // success throughout the table. The bytes written do not matter, only whether the call
    // succeeds.
    auto rom_write = [&](const char* path) { return !files.write_file(mm_file_path(mm_file_root_rom, path), bytes); };
    auto made_inside = [&](const char* path, const char* contents) { return test_read_file(in_user(path)) == contents; };
    const uint8_t user_kind = mm_file_root_user_data;
    const uint8_t rom_kind = mm_file_root_rom;
    struct link_case
    {
        const char* what;
        std::function<bool()> run;
        // The results with the kernel's resolution and with the component walk, which
        // follows no link at all.
        bool with_kernel;
        bool with_walk;
    };
    // Each case expects one result per way of resolving. The two differ only for links that stay
    // inside: the kernel can follow them and still keep to the root, while the walk refuses any
    // link on the way. A link as the last part of a write's path is replaced in both.
    const link_case cases[] = {
        {"read a file link out", [&] { return read("file_out"); }, false, false},
        {"read an absolute file link out", [&] { return read("file_out_absolute"); }, false, false},
        {"read through a folder link out", [&] { return read("folder_out/secret.txt"); }, false, false},
        {"read through an absolute folder link out", [&] { return read("folder_out_absolute/secret.txt"); }, false,
         false},
        {"exists through a folder link out",
         [&] { return user_file_exists(files, mm_string("folder_out/secret.txt")); }, false, false},
        {"compressed read through a folder link out",
         [&] { return user_file_read_compressed(files, mm_string("folder_out/secret.txt"), text); }, false, false},
        {"PNG read through a folder link out", [&] { return read_png("folder_out/secret.png", user_kind); }, false,
         false},
        {"write through a folder link out", [&] { return write("folder_out/secret.txt"); }, false, false},
        {"write through an absolute folder link out", [&] { return write("folder_out_absolute/new.txt"); }, false,
         false},
        {"compressed write through a folder link out", [&] { return write_packed("folder_out/secret.txt"); }, false,
         false},
        {"PNG write through a folder link out",
         [&] {
             // The result is not used and false is returned to match the table. What decides this
             // case is that no new.png appears in the outside folder.
             mm_image image;
             image.allocate(mm_image_format_rgba, 1, 1);
             user_file_write_png(files, image, mm_string("folder_out/new.png"));
             return false;
         },
         false, false},
        {"copy from a file link out",
         [&] { return user_file_copy(files, mm_string("file_out"), mm_string("copy.txt")); }, false, false},
        {"copy into a folder link out",
         [&] { return user_file_copy(files, mm_string("real.txt"), mm_string("folder_out/copy.txt")); }, false, false},
        {"folder copy from a link out", [&] { return copy_tree("folder_out", "copied", user_kind); }, false, false},
        {"folder copy into a link out", [&] { return copy_tree("real", "folder_out/copied", user_kind); }, false,
         false},
        // Deletes report nothing; the check of the outside folder below is what counts.
        {"delete through a folder link out",
         [&] {
             user_file_delete(files, mm_string("folder_out/secret.txt"), false);
             return false;
         },
         false, false},
        {"tree delete through a folder link out",
         [&] {
             user_directory_delete(files, mm_string("folder_out_absolute/sub"));
             return false;
         },
         false, false},
        // The write replaces the link itself, inside the folder.
        {"write over a file link out",
         [&] { return write("file_out") && fs::is_regular_file(fs::symlink_status(in_user("file_out"))); }, true, true},
        {"compressed write over a file link out", [&] { return write_packed("file_out"); }, true, true},
        {"rom: read a file link out", [&] { return rom_read(files, "file_out"); }, false, false},
        {"rom: read through a folder link out", [&] { return rom_read(files, "folder_out/secret.txt"); }, false, false},
        {"rom: exists through a folder link out",
         [&] { return !files.is_missing(mm_file_path(rom_kind, "folder_out_absolute/secret.txt")); }, false, false},
        {"rom: PNG read through a folder link out", [&] { return read_png("folder_out/secret.png", rom_kind); }, false,
         false},
        {"rom: write through a folder link out", [&] { return rom_write("folder_out/new.txt"); }, false, false},
        {"rom: folders through a folder link out",
         [&] {
             // Nothing is returned here either. A folder a made outside would show up because
             // everything_in lists folders as well as files.
             files.create_parent_directories(mm_file_path(rom_kind, "folder_out/a/b.txt"));
             return false;
         },
         false, false},
        {"rom: folder copy from a link out", [&] { return copy_tree("folder_out", "copied", rom_kind); }, false, false},
        // Plain paths work either way.
        {"read a plain file", [&] { return read("real/a.txt"); }, true, true},
        {"write into new folders", [&] { return write("new/deeper/c.txt") && made_inside("new/deeper/c.txt", "new"); },
         true, true},
        {"rom: read a plain file", [&] { return rom_read(files, "real/a.txt"); }, true, true},
        // Links that stay inside are followed where the kernel can check them.
        {"read a file link inside", [&] { return read("file_in"); }, true, false},
        {"read through a folder link inside", [&] { return read("folder_in/a.txt"); }, true, false},
        {"write through a folder link inside",
         [&] { return write("folder_in/b.txt") && made_inside("real/b.txt", "new"); }, true, false},
        {"folder copy from a link inside",
         [&] { return copy_tree("folder_in", "copied", user_kind) && made_inside("copied/a.txt", "inside"); }, true,
         false},
        {"rom: read a file link inside", [&] { return rom_read(files, "file_in"); }, true, false},
        {"rom: read through a folder link inside", [&] { return rom_read(files, "folder_in/a.txt"); }, true, false},
    };
    for (bool walk : {false, true})
        for (const link_case& c : cases)
        {
            SCOPED_TRACE(std::string(c.what) + (walk ? " (component walk)" : " (kernel)"));
            // Planting comes before the switch is set, and the switch is cleared before the
            // checks, so only the call under test runs with the chosen way of resolving.
            plant();
            confined_open_force_walk(walk);
            text = mm_string();
            EXPECT_EQ(c.run(), walk ? c.with_walk : c.with_kernel);
            confined_open_force_walk(false);
            // Catches a call that fails but has already put the outside text in its output.
            EXPECT_NE(text_of(text), "secret");
            EXPECT_EQ(everything_in(outside), outside_tree);
            // User, data and outside are three of the four entries. A temporary file or half copy
            // left beside them would raise the count.
            EXPECT_EQ(std::distance(fs::directory_iterator(root.path()), fs::directory_iterator()), 4);
        }
}

TEST_F(user_files, compressed_writes_need_a_file_name)
{
    // The name has to be checked before the suffix is added: "saves/" with ".bin" appended would
    // give "saves/.bin", which is a usable file name and would hide the error.
    for (const char* path : {"", ".", "saves/", "saves\\", "saves/.", "./"})
    {
        EXPECT_FALSE(user_file_write_compressed(files, mm_string(path), mm_string("text"))) << '"' << path << '"';
        EXPECT_FALSE(user_file_write(files, mm_string(path), mm_string("text"))) << '"' << path << '"';
    }
    EXPECT_TRUE(tree_of(user).empty());
}

TEST_F(user_files, temporary_files_of_crashed_writes_are_cleared_by_the_next_write)
{
    // Left by writes that died before their rename: this process's id with the counters it
    // would count, and names of the current form.
    std::string pid = std::to_string(::getpid());
    // Two name forms are covered: process id with a counter, and a dash with ten characters. Each
    // carries the target's name, which is how a write can tell its own leftovers from those of
    // other.xml.
    std::set<std::string> stale = {".scene.xml.tmp" + pid + "_0", ".scene.xml.tmp" + pid + "_1",
                                   ".scene.xml.tmp-AbCdEf0123"};
    for (const std::string& name : stale)
        test_write_file(in_user("saves/" + name), "half written");
    // A write of another file in the folder keeps them; so does a live writer's lock.
    test_write_file(in_user("saves/.other.xml.tmp-AbCdEf0123"), "other");
    // Plays a writer that is still running. The lock from flock belongs to this open file, so the
    // engine's own attempt to lock the same file conflicts even though both are in one process.
    int live = ::open(in_user("saves/.scene.xml.tmp-Live012345").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(live, 0);
    ASSERT_EQ(::flock(live, LOCK_EX), 0);

    EXPECT_TRUE(user_file_write(files, mm_string("saves/scene.xml"), mm_string("first")));
    // A second write shows that clearing does not remove the finished file and that the locked one
    // survives repeated attempts. It is listed with no contents because nothing was written to it.
    EXPECT_TRUE(user_file_write(files, mm_string("saves/scene.xml"), mm_string("second")));
    EXPECT_EQ(tree_of(in_user("saves")), (std::set<std::string>{".other.xml.tmp-AbCdEf0123=other",
                                                                  ".scene.xml.tmp-Live012345=", "scene.xml=second"}));
    ::close(live);
    // Closing the descriptor released the lock, so the file now counts as abandoned and this write
    // removes it. The other target's leftover still stays.
    EXPECT_TRUE(user_file_write(files, mm_string("saves/scene.xml"), mm_string("third")));
    EXPECT_EQ(tree_of(in_user("saves")), (std::set<std::string>{".other.xml.tmp-AbCdEf0123=other", "scene.xml=third"}));
}

// A file that file_open makes gets the mode asked for (less the umask); a folder opened
// through it takes none, in the kernel's confined open and in the walk alike.
TEST_F(user_files, a_file_made_by_file_open_has_its_mode_and_folders_still_open)
{
    // The mask is set because it decides the resulting mode: 022 takes write access from group and
    // others, so 0666 would become 0644 while 0600 is unchanged. It applies to the whole process,
    // so the old one is kept for the end.
    const mode_t kept_mask = ::umask(022);
    fs::create_directories(in_user("sub"));
    for (bool walk : {false, true})
    {
        SCOPED_TRACE(walk ? "walk" : "openat2");
        confined_open_force_walk(walk);
        // Each pass uses its own name, because a mode takes effect only when a file is created.
        // Opening the file from the first pass again would tell nothing about the walk.
        const std::string name = walk ? "made_by_walk.txt" : "made.txt";
        mm_file_location where;
        ASSERT_TRUE(user_file_locate(mm_string(name.c_str()), where));
        EXPECT_TRUE(file_open(where, O_WRONLY | O_CREAT | O_TRUNC).valid());
        struct stat made;
        ASSERT_EQ(::stat(in_user(name).c_str(), &made), 0);
        EXPECT_EQ(made.st_mode & 0777, 0644u);
        ASSERT_TRUE(user_file_locate(mm_string((name + ".own").c_str()), where));
        // O_EXCL makes the open fail if the file is already there, so the mode checked next is
        // certainly the one given at this creation.
        EXPECT_TRUE(file_open(where, O_WRONLY | O_CREAT | O_EXCL, 0600).valid());
        ASSERT_EQ(::stat(in_user(name + ".own").c_str(), &made), 0);
        EXPECT_EQ(made.st_mode & 0777, 0600u);

        mm_file_location folder;
        ASSERT_TRUE(user_file_locate(mm_string("sub"), folder));
        // openat2 rejects a nonzero mode when the flags do not create a file, so the default mode
        // must not be passed along for a plain folder open.
        EXPECT_TRUE(file_open(folder, O_RDONLY | O_DIRECTORY).valid());
    }
    // The walk was on in the last pass and would otherwise stay on for the tests that follow.
    confined_open_force_walk(false);
    ::umask(kept_mask);
}
