/*
 * Starts the game as a separate process in a temporary folder and checks how a start that cannot
 * go on ends: by its exit code, its error text and the files it leaves. Environment variables
 * steer the run, and TIDEHOLLOW_USER_DIR points the user folder into the temporary one. Three
 * tests follow that path; the last one starts no process and calls the argument joining directly.
 */
#include "game_process.h"

#include "engine/foundation/files/mm_user_folder_lock.h"
#include "game/app/application_main.h"

#include "support/scoped_env.h"
#include "support/temp_folder.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

using namespace std::chrono_literals;

TEST(start_up, without_the_online_service_it_says_so_and_exits_1)
{
    test_temp_folder folder;
    game_process game(folder.path(), {{"TIDEHOLLOW_STEAM_FAIL", "1"}, {"TIDEHOLLOW_USER_DIR", folder.file("user/")}});
    // The wait is bounded, so a game that hangs gives an unfinished result. The assertion after it
    // ends the test there, because an exit code means nothing for a game that is still running.
    game_process::result r = game.wait(60s);
    ASSERT_TRUE(r.finished);
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(r.code, 1);
    std::string err = game.stderr_text();
    EXPECT_NE(err.find("SteamAPI_Init() failed\n"), std::string::npos) << err;
    EXPECT_NE(err.find("Fatal Error\nSteam must be running to play this game (SteamAPI_Init() failed).\n"),
              std::string::npos)
        << err;
    // The log of this run is in the working folder, with the message; nothing else was built.
    EXPECT_NE(game_read_file(folder.file("log.txt")).find("Steam must be running"), std::string::npos);
    struct stat st;
    EXPECT_NE(stat(folder.file("user").c_str(), &st), 0);
}

TEST(start_up, without_a_display_it_says_why_and_exits_non_zero)
{
    test_temp_folder folder;
    // std::nullopt takes a variable out of the child's environment. Both display variables have to
    // go, as either one could still lead to a window, and an inherited TIDEHOLLOW_STEAM_FAIL would
    // end the run before the window is tried.
    game_process game(folder.path(), {{"DISPLAY", std::nullopt},
                                       {"WAYLAND_DISPLAY", std::nullopt},
                                       {"TIDEHOLLOW_STEAM_FAIL", std::nullopt},
                                       {"TIDEHOLLOW_USER_DIR", folder.file("user/")}});
    game_process::result r = game.wait(60s);
    ASSERT_TRUE(r.finished) << "the game did not end by itself";
    EXPECT_TRUE(r.exited);
    EXPECT_NE(r.code, 0);
    std::string err = game.stderr_text();
    EXPECT_NE(err.find("Cannot open the game window: no display is available"), std::string::npos) << err;
    EXPECT_NE(game_read_file(folder.file("log.txt")).find("Cannot open the game window"), std::string::npos);
}

namespace
{
// Every file below the folder with its bytes.
std::map<std::string, std::string> folder_contents(const std::string& folder)
{
    // The map sorts by path, so two snapshots compare equal whatever order the iterator gave.
    // Folders are entered too, with a marker in place of bytes, so a new empty folder shows as a
    // difference.
    std::map<std::string, std::string> contents;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        contents[entry.path().string()] = entry.is_regular_file() ? test_read_file(entry.path().string()) : "<folder>";
    return contents;
}
} // namespace

TEST(start_up, a_second_game_on_a_locked_user_folder_says_so_and_touches_nothing)
{
    test_temp_folder folder;
    const std::string user = folder.file("user/");
    const std::string work = folder.file("work");
    // What a running game has made: its settings, a save, and its log in the working folder.
    test_write_file(user + "save.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<persistent_data version=\"5\"/>\n");
    test_write_file(user + "graphics_config.xml", "<?xml version=\"1.0\"?>\n<graphics_data version=\"10\"/>\n");
    test_write_file(user + "saves/harbour/scene.xml", "the first game's world");
    test_write_file(work + "/log.txt", "the first game's log\n");
    // acquire takes no path, so the variable must be set before it for the lock to fall on this
    // folder.
    test_scoped_env user_env("TIDEHOLLOW_USER_DIR", user);
    mm_user_folder_lock first_game;
    ASSERT_EQ(first_game.acquire(false), mm_user_folder_lock::lock_acquired);
    // Taken after the lock, so anything that acquiring it leaves in the folder is in both
    // snapshots.
    const std::map<std::string, std::string> before = folder_contents(user);
    const std::string log_before = test_read_file(work + "/log.txt");

    // Without a display too: a game that went past the lock would still write its settings.
    game_process game(work, {{"TIDEHOLLOW_USER_DIR", user},
                             {"TIDEHOLLOW_STEAM_FAIL", std::nullopt},
                             {"DISPLAY", std::nullopt},
                             {"WAYLAND_DISPLAY", std::nullopt}});
    game_process::result r = game.wait(60s);
    ASSERT_TRUE(r.finished);
    EXPECT_TRUE(r.exited);
    EXPECT_NE(r.code, 0);
    const std::string err = game.stderr_text();
    EXPECT_NE(err.find("The game is already running with the user folder \"" + user + "\""), std::string::npos)
        << err;
    EXPECT_EQ(folder_contents(user), before);
    // The second game runs in the first one's working folder, so opening a log of its own before
    // it meets the lock would change this file.
    EXPECT_EQ(test_read_file(work + "/log.txt"), log_before);
}

TEST(start_up, arguments_become_one_command_line)
{
    char a0[] = "tidehollow";
    char a1[] = "-continue";
    char a2[] = "+connect";
    char a3[] = "76561198012345678";
    char* argv[] = {a0, a1, a2, a3, nullptr};
    EXPECT_STREQ(application_join_arguments(4, argv).c_str(), "-continue +connect 76561198012345678");
    // The count decides, not the closing null: with 1 just the program name is seen, which is left
    // out, although the array holds three more arguments.
    EXPECT_STREQ(application_join_arguments(1, argv).c_str(), "");
}
