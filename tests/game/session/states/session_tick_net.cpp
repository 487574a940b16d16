#include "engine/platform/mm_profiler_table.h"
#include "game/services/game_rules/game_settings.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_add_camera_shake.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_notification.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_fade.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_handle_visible.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_is_face_mask_visible.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_time_and_date.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_trim_ui.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_weather_ui.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_update_wave_data_ui.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_is_saving_game.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_resume_save_name.h"
#include "game/world/saving/c_game_save_thread_task.h"
#include "tests/support/session_journey.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

namespace
{

namespace fs = std::filesystem;
using taken_events = std::vector<std::unique_ptr<c_event_logic_to_game>>;

bool player_tile_live(session_journey& session);

// A new world set up by the session with the player on the start island, ticked until the
// character is live and its tile loaded: one for the tests of this file.
// Lets the session go after the last test, before the process's own teardown.
class session_releaser : public ::testing::Environment
{
public:
    explicit session_releaser(session_journey* held) : session(held) {}
    void TearDown() override { delete session; }

private:
    session_journey* session;
};

session_journey& ticking_session()
{
    static session_journey* session = nullptr;
    if (session == nullptr)
    {
        session = new session_journey;
        ::testing::AddGlobalTestEnvironment(new session_releaser(session));
        session->journey.application.custom_game.world_seed = journey_world::world_seed;
        session->setup();
        session->journey.place_player_and_boat();
        for (uint32_t i = 0; i < 40 * 60 && !player_tile_live(*session); ++i)
            session->tick();
        session->take_events();
    }
    return *session;
}

bool player_tile_live(session_journey& session)
{
    c_scene& world = *session.journey.scene;
    const c_scene_object_character* character = world.get_focus_character();
    if (character == nullptr)
        return false;
    const c_pseudo_data_tile* tile = world.tile_layout.find_tile_at(character->transform.m[12], character->transform.m[14]);
    return tile != nullptr && tile->is_live();
}

taken_events tick_and_take(session_journey& session)
{
    session.tick();
    return session.take_events();
}

mm_vec3_f64 player_position(session_journey& session)
{
    return math_mat4_f64_translation(session.journey.scene->get_focus_character()->transform);
}

} // namespace

TEST(session_tick_net, the_world_runs_its_physics_steps_and_counts_the_ticks)
{
    session_journey& session = ticking_session();
    ASSERT_NE(session.journey.scene->get_focus_character(), nullptr);
    c_game_state_logic& logic = *session.logic;
    const uint32_t count = logic.map_icons.logic_tick_count;
    const uint32_t tree_step = session.journey.scene->trees.fire_tick;
    session.tick();
    EXPECT_EQ(logic.world_ticked, 1);
    EXPECT_EQ(logic.map_icons.logic_tick_count, count + 1);
    // The trees are updated once a tick (twice, their fire would burn at double pace).
    EXPECT_EQ(session.journey.scene->trees.fire_tick, (tree_step + 1) % c_tree_manager::fire_step_updates);
    EXPECT_EQ(logic.last_tick, session.journey.network_tick);
    // The tile under the player is loaded: a step is in flight and each join was timed.
    EXPECT_EQ(session.journey.scene->physics_step_in_flight, 1);
    EXPECT_FALSE(logic.physics_wait_history.empty());
    EXPECT_LE(logic.physics_wait_history.size(), c_game_state_logic::physics_wait_history_length);

    // The join's phases are each timed in their own column of the logic row.
    mm_profiler_table& profiler = session.platform.profiler;
    profiler.set_row_count(1);
    profiler.set_row(0, session_tick_column_render + 1, mm_string("Logic"));
    session.tick();
    for (const uint32_t column : {session_tick_column_physics_join, session_tick_column_physics_events,
                                  session_tick_column_physics_copy, session_tick_column_physics_end})
    {
        const mm_profiler_cell& cell = *profiler.rows.at(0)->cells.at(column);
        EXPECT_NE(cell.start, 0u) << column;
        EXPECT_GE(cell.end, cell.start) << column;
    }
    // The session's platform is shared by the later tests: it goes back to no rows.
    profiler.set_row_count(0);

    // Paused in single player: no step, no world tick.
    logic.simulation_paused = 1;
    session.tick();
    EXPECT_EQ(logic.world_ticked, 0);
    EXPECT_EQ(logic.map_icons.logic_tick_count, count + 3);
    logic.simulation_paused = 0;
    session.take_events();
}

