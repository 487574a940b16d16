#pragma once

#include "tests/game/app/game_process.h"

#include "support/golden_file.h"
#include "support/journey_boat.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <lodepng.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// The journeys' driver (tests/session_peer) run as a process of its own, the report it writes
// a line of per frame and its tick log.

// The driver's own limit is 1700 s (2300 s for the menu clicks and the sessions); it reports
// why it stopped.
inline constexpr std::chrono::seconds journey_deadline{1750};
inline constexpr std::chrono::seconds menu_clicks_deadline{2350};

// One vehicle's main body in a report.
struct journey_vehicle
{
    uint32_t id = 0;
    double position[3] = {0.0, 0.0, 0.0};
    bool moved = true;
    // On a client, the stamps of the main body's last two motion states (0 for none yet).
    uint32_t previous_stamp = 0;
    uint32_t stamp = 0;
};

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
    int32_t menu_view = -1;
    uint32_t chat_lines = 0;
    // A line of the chat holds the host's line.
    bool heard_host = false;
    std::vector<journey_vehicle> vehicles;
    // The island the running game's settings start on.
    std::string base_island;
    // The vehicle editor while it runs: its view, mode, components and logic links; -1 else.
    int32_t editor_view = -1;
    int32_t editor_mode = -1;
    int32_t editor_components = -1;
    int32_t editor_links = -1;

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
        uint32_t vehicles = 0;
        int heard = 0;
        int used = 0;
        if (std::sscanf(line.c_str(),
                        "frame %u kind %u game_state %d tick %u time %d minute %d character %d %lf %lf %lf "
                        "spawn %lf %lf %lf joined %u steps %u view %d chat %u heard %d vehicles %u%n",
                        &f.frame, &f.kind, &f.game_state, &f.tick, &f.time_of_day, &f.ticks_per_minute, &character,
                        &f.character[0], &f.character[1], &f.character[2], &f.spawn[0], &f.spawn[1], &f.spawn[2],
                        &f.joined, &f.steps, &f.menu_view, &f.chat_lines, &heard, &vehicles, &used) == 19)
        {
            f.has_character = character != 0;
            f.heard_host = heard != 0;
            const std::string base_key = " base \"";
            const size_t base = line.rfind(base_key);
            if (base != std::string::npos && line.back() == '"')
                f.base_island = line.substr(base + base_key.size(), line.size() - 1 - base - base_key.size());
            std::istringstream rest(line.substr(size_t(used)));
            for (uint32_t i = 0; i < vehicles; ++i)
            {
                journey_vehicle v;
                rest >> v.id >> v.position[0] >> v.position[1] >> v.position[2];
                f.vehicles.push_back(v);
            }
            std::string word;
            if (rest >> word && word == "editor")
                rest >> f.editor_view >> f.editor_mode >> f.editor_components >> f.editor_links;
            frames.push_back(f);
        }
    }
    return frames;
}

// The driver's "ticks.txt": each session tick's vehicles, by network tick, and the ticks at
// which the host's own player heard of a drop, with its reason.
struct journey_ticks
{
    std::map<uint32_t, std::vector<journey_vehicle>> vehicles;
    struct drop
    {
        uint32_t peer = 0;
        uint32_t reason = 0;
        uint32_t tick = 0;
    };
    std::vector<drop> drops;
};

inline journey_ticks read_ticks(const std::string& path)
{
    journey_ticks read;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
    {
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word == "tick")
        {
            uint32_t tick = 0;
            uint32_t count = 0;
            words >> tick >> word >> count;
            std::vector<journey_vehicle> vehicles;
            for (uint32_t i = 0; i < count && words; ++i)
            {
                journey_vehicle v;
                int moved = 0;
                words >> v.id >> v.position[0] >> v.position[1] >> v.position[2] >> moved >> v.previous_stamp >>
                    v.stamp;
                v.moved = moved != 0;
                vehicles.push_back(v);
            }
            if (words)
                read.vehicles[tick] = vehicles;
        }
        else if (word == "dropped")
        {
            journey_ticks::drop d;
            words >> word >> d.peer >> word >> d.reason >> word >> d.tick;
            if (words)
                read.drops.push_back(d);
        }
    }
    return read;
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

