#include "game_process.h"

#include "support/judged_picture.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <lodepng.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace
{

// The driver's own limit is 1700 s; it reports why it stopped.
constexpr auto journey_deadline = 1750s;
// Test peer ids 89 and 91; each test has a meeting place of its own.
constexpr const char* host_id = "89";
constexpr const char* client_id = "91";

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

    bool in_simulation() const { return kind == 2 && game_state == 0; }
};

std::vector<journey_frame> read_report(const std::string& path)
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
            frames.push_back(f);
        }
    }
    return frames;
}

// The runs of consecutive frames in the simulation, each by its first frame.
std::vector<journey_frame> simulation_entries(const std::vector<journey_frame>& frames)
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

double distance(const double (&a)[3], const double (&b)[3])
{
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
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

void expect_clean_exit(journey_game& game, const char* who)
{
    const game_process::result r = game.process->wait(journey_deadline);
    ASSERT_TRUE(r.finished) << who << " still running";
    EXPECT_TRUE(r.exited) << who << " signal " << r.signal << "\n" << game.process->stderr_text();
    EXPECT_EQ(r.code, 0) << who << "\n" << game.process->stderr_text();
}

} // namespace

// The driver plays: "-new_game", the simulation at the spawn marker with the logic ticking,
// the autosave, the pause menu back to the title screen with continue offered, continue, the
// same again, quit. It exits 0 only when every step held.
TEST(session_journey_gl, a_new_game_is_played_left_resumed_from_its_autosave_and_quit)
{
    test_temp_folder root;
    journey_game single(root, "single", host_id, {"single", "-new_game"});
    expect_clean_exit(single, "single");

    // The driver checked each game at the spawn marker, the autosave and the menu between;
    // the resumed game keeps the day length the new game ran with.
    const std::vector<journey_frame> entries = simulation_entries(single.report());
    ASSERT_EQ(entries.size(), 2u) << "the new game and the resumed one";
    EXPECT_EQ(entries[1].ticks_per_minute, entries[0].ticks_per_minute);
}

// A host opens its session from the menu; a second game joins through "+connect", plays as a
// client at the host's time of day and the island's spawn marker, and leaves; both quit.
TEST(session_journey_gl, a_second_game_joins_a_hosted_one_through_plus_connect_and_leaves)
{
    test_temp_folder root;
    journey_game host(root, "host", host_id, {"host"});
    // The client joins a session that is open: once the host plays.
    const auto until = std::chrono::steady_clock::now() + journey_deadline;
    bool hosting = false;
    while (!hosting && host.process->running() && std::chrono::steady_clock::now() < until)
    {
        for (const journey_frame& f : host.report())
            hosting = hosting || f.in_simulation();
        std::this_thread::sleep_for(1s);
    }
    ASSERT_TRUE(hosting) << host.process->stderr_text();
    journey_game client(root, "client", client_id, {"client", "+connect", host_id});
    expect_clean_exit(client, "client");
    expect_clean_exit(host, "host");

    const std::vector<journey_frame> host_frames = host.report();
    const std::vector<journey_frame> client_frames = client.report();
    const std::vector<journey_frame> host_entries = simulation_entries(host_frames);
    const std::vector<journey_frame> client_entries = simulation_entries(client_frames);
    ASSERT_EQ(client_entries.size(), 1u);
    ASSERT_FALSE(host_entries.empty());
    // The client's player stands where the host places new players.
    ASSERT_TRUE(client_entries[0].has_character);
    EXPECT_LT(distance(client_entries[0].character, host_entries[0].spawn), 2.0);

    // From the client's first frame in the game on, its time of day is within a game minute of
    // the host's at the same network tick. The reports sample slow frames, so the host's time
    // at the client's tick is taken from its nearest frame: the clock advances one step a tick.
    uint32_t compared = 0;
    for (const journey_frame& c : client_frames)
    {
        if (c.frame < client_entries[0].frame || !c.in_simulation())
            continue;
        const journey_frame* nearest = nullptr;
        for (const journey_frame& h : host_frames)
            if (h.in_simulation() && (nearest == nullptr || std::abs(int64_t(h.tick) - int64_t(c.tick)) <
                                                                std::abs(int64_t(nearest->tick) - int64_t(c.tick))))
                nearest = &h;
        if (nearest == nullptr)
            continue;
        const int64_t host_time = int64_t(nearest->time_of_day) + (int64_t(c.tick) - int64_t(nearest->tick));
        EXPECT_LE(std::abs(int64_t(c.time_of_day) - host_time), int64_t(nearest->ticks_per_minute)) << "tick " << c.tick;
        ++compared;
    }
    EXPECT_GT(compared, 0u);

    // The client's session tick runs physics steps of its own, as the host's does.
    uint32_t client_steps = 0;
    for (const journey_frame& c : client_frames)
        if (c.in_simulation())
            client_steps = std::max(client_steps, c.steps);
    EXPECT_GT(client_steps, 0u) << "the client joined no physics step of its own";
}

namespace
{

// Test peer id 153; the picture roles' game runs alone.
constexpr const char* pictures_id = "153";

struct journey_picture
{
    std::vector<uint8_t> rgba;
    unsigned width = 0;
    unsigned height = 0;

    const uint8_t* at(unsigned x, unsigned y) const { return &rgba[(size_t(y) * width + x) * 4]; }

