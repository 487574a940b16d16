/*
 * Checks which save folder is copied into the working folder, by writing a different text into
 * each possible source and reading back what arrived.
 */
#include "game/services/c_custom_game.h"
#include "game/session/states/session_save_copy.h"
#include "support/data_folder.h"
#include "support/user_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{

namespace fs = std::filesystem;

class session_save_copy : public test_user_files
{
protected:
    void put_save(const std::string& folder, const std::string& text)
    {
        fs::create_directories(in_user(folder));
        std::ofstream(in_user(folder + "/scene.xml")) << text;
    }

    test_data_folder data;
};

} // namespace

TEST_F(session_save_copy, only_a_plain_name_copies_and_a_benchmark_comes_from_the_game_data)
{
    // "bench" exists both as a player's save and in the game data, so the text shows which was
    // taken. "a/b" exists too, so its refusal is due to the name and not to a missing folder.
    put_save("saves/mine", "player");
    put_save("saves/a/b", "nested");
    put_save("saves/bench", "player's bench");
    data.put("rom/data/benchmark/bench/scene.xml", "shipped bench");

    // A benchmark called "mine" copies nothing: the player's save of that name does not stand in
    // for missing game data.
    struct
    {
        const char* name;
        bool benchmark;
        const char* copied; // null: nothing copied
    } cases[] = {
        {"mine", false, "player"}, {"bench", true, "shipped bench"}, {"mine", true, nullptr},
        {"..", false, nullptr},    {"a/b", false, nullptr},          {".", false, nullptr},
        {"", false, nullptr},      {"a\\b", false, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + (c.benchmark ? " (benchmark)" : ""));
        // A copy left by the previous case would hide a failure, as a refused name must not even
        // create the folder.
        fs::remove_all(in_user("working"));
        c_custom_game game;
        game.save_name.assign_c_string(c.name);
        game.benchmark = c.benchmark ? 1 : 0;
        EXPECT_EQ(session_copy_save_to_working(files, game), c.copied != nullptr);
        if (c.copied != nullptr)
        {
            std::ifstream read(in_user("working/scene.xml"));
            std::string text((std::istreambuf_iterator<char>(read)), std::istreambuf_iterator<char>());
            EXPECT_EQ(text, c.copied);
        }
        else
            EXPECT_FALSE(fs::exists(in_user("working")));
    }
}