// A screenshot of the driver's folder at half size (each pixel the mean of a 2 x 2 block),
// which is what the judged pictures hold; empty when it cannot be read.
inline std::vector<uint8_t> half_size_screenshot(const std::string& file, unsigned& width, unsigned& height)
{
    std::vector<uint8_t> full;
    unsigned w = 0;
    unsigned h = 0;
    if (lodepng::decode(full, w, h, file) != 0)
        return {};
    width = w / 2;
    height = h / 2;
    std::vector<uint8_t> half(size_t(width) * height * 4);
    for (unsigned y = 0; y < height; ++y)
        for (unsigned x = 0; x < width; ++x)
            for (unsigned c = 0; c < 4; ++c)
            {
                unsigned sum = 0;
                for (unsigned dy = 0; dy < 2; ++dy)
                    for (unsigned dx = 0; dx < 2; ++dx)
                        sum += full[((size_t(y) * 2 + dy) * w + size_t(x) * 2 + dx) * 4 + c];
                half[(size_t(y) * width + x) * 4 + c] = uint8_t((sum + 2) / 4);
            }
    return half;
}

// The probes' window pixels of the driver's "<name>_probes.txt".
inline std::vector<std::pair<int, int>> read_probes(const std::string& path)
{
    std::vector<std::pair<int, int>> probes;
    std::ifstream in(path);
    int x = 0;
    int y = 0;
    while (in >> x >> y)
        probes.emplace_back(x, y);
    return probes;
}

// Compares `shot` (half size, RGBA rows, top first) with the judged picture `name` at each
// probe: the mean of the 3 x 3 pixels round it may differ by at most `channel_tolerance` in a
// colour channel. With `judged_probes` (one a probe) the judged picture is read at those
// pixels instead, for a scene whose view may move a little from one run to the next.
// TIDEHOLLOW_WRITE_FIXTURES=1 writes `shot` as the new picture first.
inline void expect_probes_match(const std::vector<uint8_t>& shot, unsigned width, unsigned height,
                         const std::vector<std::pair<int, int>>& probes, const std::string& name,
                         int channel_tolerance = 8,
                         const std::vector<std::pair<int, int>>* judged_probes = nullptr)
{
    const std::string reference = test_data_path(name);
    if (std::getenv("TIDEHOLLOW_WRITE_FIXTURES") != nullptr)
    {
        ASSERT_EQ(lodepng::encode(reference, shot, width, height), 0u);
    }
    if (judged_probes != nullptr)
    {
        ASSERT_EQ(judged_probes->size(), probes.size());
    }
    std::vector<uint8_t> judged;
    unsigned w = 0;
    unsigned h = 0;
    ASSERT_EQ(lodepng::decode(judged, w, h, reference), 0u) << reference;
    ASSERT_EQ(w, width);
    ASSERT_EQ(h, height);
    const auto mean = [&](const std::vector<uint8_t>& picture, int cx, int cy, int c) {
        int sum = 0;
        for (int y = cy - 1; y <= cy + 1; ++y)
            for (int x = cx - 1; x <= cx + 1; ++x)
                sum += picture[(size_t(std::clamp(y, 0, int(h) - 1)) * w + size_t(std::clamp(x, 0, int(w) - 1))) * 4 +
                               size_t(c)];
        return sum / 9;
    };
    for (size_t i = 0; i < probes.size(); ++i)
    {
        const auto [x, y] = probes[i];
        const auto [jx, jy] = judged_probes != nullptr ? (*judged_probes)[i] : probes[i];
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(mean(shot, x / 2, y / 2, c), mean(judged, jx / 2, jy / 2, c), channel_tolerance)
                << "channel " << c << " at window pixel " << x << " " << y;
    }
}

// The game `name` of the root opens a window of width × height (its user's graphics settings),
// for pictures of a known size.
inline void journey_window_size(const test_temp_folder& root, const std::string& name, unsigned width,
                                unsigned height)
{
    std::filesystem::create_directories(root.file(name + "/user"));
    std::ofstream settings(root.file(name + "/user/graphics_config.xml"));
    settings << "<?xml version=\"1.0\"?>\n<graphics_data version=\"10\" resolution_x=\"" << width
             << "\" resolution_y=\"" << height << "\" window_mode=\"0\"/>\n";
}