    // The mean colour of a rectangle given in fractions of the picture (y from the top).
    std::array<double, 3> mean(double x0, double y0, double x1, double y1) const
    {
        std::array<double, 3> sum{0.0, 0.0, 0.0};
        size_t count = 0;
        for (unsigned y = unsigned(y0 * height); y < unsigned(y1 * height); ++y)
            for (unsigned x = unsigned(x0 * width); x < unsigned(x1 * width); ++x, ++count)
                for (int c = 0; c < 3; ++c)
                    sum[c] += at(x, y)[c];
        for (double& c : sum)
            c /= double(std::max<size_t>(count, 1));
        return sum;
    }
};

journey_picture read_picture(const std::string& path)
{
    journey_picture picture;
    EXPECT_EQ(lodepng::decode(picture.rgba, picture.width, picture.height, path), 0u) << path;
    return picture;
}

// The greys the frame shows when nothing was drawn: the post-processing clear and the state
// switch's clear.
bool is_clear_grey(const uint8_t* p)
{
    for (int grey : {170, 128})
        if (std::abs(p[0] - grey) <= 3 && std::abs(p[1] - grey) <= 3 && std::abs(p[2] - grey) <= 3)
            return true;
    return false;
}

// A not-a-number reaching the screen comes out black or full magenta (only probed where the
// picture has neither: the pier's shade may be black).
bool is_nan_coloured(const uint8_t* p)
{
    return (p[0] == 0 && p[1] == 0 && p[2] == 0) || (p[0] == 255 && p[1] == 0 && p[2] == 255);
}

// Pixels of a rectangle (fractions, y from the top) that are clear grey or not a number.
size_t blank_pixels(const journey_picture& picture, double x0, double y0, double x1, double y1)
{
    size_t blank = 0;
    for (unsigned y = unsigned(y0 * picture.height); y < unsigned(y1 * picture.height); ++y)
        for (unsigned x = unsigned(x0 * picture.width); x < unsigned(x1 * picture.width); ++x)
            if (is_clear_grey(picture.at(x, y)) || is_nan_coloured(picture.at(x, y)))
                ++blank;
    return blank;
}

double brightness(const std::array<double, 3>& c)
{
    return c[0] + c[1] + c[2];
}

} // namespace

// The real game in a 960 × 540 window with the default graphics settings. Started without
// switches it shows the menu over its island; started again with "-benchmark" it fades into
// the benchmark's world, and 120 frames later the window shows the sky, the sea under the
// horizon, the start island's pier and shore and the boat beside the pier, as in the picture
// a person looked at.
// Escape leaves the benchmark for the menu; both runs quit from the menu with no GL error.
TEST(session_journey_gl, the_menu_shows_its_island_and_the_benchmark_its_pier_and_boat)
{
    test_temp_folder root;
    std::filesystem::create_directories(root.file("game/user"));
    {
        std::ofstream settings(root.file("game/user/graphics_config.xml"));
        settings << "<?xml version=\"1.0\"?>\n<graphics_data version=\"10\" resolution_x=\"960\" "
                    "resolution_y=\"540\" window_mode=\"0\"/>\n";
    }

    {
        journey_game menu(root, "game", pictures_id, {"menu_picture"});
        expect_clean_exit(menu, "menu");
    }
    const journey_picture menu = read_picture(root.file("game/menu.png"));
    ASSERT_EQ(menu.width, 960u);
    ASSERT_EQ(menu.height, 540u);
    // The left edge holds no panel: the sky above the island's horizon, the sea below.
    const std::array<double, 3> menu_sky = menu.mean(0.02, 0.03, 0.25, 0.2);
    const std::array<double, 3> menu_sea = menu.mean(0.02, 0.85, 0.3, 0.97);
    EXPECT_GT(menu_sky[2], menu_sky[0]) << "the sky is bluish";
    EXPECT_GT(brightness(menu_sky), brightness(menu_sea)) << "the sky is brighter than the sea";
    EXPECT_EQ(blank_pixels(menu, 0.02, 0.03, 0.25, 0.2), 0u);
    EXPECT_EQ(blank_pixels(menu, 0.02, 0.85, 0.3, 0.97), 0u);

    journey_game benchmark(root, "game", pictures_id, {"benchmark", "-benchmark"});
    expect_clean_exit(benchmark, "benchmark");
    const journey_picture world = read_picture(root.file("game/benchmark.png"));
    ASSERT_EQ(world.width, 960u);
    ASSERT_EQ(world.height, 540u);
    // The sky band under the clock and over the horizon; the sea right of the pier, under it.
    const std::array<double, 3> sky = world.mean(0.0, 0.12, 1.0, 0.25);
    const std::array<double, 3> sea = world.mean(0.7, 0.6, 1.0, 1.0);
    EXPECT_GT(sky[2], sky[0]) << "the sky is blue-dominant";
    EXPECT_GT(sky[2], sky[1]) << "the sky is blue-dominant";
    EXPECT_GT(brightness(sky), brightness(sea)) << "the sky is brighter than the sea";
    EXPECT_EQ(blank_pixels(world, 0.0, 0.12, 1.0, 0.25), 0u);
    EXPECT_EQ(blank_pixels(world, 0.7, 0.6, 1.0, 1.0), 0u);
    expect_judged_picture(world.rgba, world.width, world.height, "benchmark_pier_picture.png", 24, 10);
}
