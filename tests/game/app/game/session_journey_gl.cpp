#include "session_peer_journey.h"

#include "support/journey_boat.h"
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
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace
{

// Test peer ids; each test has a meeting place of its own.
constexpr const char* single_id = "89";
constexpr const char* host_id = "143";
constexpr const char* client_id = "145";
constexpr const char* browser_id = "147";

double distance(const double (&a)[3], const double (&b)[3])
{
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

} // namespace

// The driver plays: "-new_game", the simulation at the spawn marker with the logic ticking,
// the autosave, the pause menu back to the title screen with continue offered, continue, the
// same again, quit. It exits 0 only when every step held.
TEST(session_journey_gl, a_new_game_is_played_left_resumed_from_its_autosave_and_quit)
{
    test_temp_folder root;
    journey_lowest_settings(root, "single");
    journey_game single(root, "single", single_id, {"single", "-new_game"});
    expect_clean_exit(single, "single");

    // The driver checked each game at the spawn marker, the autosave and the menu between;
    // the resumed game keeps the day length the new game ran with.
    const std::vector<journey_frame> entries = simulation_entries(single.report());
    ASSERT_EQ(entries.size(), 2u) << "the new game and the resumed one";
    EXPECT_EQ(entries[1].ticks_per_minute, entries[0].ticks_per_minute);
}

// A host opens its session from the menu with a password; another game's server browser lists
// it; a second game joins through
// "+connect", is refused until it sends the password (a wrong one first), plays as a client at
// the host's time of day and the island's spawn marker, sees the boat the host's player spawns
// fall and come to rest where the host has it, reads the host's chat line and leaves; the host
// drops it as a player who left and plays on; both quit.
TEST(session_journey_gl, a_second_game_joins_a_hosted_one_through_plus_connect_and_leaves)
{
    test_temp_folder root;
    // None of the three games judges a picture.
    for (const char* name : {"host", "browser", "client"})
        journey_lowest_settings(root, name);
    journey_game host(root, "host", host_id, {"host"}, "tide42");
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
    // A third game of the machine finds the host in its server browser's Friends and Internet
    // tabs, with its one player, then quits.
    {
        journey_game browser(root, "browser", browser_id, {"browser", std::string("--host=") + host_id});
        expect_clean_exit(browser, "browser");
    }
    journey_game client(root, "client", client_id, {"client", "--password=tide42", "+connect", host_id});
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

    // Before it played, the client was asked for the password (view 8); after, it is back in
    // its menu.
    bool asked = false;
    bool back_in_menu = false;
    for (const journey_frame& c : client_frames)
    {
        asked = asked || (c.frame < client_entries[0].frame && c.kind == 1 && c.menu_view == 8);
        back_in_menu = back_in_menu || (c.frame > client_entries[0].frame && c.kind == 1 && c.menu_view == 0);
    }
    EXPECT_TRUE(asked) << "the host let the client in without asking for the password";
    EXPECT_TRUE(back_in_menu);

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

    // The boat appeared 10 m ahead of the host's player and 5 m above its eyes, fell and came
    // to rest. The reports give its main body's centre, up to half the hull's length (2.5 m)
    // from where it was placed, and the character's middle, below its eyes.
    const journey_ticks host_ticks = host.ticks();
    const journey_ticks client_ticks = client.ticks();
    // The rescue mission's boat waits at the start island's pier from the game's first ticks;
    // the host spawns the journey's boat once the client plays, so it is the first vehicle that
    // was not there before the client joined.
    uint32_t joined_at = UINT32_MAX;
    for (const journey_frame& h : host_frames)
        if (h.in_simulation() && h.joined >= 2)
            joined_at = std::min(joined_at, h.tick);
    std::set<uint32_t> already_there;
    for (const auto& [tick, vehicles] : host_ticks.vehicles)
        if (tick < joined_at)
            for (const journey_vehicle& v : vehicles)
                already_there.insert(v.id);
    uint32_t first_tick = 0;
    const journey_vehicle* first_seen = nullptr;
    for (const auto& [tick, vehicles] : host_ticks.vehicles)
    {
        for (const journey_vehicle& v : vehicles)
            if (first_seen == nullptr && already_there.count(v.id) == 0)
            {
                first_tick = tick;
                first_seen = &v;
            }
        if (first_seen != nullptr)
            break;
    }
    ASSERT_NE(first_seen, nullptr) << "the host's boat never spawned";
    const uint32_t boat = first_seen->id;
    const double* spawned = first_seen->position;
    const journey_frame* before = nullptr;
    for (const journey_frame& h : host_frames)
        if (h.in_simulation() && h.tick <= first_tick)
            before = &h;
    ASSERT_NE(before, nullptr);
    EXPECT_NEAR(std::hypot(spawned[0] - before->character[0], spawned[2] - before->character[2]), 10.0, 3.5);
    EXPECT_GT(spawned[1] - before->character[1], 4.5);
    EXPECT_LT(spawned[1] - before->character[1], 8.5);
    double lowest = spawned[1];
    for (const auto& [tick, vehicles] : host_ticks.vehicles)
        for (const journey_vehicle& v : vehicles)
            if (v.id == boat)
                lowest = std::min(lowest, v.position[1]);
    EXPECT_LT(lowest, spawned[1] - 2.0) << "the boat did not fall";

    // The client's copy follows the host's path from its first motion state on. The host sends
    // a vehicle's state every few ticks, the farther from the client's player the fewer, each
    // stamped with the tick by which the copy is to reach it, and the copy glides from the
    // state before to the last one: at a tick it stands between the host's places at the
    // sending of the two. The previous state was sent at most four thirds of the present
    // interval (the last two stamps apart) before its stamp, since an interval shrinks by at
    // most a quarter per send. So each client position is matched with the nearest host
    // position from then to its own tick; 20 ticks at least, the window a copy with one state
    // is given. (The copy loads on the client while the host's boat falls: on a busy machine
    // it arrives after the boat landed.)
    constexpr uint32_t least_window = 20;
    uint32_t followed = 0;
    for (const auto& [tick, vehicles] : client_ticks.vehicles)
    {
        if (host_ticks.vehicles.find(tick) == host_ticks.vehicles.end())
            continue;
        for (const journey_vehicle& c : vehicles)
        {
            if (!c.moved)
                continue;
            uint32_t since = tick > least_window ? tick - least_window : 0;
            if (c.previous_stamp != 0 && c.stamp > c.previous_stamp)
            {
                const uint32_t interval = c.stamp - c.previous_stamp;
                const uint32_t reach = (4 * interval + 2) / 3;
                since = std::min(since, c.previous_stamp > reach ? c.previous_stamp - reach : 0);
            }
            std::optional<double> nearest;
            const auto from = host_ticks.vehicles.lower_bound(since);
            for (auto at = from; at != host_ticks.vehicles.end() && at->first <= tick; ++at)
                for (const journey_vehicle& h : at->second)
                    if (h.id == c.id)
                        nearest = std::min(nearest.value_or(1e9), distance(c.position, h.position));
            if (!nearest)
                continue;
            EXPECT_LT(*nearest, 0.5) << "vehicle " << c.id << " tick " << tick << " from " << since;
            ++followed;
        }
    }
    EXPECT_GE(followed, 60u) << "too few equal ticks compared";

    // The host's chat line reached the client's chat.
    bool chatted = false;
    for (const journey_frame& c : client_frames)
        chatted = chatted || c.heard_host;
    EXPECT_TRUE(chatted);

    // The host's own player was told the client left in the ordinary way (reason 0), and the
    // host played on.
    ASSERT_EQ(host_ticks.drops.size(), 1u);
    EXPECT_EQ(host_ticks.drops[0].reason, 0u);
    bool played_on = false;
    for (const journey_frame& h : host_frames)
        played_on = played_on || (h.in_simulation() && h.tick > host_ticks.drops[0].tick + 60 && h.joined == 1);
    EXPECT_TRUE(played_on);
}

namespace
{

// Test peer id 155; the picture roles' game runs alone.
constexpr const char* pictures_id = "155";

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

// The grey the frame shows where nothing was drawn (the post-processing clear, 170, and the
// state switch's clear, 128), or 0.
int clear_grey(const uint8_t* p)
{
    for (int grey : {170, 128})
        if (std::abs(p[0] - grey) <= 3 && std::abs(p[1] - grey) <= 3 && std::abs(p[2] - grey) <= 3)
            return grey;
    return 0;
}

// Nothing was drawn at the pixel: it and its four neighbours show the same clear grey. A lone
// grey pixel is the picture's own (a rough sea's foam comes within a few steps of 128).
bool is_clear_grey(const journey_picture& picture, unsigned x, unsigned y)
{
    const int grey = clear_grey(picture.at(x, y));
    if (grey == 0)
        return false;
    const int offsets[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& o : offsets)
    {
        const long nx = long(x) + o[0], ny = long(y) + o[1];
        if (nx < 0 || ny < 0 || nx >= long(picture.width) || ny >= long(picture.height))
            continue;
        if (clear_grey(picture.at(unsigned(nx), unsigned(ny))) != grey)
            return false;
    }
    return true;
}

// A not-a-number reaching the screen comes out black or full magenta (only probed where the
// picture has neither: the pier's shade may be black).
bool is_nan_coloured(const uint8_t* p)
{
    return (p[0] == 0 && p[1] == 0 && p[2] == 0) || (p[0] == 255 && p[1] == 0 && p[2] == 255);
}

// No pixel of a rectangle (fractions, y from the top) is clear grey or not a number. A
// failure names the first such pixels and keeps the picture beside the temporary files, since
// it may come only in some runs.
void expect_no_blank_pixels(const journey_picture& picture, const char* name, double x0, double y0, double x1,
                            double y1)
{
    size_t blank = 0;
    std::string first;
    for (unsigned y = unsigned(y0 * picture.height); y < unsigned(y1 * picture.height); ++y)
        for (unsigned x = unsigned(x0 * picture.width); x < unsigned(x1 * picture.width); ++x)
        {
            const uint8_t* p = picture.at(x, y);
            if (!is_clear_grey(picture, x, y) && !is_nan_coloured(p))
                continue;
            if (++blank <= 8)
                first += " (" + std::to_string(x) + ", " + std::to_string(y) + ") " + std::to_string(p[0]) + "," +
                         std::to_string(p[1]) + "," + std::to_string(p[2]);
        }
    if (blank == 0)
        return;
    const std::string kept =
        keep_failed_picture(std::string("journey_") + name + ".png", picture.rgba, picture.width, picture.height);
    ADD_FAILURE() << blank << " blank or not-a-number pixels in the " << name << " picture's rectangle " << x0 << ", "
                  << y0 << " to " << x1 << ", " << y1 << "; the first:" << first
                  << (!kept.empty() ? "; the picture is kept at " + kept : std::string());
}

double brightness(const std::array<double, 3>& c)
{
    return c[0] + c[1] + c[2];
}

} // namespace

// The real game in a 960 × 540 window with the default graphics settings. Started without
// switches it shows the menu over its island; started again with "-benchmark" it fades into
// the benchmark's world, and 120 frames later the window shows, from over the sea behind the
// player, the sky, the sea under the horizon, the pier and the boat beside it and the start
// island's land beyond, with no HUD, as in the picture a person looked at. The driver holds the
// world at a fixed ocean time and hour for the picture, so the waves and the light do not
// depend on how fast the machine's load let the frames come; the benchmark's own status banner
// (with the report's path and time) stays at the top.
// Escape leaves the benchmark for the menu; both runs quit from the menu with no GL error.
TEST(session_journey_gl, the_menu_shows_its_island_and_the_benchmark_its_land_and_boat)
{
    test_temp_folder root;
    journey_window_size(root, "game", 960, 540);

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
    expect_no_blank_pixels(menu, "menu", 0.02, 0.03, 0.25, 0.2);
    expect_no_blank_pixels(menu, "menu", 0.02, 0.85, 0.3, 0.97);

    journey_game benchmark(root, "game", pictures_id, {"benchmark", "-benchmark"});
    expect_clean_exit(benchmark, "benchmark");
    const journey_picture world = read_picture(root.file("game/benchmark.png"));
    ASSERT_EQ(world.width, 960u);
    ASSERT_EQ(world.height, 540u);
    // The sky band under the benchmark's status banner and over the horizon; the sea in the
    // lower right, beside the pier.
    const std::array<double, 3> sky = world.mean(0.0, 0.12, 1.0, 0.25);
    const std::array<double, 3> sea = world.mean(0.7, 0.6, 1.0, 1.0);
    EXPECT_GT(sky[2], sky[0]) << "the sky is blue-dominant";
    EXPECT_GT(sky[2], sky[1]) << "the sky is blue-dominant";
    EXPECT_GT(brightness(sky), brightness(sea)) << "the sky is brighter than the sea";
    expect_no_blank_pixels(world, "benchmark", 0.0, 0.12, 1.0, 0.25);
    expect_no_blank_pixels(world, "benchmark", 0.7, 0.6, 1.0, 1.0);
    expect_judged_picture(world.rgba, world.width, world.height, "benchmark_land_picture.png", 24, 10);
}

namespace
{

constexpr const char* sessions_id = "155";

// One line of the driver's "memory.txt": what the process held at a title screen, and the
// island the menu drew there.
struct title_screen_memory
{
    uint32_t round = 0;
    unsigned long long resident = 0;
    unsigned long long shadow = 0;
    unsigned long long heap = 0;
    std::string island;
};

std::vector<title_screen_memory> read_title_screen_memory(const std::string& path)
{
    std::vector<title_screen_memory> lines;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
    {
        title_screen_memory m;
        char island[256] = {};
        if (std::sscanf(line.c_str(), "menu %u resident %llu shadow %llu heap %llu island %255s", &m.round,
                        &m.resident, &m.shadow, &m.heap, island) == 5)
        {
            m.island = island;
            lines.push_back(m);
        }
    }
    return lines;
}

} // namespace

// Three new games from the title screen, each played and left: back at the title screen the
// process holds within a tenth of what it held at the first title screen that showed the same
// island (the menu draws one of four at random, and they differ by tens of megabytes; with no
// island seen twice, which a run has about once in eleven, only the resident set is checked).
// The driver reads its own memory there: the heap's live bytes, which show a holder whatever
// the allocator keeps, and the resident set without the sanitizer's shadow, which follows the
// heap's peak. The quarantine is off so that freed blocks go back to the allocator at once.
TEST(session_journey_gl, three_sessions_leave_the_title_screen_holding_what_it_held_at_first)
{
    test_temp_folder root;
    // What the title screen holds is compared with itself: no picture is judged.
    journey_lowest_settings(root, "sessions");
    journey_game game(root, "sessions", sessions_id, {"sessions"}, std::string(),
                      "detect_leaks=0:quarantine_size_mb=0:thread_local_quarantine_size_kb=0");
    expect_clean_exit(game, "sessions", menu_clicks_deadline);

    const std::vector<title_screen_memory> seen = read_title_screen_memory(game.folder + "/memory.txt");
    ASSERT_EQ(seen.size(), 4u) << "the first title screen and one after each game";
    std::ostringstream figures;
    for (const title_screen_memory& m : seen)
        figures << "title screen " << m.round << ": resident " << (m.resident >> 20) << " MiB, shadow "
                << (m.shadow >> 20) << " MiB, heap " << (m.heap >> 20) << " MiB, " << m.island << "\n";
    const title_screen_memory& first = seen.front();
    const title_screen_memory& last = seen.back();
    ASSERT_GT(first.heap, 0u);
    ASSERT_GT(first.resident, first.shadow);
    for (size_t later = 1; later < seen.size(); ++later)
        for (size_t earlier = 0; earlier < later; ++earlier)
            if (seen[earlier].island == seen[later].island)
            {
                EXPECT_LE(double(seen[later].heap), 1.1 * double(seen[earlier].heap))
                    << "title screen " << later << " against " << earlier << "\n"
                    << figures.str();
                break;
            }
    // The sanitizer's allocator keeps what it frees in its own caches and never trims them, so
    // its resident set wanders by a tenth from run to run (+4 % to +11 % seen) where a release
    // build's stays within 10 %: the live heap above catches a holder, this catches growth.
    // The last title screen is weighed against the first that showed its island, if one did:
    // the islands' meshes and textures differ by tens of megabytes, a fifth of what a small
    // window at the lowest settings holds.
    const title_screen_memory* base = &first;
    for (const title_screen_memory& m : seen)
        if (&m != &last && m.island == last.island)
        {
            base = &m;
            break;
        }
    EXPECT_LE(double(last.resident - last.shadow), 1.2 * double(base->resident - base->shadow)) << figures.str();
    std::printf("%s", figures.str().c_str());
}