// The game `name` of the root at the lowest graphics settings in a small window (no motion
// blur, bloom, foam or reflections either): for journeys that judge no picture, whose frames
// then cost a fraction of the defaults'.
inline void journey_lowest_settings(const test_temp_folder& root, const std::string& name, unsigned width = 640,
                                    unsigned height = 360)
{
    std::filesystem::create_directories(root.file(name + "/user"));
    std::ofstream settings(root.file(name + "/user/graphics_config.xml"));
    settings << "<?xml version=\"1.0\"?>\n<graphics_data version=\"10\" resolution_x=\"" << width
             << "\" resolution_y=\"" << height
             << "\" window_mode=\"0\" flags=\"0\" antialiasing_mode=\"0\" ssao_quality=\"0\" shadow_quality=\"0\" "
                "shadow_resolution=\"0\" light_volume_quality=\"0\" tree_quality=\"0\" monitor_quality=\"0\" "
                "view_distance=\"4000\"/>\n";
}

// One game of a journey: the driver in a working folder of its own with its own user folder
// and online id; the loopback peers meet in `meeting` ($TMPDIR).
class journey_game
{
public:
    // `host_password`: the host's password setting, unset when empty; `asan_options` in place
    // of the journeys' own. With `own_data` the game reads its data (TIDEHOLLOW_DATA) from a
    // copy of the build's "rom/" and "system/" in "data/" of its folder, so that a journey
    // that writes there leaves the build's data alone.
    journey_game(const test_temp_folder& root, const std::string& name, const char* steam_id,
                 const std::vector<std::string>& args, const std::string& host_password = std::string(),
                 const std::string& asan_options = "detect_leaks=0", bool own_data = false)
        : folder(root.file(name))
    {
        std::filesystem::create_directories(folder + "/user/data/vehicles");
        // The player's own copy of the test boat, for the developer spawn.
        std::filesystem::copy_file(journey_boat_path(), folder + "/user/data/vehicles/journey_boat.xml",
                                   std::filesystem::copy_options::overwrite_existing);
        std::filesystem::create_directories(root.file("meeting"));
        std::map<std::string, std::optional<std::string>> env{
            {"TIDEHOLLOW_STEAM_FAIL", std::nullopt},
            {"TIDEHOLLOW_USER_DIR", folder + "/user/"},
            {"TIDEHOLLOW_STEAM_ID", steam_id},
            {"TMPDIR", root.file("meeting")},
            {"TIDEHOLLOW_HOST_PASSWORD", std::nullopt},
            // The GL driver's teardown leaves blocks no library owns; the game's own
            // leaks are checked by the in-process journey.
            {"ASAN_OPTIONS", asan_options}};
        if (!host_password.empty())
            env["TIDEHOLLOW_HOST_PASSWORD"] = host_password;
        if (own_data)
        {
            const std::filesystem::path build = std::filesystem::path(build_path::game_binary).parent_path();
            std::filesystem::create_directories(folder + "/data");
            for (const char* part : {"rom", "system"})
                std::filesystem::copy(build / part, folder + "/data/" + part,
                                      std::filesystem::copy_options::recursive);
            env["TIDEHOLLOW_DATA"] = folder + "/data";
        }
        process = std::make_unique<game_process>(
            folder, env, args,
            (std::filesystem::path(build_path::game_binary).parent_path() / "session_peer").string());
    }

    std::vector<journey_frame> report() const { return read_report(folder + "/report.txt"); }
    journey_ticks ticks() const { return read_ticks(folder + "/ticks.txt"); }

    std::string folder;
    std::unique_ptr<game_process> process;
};

// The online ids the games started while it lives take as privileged (the title screen then
// offers the editors); the game reads them at start-up.
class journey_privileged_accounts
{
public:
    explicit journey_privileged_accounts(const char* ids) { setenv("TIDEHOLLOW_PRIVILEGED_ACCOUNTS", ids, 1); }
    ~journey_privileged_accounts() { unsetenv("TIDEHOLLOW_PRIVILEGED_ACCOUNTS"); }
    journey_privileged_accounts(const journey_privileged_accounts&) = delete;
    journey_privileged_accounts& operator=(const journey_privileged_accounts&) = delete;
};

inline void expect_clean_exit(journey_game& game, const char* who,
                              std::chrono::seconds deadline = journey_deadline)
{
    const game_process::result r = game.process->wait(deadline);
    ASSERT_TRUE(r.finished) << who << " still running";
    EXPECT_TRUE(r.exited) << who << " signal " << r.signal << "\n" << game.process->stderr_text();
    EXPECT_EQ(r.code, 0) << who << "\n" << game.process->stderr_text();
}
