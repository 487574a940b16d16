/*
 * Writes messages of different levels to a logger and compares its two outputs: the file, which is
 * read back while the logger is still open, and the text of the last three messages, newest first.
 * The memory side has to work even when the file could not be opened.
 */
#include "game/services/c_debug_logger.h"

#include "support/temp_folder.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace
{

}

TEST(debug_logger, keeps_the_three_newest_and_writes_only_file_level_lines_at_once)
{
    test_temp_folder folder;
    std::string path = folder.file("log.txt");
    // Old content, to show that opening empties the file.
    std::ofstream(path) << "from the last run\n";
    c_debug_logger logger;
    ASSERT_TRUE(logger.open(path.c_str()));
    EXPECT_EQ(test_read_file(path), "");

    // Of the levels used here, 3 reaches the file, while 1 and 0 stay in memory only.
    logger.write(3, "one");
    logger.write(1, "two\n");
    EXPECT_EQ(test_read_file(path), "one\n"); // flushed at once
    logger.write(3, "three\n");
    logger.write(0, "four");
    EXPECT_EQ(test_read_file(path), "one\nthree\n");
    // The fourth message has pushed out "one". In memory a line break is added to each message
    // even if it brings its own, so "three\n" is followed by an empty line; the file adds one only
    // where it is missing.
    EXPECT_STREQ(logger.get_recent_text().c_str(), "Last log messages:\nfour\nthree\n\ntwo\n\n");
    EXPECT_STREQ(logger.get_text(), "Last log messages:\nfour\nthree\n\ntwo\n\n");

    uint32_t length = 0;
    const char* crash = logger.crash_text(length);
    // The length is used here instead of a terminator.
    EXPECT_EQ(std::string(crash, length), "Last log messages:\nfour\nthree\n\ntwo\n\n");
}

TEST(debug_logger, every_message_of_the_file_ends_its_own_line)
{
    // Messages with and without their own line break, an empty one and one with a break
    // inside: read back, the file has one line per message.
    test_temp_folder folder;
    std::string path = folder.file("log.txt");
    c_debug_logger logger;
    ASSERT_TRUE(logger.open(path.c_str()));
    const char* messages[] = {"Settings file \"graphics_config.xml\" is not readable XML; defaults written",
                              "Settings file \"save.xml\" is not readable XML; defaults written",
                              "with its own break\n", "", "two\nlines", nullptr};
    // The null pointer at the end of the list is a message too: like the empty one, it writes a
    // bare line break.
    for (const char* m : messages)
        logger.write(3, m);
    EXPECT_EQ(test_read_file(path), "Settings file \"graphics_config.xml\" is not readable XML; defaults written\n"
                               "Settings file \"save.xml\" is not readable XML; defaults written\n"
                               "with its own break\n"
                               "\n"
                               "two\nlines\n"
                               "\n");
}

TEST(debug_logger, without_its_file_it_keeps_messages_in_memory)
{
    c_debug_logger logger;
    EXPECT_FALSE(logger.open("/nonexistent-folder/log.txt"));
    logger.write(3, "kept");
    logger.write(3, nullptr);
    EXPECT_STREQ(logger.get_recent_text().c_str(), "Last log messages:\n\nkept\n");

    // A crash text longer than its buffer is cut, never overrun.
    std::string big(20000, 'x');
    logger.write(3, big.c_str());
    uint32_t length = 0;
    logger.crash_text(length);
    EXPECT_EQ(length, c_debug_logger::crash_text_capacity);
}
