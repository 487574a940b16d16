#pragma once

#include "engine/net/transport/mm_network_api.h"
#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/scene/c_scene.h"

#include "support/recording_script_dispatch.h"
#include "support/session_world.h"
#include "support/spawned_vehicle_fixture.h"

#include <memory>
#include <vector>

// The shared session world (the start island, the test boat) with the session logic on it,
// a vehicle of generated blocks spawned above the water beside the boat, live characters
// made on the deck, and the scripts' callbacks, the logic-to-game events and the outgoing
// requests written down. Everything made here leaves the shared world again.
class session_seated_world_test : public spawned_vehicle_test
{
public:
    // The id of the spawned vehicle.
    static constexpr uint32_t vehicle_id = 0x7F00B001u;

protected:
    struct block
    {
        const char* name;
        mm_vec3_s32 at;
    };

    void SetUp() override
    {
        spawned_vehicle_test::SetUp();
        session = &test_session_world::shared();
        ASSERT_TRUE(session->awake) << "the character or the boat never woke";
        c_scene& world = session->world();
        kept_scripts = world.scripts;
        world.scripts = &scripts;
        target_container = &world.vehicles;
        target_physics = &world.physics;
        target_ladders = &world.ladders;
        deck = session->boat_point(journey_boat_layout::seat_at);
        deck.y += 1.5;
        logic = std::make_unique<c_game_state_logic>(&world);
        requests().requests.clear();
    }

    void TearDown() override
    {
        c_scene& world = session->world();
        for (auto it = made.rbegin(); it != made.rend(); ++it)
            world.dynamic_objects.remove_object(&session->journey->resources, &world.physics, &world.radios, *it);
        made.clear();
        world.physics.apply_queued_events();
        if (vehicle != nullptr)
            remove_vehicle(vehicle_id);
        target_container = &container;
        target_physics = &scene;
        target_ladders = nullptr;
        world.scripts = kept_scripts;
        requests().requests.clear();
        drain_events();
        logic.reset();
        spawned_vehicle_test::TearDown();
    }

    // The vehicle of the blocks (of the named definitions), 6 m beside the deck and 4 m up.
    c_scene_vehicle_group* spawn_blocks(std::initializer_list<const char*> definitions,
                                        std::initializer_list<block> blocks)
    {
        load_definitions(definitions);
        vehicle = spawn(vehicle_id, {deck.x, deck.y + 4.0, deck.z + 6.0},
                        [&](c_scene_vehicle_group&, c_scene_vehicle_body& body) {
                            for (const block& b : blocks)
                                place(body, b.name, b.at);
                        });
        return vehicle;
    }

    // The voxel of the ladder piece above one at `at`: a ladder is climbable from two pieces,
    // each a step from the last.
    mm_vec3_s32 ladder_above(const mm_vec3_s32& at)
    {
        if (definition("ladder_small") == nullptr)
            load_definitions({"ladder_small"});
        const mm_vec3_s32 step = definition("ladder_small")->aux_voxel_b;
        return {at.x + step.x, at.y + step.y, at.z + step.z};
    }

    // A live character on the deck, `step` metres along x: a survivor (1), or with 0 a player
    // character, made this peer's own with `local`.
    c_scene_object_character& live_character(int32_t char_type, double step, bool local = false)
    {
        c_scene& world = session->world();
        mm_mat4_f64 at;
        math_mat4_f64_translation(at) = {deck.x + step, deck.y, deck.z};
        dynamic_object_data* record = world.dynamic_objects.add_character(at, char_type, 0, 0, 0.0f, 0.0f);
        made.push_back(record->id);
        world.dynamic_objects.make_live(record, world.object_instantiation_context(&session->platform.file_system,
                                                                                   &session->journey->resources,
                                                                                   &world.tick_players));
        world.physics.apply_queued_events();
        c_scene_object_character& character = *record->instance->character;
        character.ai_kind = char_type;
        character.is_local = local;
        return character;
    }

    // The record of a live crate on the deck, `step` metres along x.
    dynamic_object_data* live_crate(double step)
    {
        c_scene& world = session->world();
        mm_mat4_f64 at;
        math_mat4_f64_translation(at) = {deck.x + step, deck.y, deck.z};
        dynamic_object_data* record = world.dynamic_objects.add_object(at, e_dynamic_object_type(3));
        made.push_back(record->id);
        world.dynamic_objects.make_live(record, world.object_instantiation_context(&session->platform.file_system,
                                                                                   &session->journey->resources,
                                                                                   &world.tick_players));
        world.physics.apply_queued_events();
        EXPECT_NE(record->instance, nullptr);
        return record;
    }

    mm_network_api& network() const { return *session->journey->session; }
    c_client_to_server_request_queue& requests() const { return network().outgoing_requests; }

    // The events posted since the last drain, oldest first, owned by the caller.
    std::vector<std::unique_ptr<c_event_logic_to_game>> drain_events()
    {
        std::vector<std::unique_ptr<c_event_logic_to_game>> out;
        // The queue deletes what the holder holds at each pop: the holder starts empty each time.
        for (c_event_logic_to_game* event = nullptr; events.try_pop(event); event = nullptr)
            out.emplace_back(event);
        return out;
    }

    template <class event_t>
    static std::vector<const event_t*> of_kind(const std::vector<std::unique_ptr<c_event_logic_to_game>>& all)
    {
        std::vector<const event_t*> out;
        for (const auto& event : all)
            if (event->get_type() == event_t::event_kind)
                out.push_back(static_cast<const event_t*>(event.get()));
        return out;
    }

    test_session_world* session = nullptr;
    c_script_operators_base* kept_scripts = nullptr;
    test_recording_script_dispatch scripts;
    std::unique_ptr<c_game_state_logic> logic;
    c_event_logic_to_game_queue events;
    c_scene_vehicle_group* vehicle = nullptr;
    mm_vec3_f64 deck;
    std::vector<uint32_t> made;
};
