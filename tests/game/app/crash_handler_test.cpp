/*
 * Forks a child that installs the handler and aborts, then checks the child's exit status and the
 * crash file from the parent.
 */
#include "game/app/crash_handler.h"
#include "game/services/c_debug_logger.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

TEST(crash_handler, a_fatal_signal_leaves_the_recent_messages_and_still_ends_the_process)
{
    test_temp_folder folder;
    std::string path = folder.file("crash_log.txt");
    pid_t child = fork();
    if (child == 0)
    {
        static c_debug_logger logger;
        logger.write(1, "loading the menu");
        logger.write(3, "last words");
        crash_handler_install(&logger, path.c_str());
        raise(SIGABRT);
        // Reached only if raise returns; the child then exits normally and the WIFSIGNALED check
        // fails, without running the exit handlers copied from the parent.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGABRT);
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // The messages come newest first: "last words" was written second and stands on top.
    EXPECT_EQ(text, "Tidehollow v1.8.5 stopped by signal " + std::to_string(SIGABRT) +
                        "\nLast log messages:\nlast words\nloading the menu\n");
}