TEST(session_tick_net, timers_shakes_and_fades_follow_the_ticks)
{
    session_journey& session = ticking_session();
    c_game_state_logic& logic = *session.logic;

    logic.equipment_use_cooldown = 20;
    for (int i = 0; i < 10; ++i)
        session.tick();
    EXPECT_EQ(logic.equipment_use_cooldown, 0);

    logic.continuous_shake = 0.0025f;
    taken_events events = tick_and_take(session);
    auto shakes = session_journey::of_kind<c_event_logic_to_game_add_camera_shake>(events);
    ASSERT_EQ(shakes.size(), 1u);
    EXPECT_EQ(shakes[0]->additive, 0);
    EXPECT_EQ(logic.continuous_shake, 0.0f);
    EXPECT_TRUE(session_journey::of_kind<c_event_logic_to_game_add_camera_shake>(tick_and_take(session)).empty());

    // Blasts: full at the player, none from a tenth of the radius on, nothing beyond it.
    struct
    {
        double offset;
        size_t shakes;
        float strength;
    } blasts[] = {{0.0, 1, 0.8f}, {1.0, 1, 0.0f}, {5.0, 1, 0.0f}, {10.5, 0, 0.0f}};
    for (const auto& b : blasts)
    {
        projectile_blast_sound blast;
        blast.position = player_position(session);
        blast.position.x += b.offset;
        blast.radius = 10.0f;
        blast.shake_strength = 0.8f;
        session.journey.scene->projectiles.blast_sounds.push_back(blast);
        events = tick_and_take(session);
        shakes = session_journey::of_kind<c_event_logic_to_game_add_camera_shake>(events);
        ASSERT_EQ(shakes.size(), b.shakes) << b.offset;
        if (b.shakes == 1)
        {
            // The player may move a few millimetres in the tick before it feels the blast.
            EXPECT_NEAR(shakes[0]->amount, b.strength, 0.05f) << b.offset;
            EXPECT_EQ(shakes[0]->additive, 1);
        }
        EXPECT_TRUE(session.journey.scene->projectiles.blast_sounds.empty());
    }

    // A meteor front is felt once, however long it lasts.
    meteor_impact impact;
    impact.position = player_position(session);
    impact.radius = 50.0f;
    impact.shake_strength = 0.6f;
    impact.countdown = 100000;
    session.journey.scene->meteor_impacts.push_back(impact);
    size_t felt = 0;
    for (int i = 0; i < 3; ++i)
        felt += session_journey::of_kind<c_event_logic_to_game_add_camera_shake>(tick_and_take(session)).size();
    EXPECT_EQ(felt, 1u);
    session.journey.scene->meteor_impacts.clear();

    // Fades: each tick's step, and values outside 0 to 1 held to it at once.
    struct
    {
        float from;
        float to;
        uint32_t ticks;
        uint32_t first_alpha;
        uint32_t last_alpha;
    } fades[] = {{1.0f, 0.0f, 2, 127, 0}, {0.0f, 1.0f, 2, 127, 255}, {2.0f, 2.0f, 1, 255, 255}, {-1.0f, -1.0f, 1, 0, 0}};
    for (const auto& f : fades)
    {
        logic.start_fade(session.events, f.from, f.to, f.ticks);
        session.take_events();
        std::vector<uint32_t> alphas;
        for (uint32_t i = 0; i < f.ticks + 1; ++i)
        {
            events = tick_and_take(session);
            for (const auto* fade : session_journey::of_kind<c_event_logic_to_game_set_fade>(events))
                alphas.push_back(fade->colour >> 24);
        }
        ASSERT_EQ(alphas.size(), f.ticks) << f.from << " to " << f.to;
        EXPECT_EQ(alphas.front(), f.first_alpha) << f.from << " to " << f.to;
        EXPECT_EQ(alphas.back(), f.last_alpha) << f.from << " to " << f.to;
        EXPECT_EQ(logic.fade_active, 0);
    }
}

