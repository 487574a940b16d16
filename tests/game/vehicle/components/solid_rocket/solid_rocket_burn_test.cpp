#include "engine/audio/audio_sound_table.h"
#include "engine/audio/c_audio_sound_bank.h"
#include "engine/foundation/files/mm_file_system.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "engine/physics/mm_physics_scene_object_shapes.h"
#include "game/vehicle/body/hull/c_vehicle_compartment.h"
#include "game/vehicle/components/solid_rocket/c_scene_vehicle_component_solid_rocket.h"
#include "game/vehicle/framework/placement/component_world_point.h"
#include "game/vehicle/framework/tick/component_phase_lists.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/vehicle/group/networks/vehicle_networks.h"

#include "support/placed_blocks_vehicle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <limits>
#include <utility>
#include <vector>

namespace
{

using rocket_section = c_scene_vehicle_component_solid_rocket;

// Rockets of generated sections, spawned with their stores filled as a first spawn does,
// in real Bullet with their sounds on OpenAL-soft.
class rocket_spawned : public placed_blocks_test
{
protected:
    void SetUp() override
    {
        placed_blocks_test::SetUp();
        load_definitions({"solid_rocket_nozzle_small", "solid_rocket_small", "solid_rocket_small_fins",
                          "solid_rocket_nose", "solid_rocket_nozzle_medium", "solid_rocket_medium",
                          "solid_rocket_nozzle_large", "solid_rocket_large"});
        first_spawn = true;
        for (const char* name : {"audio/fx4/burner.ogg", "audio/fx4/burn_thud.ogg"})
        {
            const uint32_t id = audio_sound_id_of(mm_string(name));
            ASSERT_LT(id, audio_sound_count) << name;
            sound_bank.slots[id].assign(sound_bank.get_sound(sound_files, mm_string(name)));
        }
    }

    // A section turned upside down (its +y, where a nozzle's exhaust leaves, pointing down).
    rocket_section* add_section(const char* name, const mm_vec3_s32& voxel, bool upright = false)
    {
        rocket_section* made = add<rocket_section>(name, voxel);
        if (made != nullptr && !upright)
        {
            const int32_t turned[9] = {1, 0, 0, 0, -1, 0, 0, 0, -1};
            std::copy(std::begin(turned), std::end(turned), made->rotation);
        }
        return made;
    }

    // The spawned nozzle at the origin, with the bank its sounds come from.
    rocket_section* spawn_nozzle()
    {
        spawn();
        rocket_section* nozzle = at<rocket_section>({0, 0, 0});
        if (nozzle != nullptr)
            nozzle->assign_sounds(sound_bank, sound_files);
        return nozzle;
    }

    // The physics events one section's update queues, with the body's own arguments.
    uint32_t events_of_update(rocket_section& section)
    {
        vehicle_component_update_args update;
        update.world = &world.services;
        update.scene = &scene;
        update.physics_object = body->physics_object;
        update.center_of_mass = body->center_of_mass;
        const uint32_t before = scene.events.size();
        section.update(update);
        return scene.events.size() - before;
    }

    // A physics step, then a vehicle tick.
    void fly(uint32_t count = 1)
    {
        for (uint32_t i = 0; i < count; ++i)
        {
            scene.step();
            tick();
        }
    }

