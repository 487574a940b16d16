/*
 * Checks path confinement, the choice of data folder and whole-file reads and writes against real
 * files in a temporary folder. The first two tests call free functions. The others use the
 * fixture, which supplies m_folder for the disk side and m_files for the engine side, so a result
 * made through one is checked through the other. Return values differ by call: read_file,
 * read_text and write_file return true on failure, while write_text returns true on success. The
 * last two tests use threads to show that operations take the shared lock and that a reader never
 * gets half of a write.
 */
#include "engine/foundation/files/mm_data_directory.h"
#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/files/mm_path.h"
#include "engine/foundation/memory/mm_byte_buffer.h"
#include "engine/foundation/text/mm_string.h"

#include "support/data_folder.h"
#include "support/test_files.h"
#include "support/document_text.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace
{

// Points the data folder at a fresh temporary folder for one test.
class data_folder : public test_data_files
{
protected:
    // Gives the real path on disk, so a test can set up or inspect a file without going through
    // m_files. Root folders are spelled out here, as in "rom/x.txt".
    std::string data(const std::string& relative) const { return m_folder.file(relative); }
};

} // namespace

TEST(path, confinement_refuses_absolute_paths_and_parent_steps)
{
    struct case_t
    {
        const char* path;
        bool confined;
    };
    // Both slashes separate components, and dots matter only when a whole component is "..", so
    // "a..b/..." passes. A parent step is refused wherever it stands: "a/.." is false although it
    // would only lead back to the start.
    const case_t cases[] = {
        {"data/tiles/a.xml", true}, {"data\\tiles\\a.xml", true}, {"a..b/...", true},
        {"", true},                 {"./x", true},                {"..", false},
        {"../x", false},            {"a/../../b", false},         {"a\\..\\b", false},
        {"a/..", false},            {"/etc/passwd", false},       {"\\x", false},
    };
    for (const case_t& c : cases)
        EXPECT_EQ(path_is_confined(mm_string(c.path)), c.confined) << c.path;

    // The zero is pushed separately because building from a C string stops at it. A check that
    // also stopped there would see just "a" and accept the path, so the whole length has to be
    // examined.
    mm_string with_zero("a");
    with_zero.push_back('\0');
    with_zero.append(mm_string("/../../x"));
    EXPECT_FALSE(path_is_confined(with_zero));
}

TEST(data_directory, comes_from_the_environment_else_the_executable_folder)
{
    // The trailing slash is there to be dropped: callers get a folder name without one, in this
    // case and in the fallback below.
    setenv("TIDEHOLLOW_DATA", "/some/where/", 1);
    EXPECT_EQ(text_of(data_directory()), "/some/where");
    unsetenv("TIDEHOLLOW_DATA");
    std::string exe_folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    EXPECT_EQ(text_of(data_directory()), exe_folder);
}

TEST_F(data_folder, paths_resolve_under_their_roots)
{
    struct case_t
    {
        uint8_t root;
        const char* path;
        bool resolved;
        std::string real;
    };
    const std::string base = m_folder.path();
    // The rom and system roots put their folder in front and confine the path, while the absolute
    // and plain roots only turn the slashes. A refused path must leave the output as it was, which
    // is why "kept" is expected there.
    const case_t cases[] = {
        {mm_file_root_rom, "data\\tiles\\a.xml", true, base + "/rom/data/tiles/a.xml"},
        {mm_file_root_system, "x.txt", true, base + "/system/x.txt"},
        {mm_file_root_absolute, "C:\\x\\y.txt", true, "C:/x/y.txt"},
        {mm_file_root_plain, "a\\b", true, "a/b"},
        {mm_file_root_rom, "../outside.txt", false, "kept"},
        {mm_file_root_system, "/etc/passwd", false, "kept"},
        {mm_file_root_null, "x", false, "kept"},
        {5, "x", false, "kept"},
    };
    for (const case_t& c : cases)
    {
        SCOPED_TRACE(c.path);
        mm_string out("kept");
        EXPECT_EQ(file_resolve_path(c.root, mm_string(c.path), out), c.resolved);
        EXPECT_EQ(text_of(out), c.real);
    }
}

TEST_F(data_folder, files_are_read_and_written_whole)
{
    mm_file_path path(mm_file_root_rom, "data\\a.bin");
    // The explicit length 7 keeps the zero in the middle. The old contents are longer, 12 bytes,
    // so a write that did not replace the whole file would leave a tail behind.
    std::string bytes("one\0two", 7);
    test_write_file(data("rom/data/a.bin"), "old contents");
    EXPECT_FALSE(m_files.write_file(path, buffer_of_text(bytes)));
    EXPECT_EQ(test_read_file(data("rom/data/a.bin")), bytes);

    mm_byte_buffer read;
    EXPECT_FALSE(m_files.read_file(path, read));
    EXPECT_EQ(text_of(read), bytes);
    mm_string text;
    EXPECT_FALSE(m_files.read_text(path, text));
    EXPECT_EQ(text_of(text), bytes);
    EXPECT_FALSE(m_files.is_missing(path));

    // No temporary file is left beside the target.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data("rom/data")),
                            std::filesystem::directory_iterator()),
              1);

    test_write_file(data("system/empty.txt"), "");
    // A file of no bytes is a successful read here, and the earlier "x" must be cleared.
    mm_string empty("x");
    EXPECT_FALSE(m_files.read_text(mm_file_path(mm_file_root_system, "empty.txt"), empty));
    EXPECT_EQ(text_of(empty), "");
}

