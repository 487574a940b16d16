#pragma once

#include "game_process.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The journeys' driver (tests/session_peer) run as a process of its own, and the report it
// writes a line of per frame.

// The driver's own limit is 1700 s; it reports why it stopped.
inline constexpr std::chrono::seconds journey_deadline{1750};

// One line of the driver's "report.txt": what a frame showed.
struct journey_frame
{
    uint32_t frame = 0;
    uint32_t kind = 0;
    int32_t game_state = -1;
    uint32_t tick = 0;
    int32_t time_of_day = 0;
    int32_t ticks_per_minute = 0;
    bool has_character = false;
    double character[3] = {0.0, 0.0, 0.0};
    double spawn[3] = {0.0, 0.0, 0.0};
    uint32_t joined = 0;
    uint32_t steps = 0;
    // The island the running game's settings start on.
    std::string base_island;

    bool in_simulation() const { return kind == 2 && game_state == 0; }
};

inline std::vector<journey_frame> read_report(const std::string& path)
{
    std::vector<journey_frame> frames;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
    {
        journey_frame f;
        int character = 0;
        if (std::sscanf(line.c_str(),
                        "frame %u kind %u game_state %d tick %u time %d minute %d character %d %lf %lf %lf "
                        "spawn %lf %lf %lf joined %u steps %u",
                        &f.frame, &f.kind, &f.game_state, &f.tick, &f.time_of_day, &f.ticks_per_minute, &character,
                        &f.character[0], &f.character[1], &f.character[2], &f.spawn[0], &f.spawn[1], &f.spawn[2],
                        &f.joined, &f.steps) == 15)
        {
            f.has_character = character != 0;
            const std::string base_key = " base \"";
            const size_t base = line.rfind(base_key);
            if (base != std::string::npos && line.back() == '"')
                f.base_island = line.substr(base + base_key.size(), line.size() - 1 - base - base_key.size());
            frames.push_back(f);
        }
    }
    return frames;
}

// The runs of consecutive frames in the simulation, each by its first frame.
inline std::vector<journey_frame> simulation_entries(const std::vector<journey_frame>& frames)
{
    std::vector<journey_frame> entries;
    bool inside = false;
    for (const journey_frame& f : frames)
    {
        if (f.in_simulation() && !inside)
            entries.push_back(f);
        inside = f.in_simulation();
    }
    return entries;
}

// One game of a journey: the driver in a working folder of its own with its own user folder
// and online id; the loopback peers meet in `meeting` ($TMPDIR).
class journey_game
{
public:
    journey_game(const test_temp_folder& root, const std::string& name, const char* steam_id,
                 const std::vector<std::string>& args)
        : folder(root.file(name))
    {
        std::filesystem::create_directories(folder + "/user");
        std::filesystem::create_directories(root.file("meeting"));
        process = std::make_unique<game_process>(
            folder,
            std::map<std::string, std::optional<std::string>>{
                {"TIDEHOLLOW_STEAM_FAIL", std::nullopt},
                {"TIDEHOLLOW_USER_DIR", folder + "/user/"},
                {"TIDEHOLLOW_STEAM_ID", steam_id},
                {"TMPDIR", root.file("meeting")},
                // The GL driver's teardown leaves blocks no library owns; the game's own
                // leaks are checked by the in-process journey.
                {"ASAN_OPTIONS", "detect_leaks=0"}},
            args, (std::filesystem::path(build_path::game_binary).parent_path() / "session_peer").string());
    }

    std::vector<journey_frame> report() const { return read_report(folder + "/report.txt"); }

    std::string folder;
    std::unique_ptr<game_process> process;
};

inline void expect_clean_exit(journey_game& game, const char* who)
{
    const game_process::result r = game.process->wait(journey_deadline);
    ASSERT_TRUE(r.finished) << who << " still running";
    EXPECT_TRUE(r.exited) << who << " signal " << r.signal << "\n" << game.process->stderr_text();
    EXPECT_EQ(r.code, 0) << who << "\n" << game.process->stderr_text();
}