    host_flag host{true};
    mm_file_system sound_files;
    c_audio_sound_bank sound_bank;
};

// 10,000 units in a lone nozzle (its own 5,000 counted twice), burnt 401 a tick: 24 full
// ticks and a last one of 376. The burner loop rises 0.025 a tick and falls after burnout
// until it stops; the exhaust link goes when its glow is back at 0.
TEST_F(rocket_spawned, a_lone_nozzle_burns_its_store_out_and_lifts_off)
{
    add_section("solid_rocket_nozzle_small", {0, 0, 0});
    rocket_section* nozzle = spawn_nozzle();
    ASSERT_NE(nozzle, nullptr);
    rocket_fuel_network* store = nozzle->rocket_island;
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(nozzle->main_nozzle, 1);
    EXPECT_EQ(store->fuel_capacity, 10000u);
    EXPECT_EQ(nozzle->get_value_contacts(), &nozzle->exhaust_hits);
    bool on_exhaust_list = false;
    for (const c_scene_vehicle_component_dynamic_base* listed : body->phase_lists.push_list(1))
        on_exhaust_list = on_exhaust_list || listed == nozzle;
    EXPECT_TRUE(on_exhaust_list);

    fly();
    EXPECT_EQ(nozzle->output_fuel.value, 10000.0f) << "the fuel left shows before ignition";
    EXPECT_EQ(store->fuel_burned, 0u);
    EXPECT_FALSE(nozzle->sound.loop.holds_sound());

    const double start_height = body->physics_object->transform.m[13];
    nozzle->input_on.value = true;
    std::vector<uint32_t> burns;
    for (int i = 0; i < 30; ++i)
    {
        const uint32_t before = store->fuel_burned;
        fly();
        burns.push_back(store->fuel_burned - before);
        // Switched off after lighting, it burns on.
        nozzle->input_on.value = false;
        if (i == 0)
        {
            EXPECT_TRUE(nozzle->sound.loop.holds_sound());
            EXPECT_TRUE(nozzle->sound.thud.holds_sound());
            EXPECT_NEAR(nozzle->sound.level, 0.025f, 1e-6f);
            EXPECT_NE(nozzle->exhaust_link.get(), nullptr);
            EXPECT_EQ(nozzle->glow, 0.0f);
            ASSERT_NE(nozzle->flash_light.get(), nullptr);
            ASSERT_NE(nozzle->exhaust_emitter.get(), nullptr);
            EXPECT_EQ(nozzle->exhaust_emitter.get()->effect_index, 2u);
            ASSERT_NE(nozzle->strip_emitter.get(), nullptr);
            EXPECT_EQ(nozzle->strip_emitter.get()->effect_index, 4u);
        }
        if (i == 9)
        {
            EXPECT_NEAR(nozzle->sound.level, 0.25f, 1e-5f);
            EXPECT_NEAR(nozzle->glow, 0.225f, 1e-5f);
        }
    }
    for (int i = 0; i < 24; ++i)
        EXPECT_EQ(burns[i], 401u) << i;
    EXPECT_EQ(burns[24], 376u);
    EXPECT_EQ(burns[25], 0u);
    EXPECT_EQ(store->fuel_burned, store->fuel_capacity);
    EXPECT_EQ(nozzle->output_fuel.value, 0.0f);
    EXPECT_GT(body->physics_object->transform.m[13], start_height + 1.0) << "the rocket lifts off";

    // Burning for 24 ticks brought the loop to 0.6; it has fallen for 6 and falls to 0.
    EXPECT_NEAR(nozzle->sound.level, 0.45f, 1e-5f);
    int ticks = 0;
    float level = nozzle->sound.level;
    while (nozzle->sound.loop.holds_sound() && ticks < 30)
    {
        fly();
        // Steps of 0.025; the last may be a rounding sliver.
        EXPECT_GT(level - nozzle->sound.level, 0.0f);
        EXPECT_LE(level - nozzle->sound.level, 0.025f + 1e-5f);
        level = nozzle->sound.level;
        ++ticks;
    }
    EXPECT_EQ(nozzle->sound.level, 0.0f);
    EXPECT_FALSE(nozzle->sound.loop.holds_sound());
    EXPECT_EQ(nozzle->exhaust_link.get(), nullptr) << "released with its glow at 0";
    EXPECT_EQ(nozzle->glow, 0.0f);
}

TEST_F(rocket_spawned, burn_rate_and_compartment_rules)
{
    rocket_section* placed = add_section("solid_rocket_nozzle_small", {0, 0, 0});
    ASSERT_NE(placed, nullptr);
    placed->burn_rate = 0.01f;
    rocket_section* nozzle = spawn_nozzle();
    ASSERT_NE(nozzle, nullptr);
    EXPECT_EQ(nozzle->burn_rate, 0.01f) << "saved with the design";
    rocket_fuel_network* store = nozzle->rocket_island;
    ASSERT_NE(store, nullptr);

    c_vehicle_compartment room;
    nozzle->compartment = &room;
    nozzle->input_on.value = true;
    tick();
    EXPECT_EQ(nozzle->triggered, 0) << "no ignition inside a compartment";
    EXPECT_EQ(store->fuel_burned, 0u);

    nozzle->compartment = nullptr;
    tick();
    EXPECT_EQ(nozzle->triggered, 1);
    EXPECT_EQ(store->fuel_burned, 5u) << "trunc(0.01 × 400) + 1";

    nozzle->reset_state();
    EXPECT_EQ(store->fuel_capacity, 0u);
    tick();
    EXPECT_EQ(store->fuel_burned, 0u) << "empty until the vehicle is built again";
    EXPECT_EQ(nozzle->output_fuel.value, 0.0f);
}

// A nozzle with a fuel tube under its intake: one store of 10,000 + 20,000. A damaged tube
// leaks 100 a tick; the store's weight pushes only while fuel is left, and only the host
// pushes anything.
TEST_F(rocket_spawned, a_damaged_tube_leaks_and_an_empty_store_weighs_nothing)
{
    add_section("solid_rocket_nozzle_small", {0, 0, 0});
    add_section("solid_rocket_small", {0, 1, 0});
    rocket_section* nozzle = spawn_nozzle();
    ASSERT_NE(nozzle, nullptr);
    rocket_section* tube = at<rocket_section>({0, 1, 0});
    ASSERT_NE(tube, nullptr);
    rocket_fuel_network* store = nozzle->rocket_island;
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(tube->rocket_island, store);
    EXPECT_EQ(store->fuel_capacity, 30000u);

    tube->damage = 1;
    for (uint32_t i = 1; i <= 3; ++i)
    {
        tick();
        EXPECT_EQ(store->fuel_burned, 100u * i);
    }
    EXPECT_EQ(events_of_update(*tube), 1u) << "the leak, then the weight of what is left";
    tube->damage = 0;
    EXPECT_EQ(events_of_update(*tube), 1u);
    store->fuel_burned = store->fuel_capacity;
    EXPECT_EQ(events_of_update(*tube), 0u);

    store->fuel_burned = 0;
    nozzle->triggered = 1;
    {
        host_flag client{false};
        EXPECT_EQ(events_of_update(*nozzle), 0u) << "a peer that does not host pushes nothing";
        EXPECT_EQ(store->fuel_burned, 401u) << "but burns the same";
    }
    EXPECT_EQ(events_of_update(*nozzle), 2u) << "thrust and weight";
}

// Nozzle, tube, fin section and nose cone stacked: one store, filled by the nozzle (twice),
// the tube and the fin tube; the nose holds nothing. Each kind binds the ports it uses.
TEST_F(rocket_spawned, a_stacked_rocket_shares_one_store)
{
    add_section("solid_rocket_nozzle_small", {0, 0, 0});
    add_section("solid_rocket_small", {0, 1, 0});
    add_section("solid_rocket_small_fins", {0, 2, 0});
    add_section("solid_rocket_nose", {0, 3, 0});
    rocket_section* nozzle = spawn_nozzle();
    ASSERT_NE(nozzle, nullptr);
    ASSERT_NE(nozzle->rocket_island, nullptr);
    EXPECT_EQ(nozzle->rocket_island->fuel_capacity, 50000u);
    const struct
    {
        int32_t y;
        int32_t kind;
        bool ignites, fins, panel;
    } sections[] = {{0, 0, true, false, true}, {1, 1, false, false, false}, {2, 1, false, true, true},
                    {3, 2, false, false, false}};
    for (const auto& section : sections)
    {
        SCOPED_TRACE(section.y);
        rocket_section* found = at<rocket_section>({0, section.y, 0});
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->get_kind(), section.kind);
        EXPECT_EQ(found->rocket_island, nozzle->rocket_island);
        EXPECT_EQ(found->main_nozzle, section.y == 0 ? 1 : 0);
        EXPECT_EQ(found->input_on.node != nullptr, section.ignites);
        EXPECT_EQ(found->output_fuel.node != nullptr, section.ignites);
        EXPECT_EQ(found->has_fins(), section.fins);
        EXPECT_EQ(found->electric_port.node != nullptr, section.fins);
        EXPECT_EQ(found->has_properties(), section.panel);
    }
}

