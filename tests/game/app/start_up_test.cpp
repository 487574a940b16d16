#include "game_process.h"

#include "game/app/application_main.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace std::chrono_literals;

TEST(start_up, without_the_online_service_it_says_so_and_exits_1)
{
    test_temp_folder folder;
    game_process game(folder.path(), {{"TIDEHOLLOW_STEAM_FAIL", "1"}, {"TIDEHOLLOW_USER_DIR", folder.file("user/")}});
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

TEST(start_up, arguments_become_one_command_line)
{
    char a0[] = "tidehollow";
    char a1[] = "-continue";
    char a2[] = "+connect";
    char a3[] = "76561198012345678";
    char* argv[] = {a0, a1, a2, a3, nullptr};
    EXPECT_STREQ(application_join_arguments(4, argv).c_str(), "-continue +connect 76561198012345678");
    EXPECT_STREQ(application_join_arguments(1, argv).c_str(), "");
}