TEST(session_tick_net, a_requested_save_is_reported_once_and_a_failing_one_says_so)
{
    session_journey& session = ticking_session();
    c_game_state_logic& logic = *session.logic;
    const fs::path saves = fs::path(session.journey.user_folder()) / "saves";

    struct
    {
        bool saves_folder_blocked;
        size_t failures;
    } cases[] = {{false, 0}, {true, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.saves_folder_blocked ? "blocked" : "free");
        fs::remove_all(saves);
        if (c.saves_folder_blocked)
            std::ofstream(saves) << "not a folder";
        logic.save_requested = 1;
        size_t failures = 0;
        std::vector<mm_string> names;
        bool indicator_seen = false;
        bool indicator_off = false;
        for (int i = 0; i < 600 && !indicator_off; ++i)
        {
            taken_events events = tick_and_take(session);
            failures += session_journey::of_kind<c_event_logic_to_game_notification>(events).size();
            for (const auto* name : session_journey::of_kind<c_event_logic_to_game_set_resume_save_name>(events))
                names.push_back(name->name);
            for (const auto* saving : session_journey::of_kind<c_event_logic_to_game_set_is_saving_game>(events))
            {
                indicator_seen |= saving->saving == 1;
                indicator_off = indicator_seen && saving->saving == 0;
            }
            if (logic.save_task == nullptr && logic.save_requested == 0 && !names.empty())
                indicator_off = true;
        }
        EXPECT_EQ(failures, c.failures);
        ASSERT_EQ(names.size(), 1u);
        EXPECT_STREQ(names[0].c_str(), "autosave");
        EXPECT_EQ(fs::is_directory(saves / "autosave"), !c.saves_folder_blocked);
    }
    fs::remove_all(saves);

    // A save started with a wait is reported by the next tick, failed or not; a second save
    // started at once drops the first unreported.
    logic.start_game_save(session.platform, false, mm_string("first"));
    logic.start_game_save(session.platform, true, mm_string("second"));
    taken_events events = tick_and_take(session);
    auto names = session_journey::of_kind<c_event_logic_to_game_set_resume_save_name>(events);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_STREQ(names[0]->name.c_str(), "second");
    EXPECT_EQ(logic.save_task, nullptr);
    EXPECT_TRUE(fs::is_directory(saves / "second"));

    // A waited save that fails is reported by the next tick too, with its name.
    fs::remove_all(saves);
    std::ofstream(saves) << "not a folder";
    logic.start_game_save(session.platform, true, mm_string("third"));
    events = tick_and_take(session);
    EXPECT_EQ(session_journey::of_kind<c_event_logic_to_game_notification>(events).size(), 1u);
    names = session_journey::of_kind<c_event_logic_to_game_set_resume_save_name>(events);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_STREQ(names[0]->name.c_str(), "third");
    fs::remove_all(saves);
}

// A save started while the physics step runs joins it first: the saved vehicles are the
// bodies the step left, read back.
TEST(session_tick_net, a_save_joins_the_step_in_flight_and_keeps_the_joined_bodies)
{
    session_journey& session = ticking_session();
    c_game_state_logic& logic = *session.logic;
    c_scene& world = *session.journey.scene;
    ASSERT_TRUE(session.tick_until([&] { return session.journey.boat_body() != nullptr; }, 600));
    session.tick();
    ASSERT_EQ(world.physics_step_in_flight, 1);
    logic.start_game_save(session.platform, true, mm_string("in_flight"));
    EXPECT_EQ(world.physics_step_in_flight, 0);
    const c_vehicle_spawn_record* spawn = world.vehicle_spawns.find(session.journey.boat_id);
    ASSERT_NE(spawn, nullptr);
    const mm_vec3_f64 saved = math_mat4_f64_translation(spawn->transform);
    const mm_vec3_f64 body = math_mat4_f64_translation(session.journey.boat_body()->physics_object->get_transform());
    EXPECT_NEAR(saved.x, body.x, 1.0e-6);
    EXPECT_NEAR(saved.y, body.y, 1.0e-6);
    EXPECT_NEAR(saved.z, body.z, 1.0e-6);
    session.tick();
    session.take_events();
    EXPECT_EQ(logic.save_task, nullptr);
    fs::remove_all(fs::path(session.journey.user_folder()) / "saves");
}