// Wider sections join as the narrow ones do: a nozzle of width and length n holds
// 10,000 n³ and a tube 20,000 n³, and the tube sits n cells beyond the nozzle's intake.
TEST_F(rocket_spawned, wider_sections_join_into_one_store)
{
    const struct
    {
        const char* nozzle;
        const char* tube;
        int32_t n;
    } sizes[] = {{"solid_rocket_nozzle_medium", "solid_rocket_medium", 2},
                 {"solid_rocket_nozzle_large", "solid_rocket_large", 3}};
    uint32_t id = 20;
    for (const auto& size : sizes)
    {
        SCOPED_TRACE(size.n);
        c_scene_vehicle_group stack;
        c_scene_vehicle_body& stack_body = *stack.add_body(1);
        const int32_t turned[9] = {1, 0, 0, 0, -1, 0, 0, 0, -1};
        for (const auto& [name, voxel] :
             {std::pair{size.nozzle, mm_vec3_s32{0, 0, 0}}, std::pair{size.tube, mm_vec3_s32{0, size.n, 0}}})
        {
            c_scene_vehicle_component_base* placed = place(stack_body, name, voxel);
            ASSERT_NE(placed, nullptr);
            std::copy(std::begin(turned), std::end(turned), placed->rotation);
        }
        mm_mat4_f64 stack_at;
        math_mat4_f64_translation(stack_at) = {double(id) * 50.0, 20.0, 0.0};
        c_scene_vehicle_group* vehicle = spawn_source(stack, id++, stack_at);
        rocket_section* nozzle = block_at<rocket_section>(*vehicle, {0, 0, 0});
        rocket_section* tube = block_at<rocket_section>(*vehicle, {0, size.n, 0});
        ASSERT_TRUE(nozzle != nullptr && tube != nullptr);
        ASSERT_NE(nozzle->rocket_island, nullptr);
        EXPECT_EQ(tube->rocket_island, nozzle->rocket_island);
        const uint32_t cube = uint32_t(size.n * size.n * size.n);
        EXPECT_EQ(nozzle->rocket_island->fuel_capacity, 30000u * cube);
        EXPECT_EQ(nozzle->get_burn_per_tick(), 400u * uint32_t(size.n * size.n) + 1u);
    }
}