TEST_F(data_folder, failures_are_reported_and_leave_outputs_alone)
{
    mm_byte_buffer buffer = buffer_of_text("keep");
    test_write_file(data("rom/x.txt"), "x");
    struct case_t
    {
        const char* what;
        mm_file_path path;
    };
    // The escaping path leads back to rom/x.txt, which exists. It fails because of the parent step
    // itself, not because nothing is found at its end.
    const case_t failing_reads[] = {
        {"empty path", mm_file_path(mm_file_root_rom, "")},
        {"missing file", mm_file_path(mm_file_root_rom, "none.txt")},
        {"a folder", mm_file_path(mm_file_root_absolute, m_folder.path().c_str())},
        {"escaping path", mm_file_path(mm_file_root_rom, "../rom/x.txt")},
        {"unknown root", mm_file_path(5, "x.txt")},
    };
    for (const case_t& c : failing_reads)
    {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(m_files.read_file(c.path, buffer));
        EXPECT_EQ(text_of(buffer), "keep");
        EXPECT_TRUE(m_files.is_missing(c.path));
    }

    EXPECT_TRUE(m_files.write_file(mm_file_path(mm_file_root_rom, "../escaped.txt"), buffer));
    EXPECT_FALSE(std::filesystem::exists(data("escaped.txt")));
    EXPECT_TRUE(m_files.write_file(mm_file_path(5, "x.txt"), buffer));

    // A write that cannot replace its target leaves it and no temporary file behind.
    std::filesystem::create_directories(data("rom/folder/inside"));
    // The target is a folder with something in it, which a rename of a file cannot replace. The
    // two entries counted afterwards are x.txt and folder.
    EXPECT_TRUE(m_files.write_file(mm_file_path(mm_file_root_rom, "folder"), buffer));
    EXPECT_TRUE(std::filesystem::is_directory(data("rom/folder/inside")));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data("rom")),
                            std::filesystem::directory_iterator()),
              2);
}

TEST_F(data_folder, the_null_root_reads_and_writes_nothing)
{
    // Under the null root, reads and writes report success without touching the disk. The two
    // reads differ: read_file leaves its buffer alone, while read_text empties its string.
    mm_file_path null_path(mm_file_root_null, "anything.txt");
    mm_byte_buffer buffer = buffer_of_text("keep");
    EXPECT_FALSE(m_files.read_file(null_path, buffer));
    EXPECT_EQ(text_of(buffer), "keep");
    mm_string text("keep");
    EXPECT_FALSE(m_files.read_text(null_path, text));
    EXPECT_EQ(text_of(text), "");
    EXPECT_FALSE(m_files.write_file(null_path, buffer));
    EXPECT_TRUE(m_files.write_text(null_path, mm_string("x")));
    EXPECT_TRUE(m_files.is_missing(null_path));
    EXPECT_TRUE(std::filesystem::is_empty(m_folder.path()));
}

TEST_F(data_folder, parent_folders_are_created_on_request)
{
    mm_file_path deep(mm_file_root_absolute, (m_folder.path() + "/a/b/c/file.txt").c_str());
    // Writing does not create parent folders, so this fails until create_parent_directories has
    // run. That call makes a, b and c but not the file.
    EXPECT_FALSE(m_files.write_text(deep, mm_string("text")));
    m_files.create_parent_directories(deep);
    EXPECT_TRUE(std::filesystem::is_directory(data("a/b/c")));
    EXPECT_TRUE(m_files.write_text(deep, mm_string("text")));
    EXPECT_EQ(test_read_file(data("a/b/c/file.txt")), "text");

    m_files.create_parent_directories(mm_file_path(mm_file_root_rom, "d/e.txt"));
    EXPECT_TRUE(std::filesystem::is_directory(data("rom/d")));
}

TEST_F(data_folder, operations_wait_for_the_lock)
{
    test_write_file(data("rom/x.txt"), "x");
    // The lock is taken before the thread starts, so the reader cannot get in first. A slow thread
    // start cannot make the test fail, since done then stays false as well.
    m_files.lock.acquire();
    std::atomic<bool> done{false};
    std::thread reader([&] {
        mm_byte_buffer buffer;
        m_files.read_file(mm_file_path(mm_file_root_rom, "x.txt"), buffer);
        done = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(done);
    m_files.lock.release();
    reader.join();
    EXPECT_TRUE(done);
}

TEST_F(data_folder, concurrent_readers_and_writers_never_see_a_mixed_file)
{
    // Each writer fills the whole file with its own byte; a reader must always find one
    // writer's complete file.
    const uint32_t size = 256 * 1024;
    mm_file_path path(mm_file_root_rom, "shared.bin");
    test_write_file(data("rom/shared.bin"), std::string(size, 'A'));
    std::atomic<int> bad_reads{0};
    std::vector<std::thread> threads;
    // The loop counter is captured by value because it changes while the threads run. Everything
    // else is shared by reference and stays alive until the joins below.
    for (int w = 0; w < 3; ++w)
        threads.emplace_back([&, w] {
            mm_byte_buffer bytes;
            bytes.resize(size);
            // The writers use 'B', 'C' and 'D', and the file starts as all 'A', so any mixture of
            // two versions shows up as unequal bytes.
            std::memset(bytes.data, 'B' + w, size);
            for (int i = 0; i < 10; ++i)
                EXPECT_FALSE(m_files.write_file(path, bytes));
        });
    for (int r = 0; r < 3; ++r)
        threads.emplace_back([&] {
            for (int i = 0; i < 20; ++i)
            {
                mm_byte_buffer bytes;
                // A failed read counts as bad too: the file exists from before the threads start,
                // so replacing it must leave no moment when it is absent or short.
                if (m_files.read_file(path, bytes) || bytes.size != size)
                {
                    ++bad_reads;
                    continue;
                }
                for (uint32_t k = 1; k < size; ++k)
                    if (bytes.data[k] != bytes.data[0])
                    {
                        ++bad_reads;
                        break;
                    }
            }
        });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(bad_reads, 0);
}