namespace
{
// Holds a worker until let go, so that what is queued behind it waits.
class held_worker_task : public mm_thread_task
{
public:
    void execute() override
    {
        while (!released.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::atomic<bool> released{false};
};
} // namespace

// A save asked for while a vehicle still loads waits, with the indicator on, and starts in
// the first tick in which every vehicle runs.
TEST(session_tick_net, a_save_waits_for_a_loading_vehicle_with_the_indicator_on)
{
    session_journey& session = ticking_session();
    c_game_state_logic& logic = *session.logic;
    c_scene& world = *session.journey.scene;
    const auto loading = [&] {
        for (const c_vehicle_local_container_entry* entry : world.vehicles.entries)
            if (entry->state != c_vehicle_local_container_entry::state_spawned)
                return true;
        return false;
    };
    ASSERT_TRUE(session.tick_until([&] { return !loading() && session.journey.boat_body() != nullptr; }, 600));

    // The vehicles' load worker is held, so a second boat by the pier stays loading.
    held_worker_task held;
    world.vehicles.load_worker.enqueue(&held);
    struct release_on_exit
    {
        held_worker_task& task;
        ~release_on_exit()
        {
            task.released = true;
            task.wait_until_idle();
        }
    } release{held};
    mm_mat4_f64 at;
    math_mat4_f64_translation(at) = {journey_world::boat_x + 12.0, 0.5, journey_world::boat_z};
    c_vehicle_spawn_record* second = world.vehicle_spawns.add_from_file(
        session.platform.file_system, mm_string(session.journey.boat_path.c_str()), mm_file_root_absolute, at);
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(session.tick_until(loading, 60));
    session.take_events();

    logic.save_requested = 1;
    for (int i = 0; i < 5; ++i)
    {
        taken_events events = tick_and_take(session);
        EXPECT_EQ(logic.save_task, nullptr) << i;
        EXPECT_EQ(logic.save_requested, 1) << i;
        auto indicator = session_journey::of_kind<c_event_logic_to_game_set_is_saving_game>(events);
        ASSERT_EQ(indicator.size(), 1u);
        EXPECT_EQ(indicator[0]->saving, 1) << i;
    }

    held.released = true;
    bool started = false;
    for (int i = 0; i < 600 && !started; ++i)
    {
        const bool all_ran = !loading();
        session.tick();
        started = logic.save_task != nullptr || logic.save_requested == 0;
        // The save starts only in a tick that began with every vehicle running.
        if (started)
        {
            EXPECT_TRUE(all_ran) << i;
        }
    }
    EXPECT_TRUE(started);
    session.tick_until([&] { return logic.save_task == nullptr; }, 600);
    session.take_events();
    fs::remove_all(fs::path(session.journey.user_folder()) / "saves");
}

TEST(session_tick_net, rogue_mode_without_its_save_name_writes_nothing)
{
    session_journey& session = ticking_session();
    c_game_state_logic& logic = *session.logic;
    const bool kept = game_settings_get_difficulty_settings().rogue_mode;
    game_settings_get_difficulty_settings().rogue_mode = true;
    session.journey.scene->career.rogue_mode_save.assign_c_string("");
    logic.start_game_save(session.platform, true, mm_string("typed"));
    EXPECT_EQ(logic.save_task, nullptr);
    EXPECT_FALSE(fs::exists(fs::path(session.journey.user_folder()) / "saves" / "typed"));
    game_settings_get_difficulty_settings().rogue_mode = kept;
}

TEST(session_tick_net, the_player_hears_from_its_view_and_the_hud_gets_its_values)
{
    session_journey& session = ticking_session();
    c_game_state_logic& logic = *session.logic;
    c_scene& world = *session.journey.scene;
    c_scene_object_character& character = *world.get_focus_character();

    // The listener: the character's view point, the camera in photo mode.
    logic.camera_position = player_position(session);
    logic.camera_position.y += 40.0;
    taken_events events = tick_and_take(session);
    const mm_vec3_f64 view = character.get_view_position(character.first_person, true);
    EXPECT_NEAR(world.positional_audio.listener_position[1], view.y, 0.5);
    EXPECT_NEAR(world.audio_environment.ocean.listener_height, float(view.y), 0.5f);
    logic.photo_mode = 1;
    events = tick_and_take(session);
    EXPECT_EQ(world.positional_audio.listener_position[1], logic.camera_position.y);
    auto hands = session_journey::of_kind<c_event_logic_to_game_set_handle_visible>(events);
    ASSERT_EQ(hands.size(), 2u);
    EXPECT_EQ(hands[0]->visible + hands[1]->visible, 0);
    logic.photo_mode = 0;

    // One of each HUD event a tick; the face mask only under a diving or scuba helmet; the
    // weather overrides replace what the world has.
    c_inventory_item& outfit = world.focus_object->inventory_data.slots[c_character_inventory::outfit_slot];
    const c_inventory_item kept = outfit;
    game_settings::game_mode& mode = game_settings_get_game_mode_settings();
    const bool kept_override = mode.override_weather;
    mode.override_weather = true;
    world.weather.override_rain_factor = 0.75f;
    for (uint32_t kind : {0u, 1u, 2u, 3u})
    {
        outfit.item = kind;
        events = tick_and_take(session);
        auto masks = session_journey::of_kind<c_event_logic_to_game_set_is_face_mask_visible>(events);
        ASSERT_EQ(masks.size(), 1u);
        EXPECT_EQ(masks[0]->visible, kind == 1 || kind == 3 ? 1 : 0) << kind;
    }
    auto weather = session_journey::of_kind<c_event_logic_to_game_set_weather_ui>(events);
    ASSERT_EQ(weather.size(), 1u);
    EXPECT_EQ(weather[0]->data.weather_rain, 0.75f);
    EXPECT_EQ(weather[0]->data.weather_not_overridden, 0);
    EXPECT_EQ(session_journey::of_kind<c_event_logic_to_game_update_wave_data_ui>(events).size(), 1u);
    auto dates = session_journey::of_kind<c_event_logic_to_game_set_time_and_date>(events);
    ASSERT_EQ(dates.size(), 1u);
    EXPECT_EQ(dates[0]->time_of_day, world.clock.get_day_fraction());
    auto trims = session_journey::of_kind<c_event_logic_to_game_set_trim_ui>(events);
    ASSERT_EQ(trims.size(), 1u);
    EXPECT_EQ(trims[0]->shown, 0);
    outfit = kept;
    mode.override_weather = kept_override;
    world.weather.override_rain_factor = 0.0f;
}

TEST(session_tick_net, blasts_meteors_and_volcanoes_are_heard_and_felt)
{
    session_journey& session = ticking_session();
    c_game_state_logic& logic = *session.logic;
    c_scene& world = *session.journey.scene;

    // A blast with a sound plays it at the blast, ranged by its radius; 499 plays nothing.
    struct
    {
        uint32_t sound;
        size_t added;
    } blasts[] = {{3, 1}, {projectile_blast_sound::no_sound, 0}};
    for (const auto& b : blasts)
    {
        projectile_blast_sound blast;
        blast.position = player_position(session);
        blast.radius = 20.0f;
        blast.shake_strength = 0.5f;
        blast.sound_index = b.sound;
        world.projectiles.blast_sounds.push_back(blast);
        const size_t before = world.positional_audio.pending.size();
        session.tick();
        session.take_events();
        ASSERT_EQ(world.positional_audio.pending.size(), before + b.added) << b.sound;
        if (b.added == 1)
        {
            const c_audio_positional_sound* sound = world.positional_audio.pending.back()->get();
            EXPECT_FLOAT_EQ(sound->range_inner, 2.0f);
            EXPECT_FLOAT_EQ(sound->range_outer, 20.0f);
            EXPECT_FLOAT_EQ(sound->priority, 0.5f);
        }
    }

    // A meteor felt at its centre plays only its near sound, once.
    meteor_impact impact;
    impact.position = player_position(session);
    impact.radius = 50.0f;
    impact.magnitude = 2.0f;
    impact.countdown = 100000;
    world.meteor_impacts.push_back(impact);
    size_t before = world.positional_audio.pending.size();
    session.tick();
    session.tick();
    session.take_events();
    EXPECT_EQ(world.positional_audio.pending.size(), before + 1);
    EXPECT_FLOAT_EQ(world.positional_audio.pending.back()->get()->range_outer, 1000.0f);
    world.meteor_impacts.clear();

    // 300 m out both play once its front gets there, a third far and two thirds near: their
    // gains add up to 1.
    impact.position = player_position(session);
    impact.position.x += 300.0;
    impact.radius = 400.0f;
    world.meteor_impacts.push_back(impact);
    ASSERT_TRUE(session.tick_until([&] { return world.meteor_impacts.get(0).felt != 0; }, 600));
    session.take_events();
    // The tick's audio update may have let earlier sounds go; the two it played come last.
    ASSERT_GE(world.positional_audio.pending.size(), 2u);
    const uint32_t played = world.positional_audio.pending.size();
    const c_audio_positional_sound* far = world.positional_audio.pending.get(played - 2).get();
    const c_audio_positional_sound* near = world.positional_audio.pending.get(played - 1).get();
    EXPECT_FLOAT_EQ(far->range_outer, 2000.0f);
    EXPECT_FLOAT_EQ(near->range_outer, 1000.0f);
    EXPECT_NEAR(far->gain, 1.0f / 3.0f, 0.01f);
    EXPECT_NEAR(far->gain + near->gain, 1.0f, 1e-5f);
    world.meteor_impacts.clear();

    // A rumbling volcano at the player shakes by half its rumble squared; one 20 km away not.
    struct
    {
        double distance;
        float shake;
    } volcanoes[] = {{0.0, 0.5f * 0.8f * 0.8f}, {20000.0, 0.0f}};
    for (const auto& v : volcanoes)
    {
        volcano_state& volcano = *world.volcanoes.states.emplace_back();
        volcano.position = player_position(session);
        volcano.position.x += v.distance;
        volcano.radius = 10.0f;
        volcano.rumble_volume = 0.8f;
        volcano.is_eruption_capable = false;
        logic.continuous_shake = 0.0f;
        session.tick();
        session.take_events();
        // The tick's own decay follows the felt tremor.
        EXPECT_NEAR(logic.continuous_shake, std::max(v.shake - 0.0025f, 0.0f), 1e-5f) << v.distance;
        world.volcanoes.states.pop_back();
    }
    logic.continuous_shake = 0.0f;
}

TEST(session_tick_net, photo_mode_holds_its_own_time_of_day_and_the_view_at_the_eyes)
{
    session_journey& session = ticking_session();
    c_game_state_logic& logic = *session.logic;
    c_scene& world = *session.journey.scene;
    c_scene_object_character& character = *world.get_focus_character();

    // The sun stands where the photo's time puts it, tick after tick, while the clock runs on.
    logic.photo_mode = 1;
    logic.photo_time_override = 1;
    std::vector<mm_mat3> suns;
    for (float time : {0.3f, 0.3f, 0.7f})
    {
        logic.photo_time_of_day = time;
        session.tick();
        suns.push_back(world.weather_blend.sun_rotation);
    }
    EXPECT_EQ(std::memcmp(&suns[0], &suns[1], sizeof(mm_mat3)), 0);
    EXPECT_NE(std::memcmp(&suns[0], &suns[2], sizeof(mm_mat3)), 0);
    const mm_vec3_f64 eye = character.get_view_position(character.first_person, true);
    EXPECT_NEAR(logic.player_view.view_transform.m[13], eye.y, 1e-6);
    EXPECT_EQ(logic.player_view.view_transform.m[0], 1.0);

    // Paused, the sky follows the clock's own time.
    logic.photo_mode = 0;
    logic.photo_time_override = 0;
    logic.simulation_paused = 1;
    logic.photo_time_of_day = 0.3f;
    world.weather_blend.sun_rotation = mm_mat3{};
    session.tick();
    const mm_mat3 held = world.weather_blend.sun_rotation;
    world.weather_blend.update_sun_and_moon(world.clock.get_day_fraction(), 0, &world.sky);
    EXPECT_EQ(std::memcmp(&held, &world.weather_blend.sun_rotation, sizeof(mm_mat3)), 0);
    EXPECT_NE(std::memcmp(&held, &suns[0], sizeof(mm_mat3)), 0);
    logic.simulation_paused = 0;
    session.take_events();
}
