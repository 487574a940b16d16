// Writes the world "-benchmark" loads: a new single-player game on the generated tiles with the
// player on the start island's pier beside the small boat, facing the island, at 11:00 in calm,
// clear weather with a steady wind, saved by the session logic as any game is saved, then copied into the game data.
// "benchmark_scene_writer <boat file> <save folder>"; TIDEHOLLOW_DATA names the build's data.
//
// The world is the journey's (the same seed, places and ticking as the tests and the world tick
// benchmark use), so the picture the benchmark shows is the one those already check.
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/environment/clock/c_world_clock.h"
#include "game/world/saving/c_game_save_thread_task.h"
#include "game/world/scene/c_scene.h"
#include "tests/support/session_journey.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

namespace
{

// Ticks of 1/60 s: the island streams in and the boat wakes within the first, then it settles
// on the water before the save.
constexpr uint32_t wake_tick_limit = 40 * 60;
constexpr uint32_t settle_ticks = 5 * 60;
constexpr int32_t start_hour = 11;
// The player's own look, so the benchmark does not stop in the wardrobe.
constexpr uint32_t look_seed = 7;
// The player looks north along the pier at the island; the save keeps the facing and the
// loaded game's camera starts from it, so the benchmark's view passes over the boat to the land.
constexpr float facing_yaw = 3.14159265f;
// Radians: a breeze from the island's side.
constexpr float wind_direction = 0.0f;

bool write_scene(const std::string& boat_path, const std::filesystem::path& out)
{
    session_journey session(boat_path);
    journey_world& journey = session.journey;
    journey.application.custom_game.world_seed = journey_world::world_seed;
    journey.player_start_override = journey_world::pier_position;
    session.setup();
    journey.place_player_and_boat();

    const bool awake = session.tick_until(
        [&] { return journey.boat_body() != nullptr && journey.scene->get_focus_character() != nullptr; },
        wake_tick_limit);
    if (!awake)
    {
        std::fputs("benchmark_scene_writer: the boat or the player did not wake\n", stderr);
        return false;
    }
    for (uint32_t tick = 0; tick < settle_ticks; ++tick)
        session.tick();

    c_scene& world = *journey.scene;
    dynamic_object_data& player = *world.focus_object;
    mm_srand(look_seed);
    player.visual_data.generate_outfit(0);
    player.visual_data.generate_colours(0);
    player.visual_data.is_generated = true;

    // The wind keeps one direction, so every run of the benchmark shows the same sea: the
    // waves follow the wind, whose direction would otherwise drift with the weather's noise.
    game_settings_get_game_mode_settings().override_wind = true;
    world.weather.override_wind_dir = wind_direction;

    if (c_scene_object_character* character = world.get_focus_character())
    {
        character->look_yaw = facing_yaw;
        character->look_pitch = 0.0f;
    }

    // One more tick writes the hour into the career record the save stores, and the facing
    // into the player's record.
    world.clock.time_of_day = start_hour * world.clock.day_ticks_per_hour();
    world.clock.previous_time_of_day = world.clock.time_of_day;
    session.tick();

    session.logic->start_game_save(session.platform, true, mm_string("benchmark"));
    if (session.logic->save_task == nullptr || session.logic->save_task->succeeded == 0)
    {
        std::fputs("benchmark_scene_writer: the save failed\n", stderr);
        return false;
    }

    const std::filesystem::path saved = std::filesystem::path(journey.user_folder()) / "saves" / "benchmark";
    std::error_code error;
    std::filesystem::remove_all(out, error);
    std::filesystem::create_directories(out.parent_path(), error);
    std::filesystem::copy(saved, out, std::filesystem::copy_options::recursive, error);
    if (error || !std::filesystem::exists(out / "scene.xml"))
    {
        std::fprintf(stderr, "benchmark_scene_writer: %s cannot be written\n", out.string().c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fputs("usage: benchmark_scene_writer <boat file> <save folder>\n", stderr);
        return 2;
    }
    try
    {
        return write_scene(argv[1], argv[2]) ? 0 : 1;
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "benchmark_scene_writer: %s\n", e.what());
        return 1;
    }
}