// A box in the plume of a burning nozzle is a hit of heat 50 × burn rate; the container's
// contact pass hands a character owning the box the push value -heat. A burnt-out nozzle
// records nothing.
TEST_F(rocket_spawned, the_plume_heats_what_it_touches)
{
    rocket_section* placed = add_section("solid_rocket_nozzle_small", {0, 0, 0}, true);
    ASSERT_NE(placed, nullptr);
    placed->burn_rate = 0.5f;
    rocket_section* nozzle = spawn_nozzle();
    ASSERT_NE(nozzle, nullptr);
    ASSERT_NE(nozzle->heat_ghost, nullptr);
    rocket_fuel_network* store = nozzle->rocket_island;
    ASSERT_NE(store, nullptr);
    host_flag client{false};
    nozzle->input_on.value = true;
    tick();
    ASSERT_TRUE(nozzle->is_burning());

    // The plume reaches 3.8 m up from the nozzle.
    nozzle->apply_physics(scene, body->physics_object, body->center_of_mass);
    const mm_vec3_f64 at =
        component_world_point_get(*nozzle, body->physics_object, body->center_of_mass).position;
    mm_physics_scene_object_box* box =
        scene.create_box({at.x, at.y + 2.5, at.z}, {0.5f, 0.5f, 0.5f}, 0.0f, 256, 0xFFFFFFFFu, false, false);
    box->reference_id = 7;
    vehicle_character_contact_record character;
    character.reference_ids[0] = 7;
    character.reference_ids[1] = 8;
    world.characters.set_owner(*box, {c_vehicle_world_characters::kind_character, &character, nullptr});
    scene.apply_queued_events();
    scene.step();

    nozzle->apply_physics(scene, body->physics_object, body->center_of_mass);
    // One entry per contact point of the overlap.
    ASSERT_FALSE(nozzle->exhaust_hits.empty());
    for (const vehicle_value_contact& hit : nozzle->exhaust_hits)
    {
        EXPECT_EQ(hit.other, box);
        EXPECT_EQ(hit.reference_id, 7u);
        EXPECT_EQ(hit.value, 25.0f);
    }
    EXPECT_EQ(nozzle->exhaust_hit_positions.size(), nozzle->exhaust_hits.size());
    container.apply_contacts(scene, &world.services, nullptr, false);
    EXPECT_EQ(character.push_value, -25.0f);

    store->fuel_burned = store->fuel_capacity;
    nozzle->apply_physics(scene, body->physics_object, body->center_of_mass);
    EXPECT_TRUE(nozzle->exhaust_hits.empty());
    scene.destroy_box(box);
    scene.apply_queued_events();
}

// Factors forged in a vehicle file convert to counts without undefined behaviour: not a
// number gives 0, far out of range the largest count.
TEST_F(rocket_spawned, forged_factors_convert_cleanly)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        float factor;
        uint32_t capacity;
        uint32_t burn;
    } rows[] = {{nan, 0u, 1u}, {-5.0f, 0u, 1u}, {1e30f, 0xFFFFFFFFu, 0xFFFFFFFFu}};
    uint32_t id = 10;
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.factor);
        c_scene_vehicle_group forged;
        c_scene_vehicle_body& forged_body = *forged.add_body(1);
        auto* placed = dynamic_cast<rocket_section*>(place(forged_body, "solid_rocket_nozzle_small", {0, 0, 0}));
        ASSERT_NE(placed, nullptr);
        placed->burn_rate = row.factor;
        placed->fuel_factor = row.factor;
        mm_mat4_f64 forged_at;
        math_mat4_f64_translation(forged_at) = {double(id) * 50.0, 20.0, 0.0};
        c_scene_vehicle_group* vehicle = spawn_source(forged, id++, forged_at);
        rocket_section* nozzle = block_at<rocket_section>(*vehicle, {0, 0, 0});
        ASSERT_NE(nozzle, nullptr);
        ASSERT_NE(nozzle->rocket_island, nullptr);
        EXPECT_EQ(nozzle->rocket_island->fuel_capacity, row.capacity);
        EXPECT_EQ(nozzle->get_burn_per_tick(), row.burn);
        nozzle->input_on.value = true;
        tick(2);
        EXPECT_EQ(nozzle->rocket_island->fuel_burned, row.capacity);
    }
}

} // namespace
