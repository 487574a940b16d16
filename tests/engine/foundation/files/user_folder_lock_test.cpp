/*
 * Checks that a user folder has one lock holder at a time, first between lock objects in one
 * process, then between a parent and a forked child that reports over a pipe. The flag given to
 * acquire decides whether a missing folder is created.
 */
#include "engine/foundation/files/mm_user_folder_lock.h"

#include "support/scoped_env.h"
#include "support/user_files.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
using user_folder_lock = test_user_files;
using lock = mm_user_folder_lock;
} // namespace

TEST_F(user_folder_lock, one_holder_at_a_time_until_it_lets_go_or_is_killed)
{
    // Each lock object opens the file anew, so two in one process contend as two processes.
    lock second;
    {
        lock first;
        ASSERT_EQ(first.acquire(false), lock::lock_acquired);
        EXPECT_EQ(second.acquire(false), lock::lock_held_elsewhere);
        EXPECT_FALSE(second.held());
    }
    ASSERT_EQ(second.acquire(false), lock::lock_acquired);
    EXPECT_EQ(second.folder().c_str(), user + "/");

    // A holder that is killed leaves the file behind but not the lock.
    lock third;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    // The hold must be given up before the fork, or the child's own acquire would be refused.
    second = lock();
    pid_t child = fork();
    if (child == 0)
    {
        lock held;
        char ok = held.acquire(false) == lock::lock_acquired ? 'y' : 'n';
        if (write(ready[1], &ok, 1) != 1)
            _exit(1);
        pause();
        _exit(0);
    }
    ASSERT_GT(child, 0);
    // With this end closed, a child that dies before writing gives the read end of file instead of
    // a hang.
    close(ready[1]);
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    close(ready[0]);
    ASSERT_EQ(ok, 'y');
    EXPECT_EQ(third.acquire(false), lock::lock_held_elsewhere);
    kill(child, SIGKILL);
    // kill only sends the signal; waiting ensures the child's descriptors are closed before the
    // retry.
    waitpid(child, nullptr, 0);
    EXPECT_EQ(third.acquire(false), lock::lock_acquired);
}

TEST_F(user_folder_lock, a_missing_folder_is_made_only_when_asked)
{
    const std::string missing = root.file("new/user");
    test_scoped_env folder("TIDEHOLLOW_USER_DIR", missing);
    lock l;
    EXPECT_EQ(l.acquire(false), lock::lock_unavailable);
    EXPECT_FALSE(std::filesystem::exists(root.file("new")));
    EXPECT_EQ(l.acquire(true), lock::lock_acquired);
    EXPECT_TRUE(std::filesystem::is_regular_file(missing + "/" + lock::file_name));
}
