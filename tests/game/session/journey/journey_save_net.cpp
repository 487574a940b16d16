#include "engine/physics/mm_physics_scene_object.h"
#include "game/services/c_application_data.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/body/hull/c_vehicle_compartment.h"
#include "game/vehicle/components/engine/c_scene_vehicle_component_engine.h"
#include "game/vehicle/framework/fluids/e_fluid_type.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/group/container/c_vehicle_local_container_entry.h"
#include "game/world/characters/character_input_bits.h"
#include "game/world/saving/c_game_save_thread_task.h"

#include "support/journey_boat.h"
#include "support/session_journey.h"
#include "support/save_folders.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

// The journey's save and load: the new world the session set up, with the boat afloat by the
// start island's pier and its engine running, is saved by the session, resumed by its setup
// into a fresh world and saved again before that world ticks. The two save folders must be equal file by file, and the resumed boat must
// wake as it was saved.

namespace
{

// The saved state text of the vehicle as the save writes it.
std::string journey_save_state_text(c_scene& world, c_scene_vehicle_group& group)
{
    vehicle_serialise_context context;
    context.physics_scene = &world.physics;
    context.definition_library = &world.components;
    context.flags = vehicle_serialise_context::flag_physics_state | vehicle_serialise_context::flag_runtime_state;
    mm_document xml(mm_document_xml, 1);
    group.serialise_state(context, xml, xml.archive);
    mm_string text;
    xml.to_string(text, false);
    return text.c_str();
}

// The text with every element of the name taken out, empty or with children.
std::string journey_save_without_element(std::string text, const std::string& name)
{
    const std::string open = "<" + name;
    const std::string close = "</" + name + ">";
    for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at))
    {
        const size_t after = at + open.size();
        if (after >= text.size() || (text[after] != ' ' && text[after] != '>' && text[after] != '/'))
        {
            at = after;
            continue;
        }
        const size_t tag_end = text.find('>', after);
        if (tag_end == std::string::npos)
            break;
        size_t end = tag_end + 1;
        if (text[tag_end - 1] != '/')
        {
            const size_t closing = text.find(close, tag_end);
            if (closing == std::string::npos)
                break;
            end = closing + close.size();
        }
        text.erase(at, end - at);
    }
    return text;
}

// The vehicle's state text without its motion: the vehicle's and its bodies' transforms and
// velocities. The bodies are moved to the saved transform as the vehicle wakes, which
// rounds the last digit of a rotation; the transform is compared within 1 mm instead.
std::string journey_save_state_without_motion(const std::string& text)
{
    std::string kept = text;
    for (const char* name : {"physics", "local_transform", "transform"})
        kept = journey_save_without_element(kept, name);
    return kept;
}

// The world saved by the session under the name, waited for; whether it succeeded.
bool journey_saved(session_journey& session, const char* name)
{
    session.logic->start_game_save(session.platform, true, mm_string(name));
    return session.logic->save_task != nullptr && session.logic->save_task->succeeded == 1;
}

} // namespace

TEST(journey_save, a_resumed_world_saves_the_same_folder_and_its_boat_wakes_as_saved)
{
    session_journey session;
    journey_world& journey = session.journey;
    c_custom_game& game = journey.application.custom_game;
    game.world_seed = journey_world::world_seed;
    session.setup();
    journey.place_player_and_boat();
    const uint32_t vehicle_id = journey.boat_id;
    ASSERT_NE(vehicle_id, 0u);
    ASSERT_TRUE(session.tick_until(
        [&] { return journey.start_island()->is_live() && journey.boat_body() != nullptr; }, 3000))
        << "the start island live: " << journey.start_island()->is_live()
        << ", the boat awake by the pier: " << (journey.boat_body() != nullptr);

    // The engine started from the seat, and a little sea water in the cabin, so that neither
    // the engine's state nor the saved water is nothing.
    c_vehicle_compartment* cabin = journey.boat_body()->hull.compartments.size() > 0
                                       ? journey.boat_body()->hull.compartments.get(0)
                                       : nullptr;
    ASSERT_NE(cabin, nullptr) << "the boat has no compartment";
    cabin->contents.vol[fluid_type_sea_water] += 0.05f * cabin->capacity();
    cabin->contents.update_total();
    cabin->refresh_fill();
    ASSERT_TRUE(session.seat_player_in_boat());
    const uint32_t start_button = character_bit_first_button + journey_boat_layout::start_hotkey;
    session.hold_input(start_button, true);
    for (int i = 0; i < 10; ++i)
        session.tick();
    session.hold_input(start_button, false);
    for (int i = 0; i < 60; ++i)
        session.tick();
    const auto* engine = dynamic_cast<const c_scene_vehicle_component_engine*>(
        journey.boat_body()->find_component_at_voxel(journey_boat_layout::engine_at));
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->is_on, 1u) << "the engine runs as the world is saved";

    ASSERT_TRUE(journey_saved(session, "journey"));
    c_scene_vehicle_body* saved_body = journey.boat_body();
    ASSERT_NE(saved_body->physics_object, nullptr);
    const mm_mat4_f64 saved_transform = saved_body->physics_object->get_transform();
    EXPECT_GT(std::abs(math_mat4_f64_translation(saved_transform).y - 0.5), 1.0e-4)
        << "the boat never moved from its spawn place";

    // Resumed as the session resumes a saved game, the player's character where it was saved.
    game.save_name.assign_c_string("journey");
    session.setup();
    EXPECT_EQ(session.logic->world_ready, 1);
    ASSERT_EQ(session.logic->save_task, nullptr) << "a resumed world is not saved at once";
    journey.spawn_player(nullptr);
    ASSERT_TRUE(journey_saved(session, "journey2"));

    const std::string user = journey.user_folder();
    const std::map<std::string, std::string> first = test_folder_files(user + "/saves/journey");
    for (const char* name : {"scene.xml", "tree_state.bin", "oil_spill_state.bin"})
        EXPECT_EQ(first.count(name), 1u) << name;
    EXPECT_EQ(first.count("vehicles/" + std::to_string(vehicle_id) + ".xml.bin"), 1u);
    bool has_tile = false;
    for (const auto& [name, bytes] : first)
        has_tile = has_tile || name.rfind("tiles/", 0) == 0;
    EXPECT_TRUE(has_tile) << "no tile state was saved";
    expect_same_save_folders(session.platform.file_system, user, "journey", "journey2");

    const std::string state_file = "vehicles/" + std::to_string(vehicle_id) + "_state.xml";
    ASSERT_EQ(first.count(state_file), 1u);
    const std::string saved_state = first.at(state_file);
    // What the check compares holds the cabin's sea water.
    EXPECT_NE(saved_state.find("<volume_0 vol_total="), std::string::npos) << saved_state;

    // The resumed boat wakes where it was saved, in the state it was saved in: its engine,
    // its cabin's water.
    ASSERT_TRUE(session.tick_until([&] { return journey.boat_body() != nullptr; }, 3000)) << "the resumed boat never woke";
    session.logic->join_physics_step(nullptr);
    c_scene_vehicle_body* woken = journey.boat_body();
    ASSERT_NE(woken->physics_object, nullptr);
    const mm_mat4_f64& at = woken->physics_object->get_transform();
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(at.m[i], saved_transform.m[i], 1.0e-3) << "transform element " << i;
    EXPECT_EQ(journey_save_state_without_motion(
                  journey_save_state_text(*journey.scene, *journey.boat_entry()->group)),
              journey_save_state_without_motion(saved_state));
}
