#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/math/mm_bit_set.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object_shapes.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/characters/character_input_bits.h"
#include "game/world/effects/c_water_splash.h"
#include "game/world/environment/sources/world_noise_list.h"

#include "support/host_flag.h"
#include "support/spawned_vehicle_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace
{
// Axle along body x, component z up.
constexpr int32_t push_wheel_rotation[9] = {1, 0, 0, 0, 0, -1, 0, 1, 0};

// A survivor on the generated male body walking on a static floor among vehicles of the
// generated blocks, in real Bullet, ticked as the world ticks them: physics step, vehicles,
// then the character. Its look is along +z.
class character_vehicle_push : public spawned_vehicle_test
{
protected:
    void SetUp() override
    {
        spawned_vehicle_test::SetUp();
        load_definitions({"01_block", "wheel_medium"});
        floor = scene.create_box({0.0, -0.5, 0.0}, {100.0f, 0.5f, 100.0f}, 0.0f, 0, 0, false, false);
        scene.apply_queued_events();
    }

    void TearDown() override
    {
        drop_walker();
        spawned_vehicle_test::TearDown();
        scene.destroy_box(floor);
        scene.apply_queued_events();
    }

    // 51 kg: a frame of eleven blocks, open in the middle, on four free-rolling medium wheels
    // that roll it along its z axis, turned by `yaw` about the vertical.
    c_scene_vehicle_group* spawn_car(uint32_t id = 1, const mm_vec3_f64& at = {10.0, 0.25, 10.0}, double yaw = 0.0)
    {
        mm_mat4_f64 place_at;
        math_mat4_f64_set_rotation_y(place_at, yaw);
        math_mat4_f64_translation(place_at) = at;
        return spawn_placed(id, place_at, [&](c_scene_vehicle_group&, c_scene_vehicle_body& body) {
            for (int32_t x = 0; x <= 4; ++x)
                place(body, "01_block", {x, 1, 0});
            for (int32_t z = 1; z <= 3; ++z)
                for (int32_t x : {0, 3})
                    place(body, "01_block", {x, 1, z});
            for (const mm_vec3_s32& cell : {mm_vec3_s32{0, 0, 0}, {3, 0, 0}, {0, 0, 3}, {3, 0, 3}})
            {
                c_scene_vehicle_component_base* wheel = place(body, "wheel_medium", cell);
                std::copy(push_wheel_rotation, push_wheel_rotation + 9, wheel->rotation);
            }
        });
    }

    // 369 kg: one layer of 9 x 41 blocks lying on the floor, 2.25 m wide from x = 10.
    c_scene_vehicle_group* spawn_slab()
    {
        return spawn(1, {10.0, 0.2, 10.0}, [&](c_scene_vehicle_group&, c_scene_vehicle_body& body) {
            for (int32_t x = 0; x <= 8; ++x)
                for (int32_t z = 0; z <= 40; ++z)
                    place(body, "01_block", {x, 0, z});
        });
    }

    c_scene_object_character& walker_at(const mm_vec3_f64& at)
    {
        walker = std::make_unique<c_scene_object_character>(nullptr, at.x, at.y, at.z, 0);
        c_anim_rig& rig = walker->rigs[c_scene_object_character::rig_body];
        rig.load_file(resources, files, mm_string("meshes/survivor_male.anim"));
        EXPECT_TRUE(rig.is_loaded);
        walker->has_rig = true;
        walker->is_local = true;
        walker->create_physics(scene, false);
        scene.apply_queued_events();
        return *walker;
    }

    void drop_walker()
    {
        if (walker == nullptr)
            return;
        walker->release_render_resources(&resources, &scene);
        walker->destroy_physics(scene);
        scene.apply_queued_events();
        splashes.release_all(&resources);
        walker.reset();
    }

    void run(uint32_t ticks, const std::vector<uint32_t>& held = {}, const std::function<void()>& after_tick = {})
    {
        for (uint32_t i = 0; i < ticks; ++i)
        {
            walker->input.action_bits = {};
            for (uint32_t bit : held)
                math_bits128_set(walker->input.action_bits, bit, true);
            scene.step();
            tick();
            walker->sync_from_physics(scene);
            walker->update(&resources, scene, noises, nullptr, nullptr, &splashes, vehicle_bodies);
            if (after_tick)
                after_tick();
        }
    }

    mm_vec3_f64 walker_position() const { return math_mat4_f64_translation(walker->capsule->get_transform()); }

    static mm_vec3_f64 position_of(const c_scene_vehicle_group& vehicle)
    {
        return math_mat4_f64_translation(vehicle.bodies.get(0)->physics_object->get_transform());
    }

    static double across_ground(const mm_vec3_f64& a, const mm_vec3_f64& b)
    {
        return std::hypot(b.x - a.x, b.z - a.z);
    }

    host_flag host{true};
    mm_physics_scene_object_box* floor = nullptr;
    mm_file_system files;
    std::unique_ptr<c_scene_object_character> walker;
    world_noise_list noises;
    c_water_splash_list splashes;
    mm_queue<c_scene_vehicle_body*> vehicle_bodies;
};

enum e_push_scene
{
    push_car,
    push_slab,
    // The light car parked on the slab rolling along x, the character on the slab behind it.
    push_car_on_slab,
};

struct push_case
{
    const char* name;
    e_push_scene scene;
    mm_vec3_f64 start;
    std::vector<uint32_t> held;
    // Of the vehicle walked into, over three seconds of walking.
    double most_speed;
    double least_moved;
    double most_moved;
};

} // namespace

// Walked into, a vehicle takes a person's push: the light car rolls ahead slower than the
// walk (its bump aside), on the ground or on a deck, and the slab seven times the character's
// weight does not slide, walked into straight or at a slant.
TEST_F(character_vehicle_push, walked_into_a_vehicle_takes_no_more_than_a_persons_push)
{
    const std::vector<uint32_t> forward = {character_bit_forward};
    const std::vector<uint32_t> slant = {character_bit_forward, character_bit_right};
    const push_case cases[] = {
        {"a light car on free-rolling wheels, from behind", push_car, {10.5, 1.2, 9.6}, forward, 2.0, 1.5, 100.0},
        {"the light car parked on a deck, side-stepped into", push_car_on_slab, {10.7, 1.6, 13.4}, {character_bit_right},
         2.0, 1.5, 100.0},
        {"a slab of blocks lying on the ground", push_slab, {11.0, 1.2, 7.0}, forward, 100.0, 0.0, 0.2},
        {"the slab, at a slant", push_slab, {9.6, 1.2, 8.5}, slant, 100.0, 0.0, 0.2},
    };
    for (const push_case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<uint32_t> spawned;
        c_scene_vehicle_group* pushed = nullptr;
        if (c.scene != push_car)
        {
            pushed = spawn_slab();
            spawned.push_back(1);
        }
        if (c.scene != push_slab)
        {
            pushed = c.scene == push_car ? spawn_car() : spawn_car(2, {11.0, 0.6, 14.0}, 1.5707963267948966);
            spawned.push_back(c.scene == push_car ? 1 : 2);
        }
        ASSERT_NE(pushed, nullptr);
        walker_at(c.start);
        run(60);
        const mm_vec3_f64 rest = position_of(*pushed);

        double fastest = 0.0;
        run(180, c.held, [&] {
            const mm_vec3& v = pushed->bodies.get(0)->physics_object->linear_velocity;
            fastest = std::max(fastest, double(std::hypot(v.x, v.z)));
        });
        const double moved = across_ground(rest, position_of(*pushed));
        EXPECT_LT(fastest, c.most_speed);
        EXPECT_GE(moved, c.least_moved) << "pushed, it goes";
        EXPECT_LT(moved, c.most_moved);
        drop_walker();
        for (uint32_t id : spawned)
            remove_vehicle(id);
    }
}

// The deck the character stands on takes back what the legs push with: there it walks as
// on the ground.
TEST_F(character_vehicle_push, on_a_vehicles_deck_it_walks_as_on_the_ground)
{
    c_scene_vehicle_group* slab = spawn_slab();
    ASSERT_NE(slab, nullptr);
    walker_at({14.0, 1.2, 10.5});
    const std::vector<uint32_t> forward = {character_bit_forward};
    run(60);
    mm_vec3_f64 from = walker_position();
    run(60, forward);
    const double on_ground = across_ground(from, walker_position());
    run(60);

    walker->place_bodies(&scene, 11.0, 1.4, 10.5);
    run(60);
    ASSERT_EQ(walker->ground_vehicle_id, 1u) << "on the slab";
    const mm_vec3_f64 deck_rest = position_of(*slab);
    from = walker_position();
    run(60, forward);
    EXPECT_NEAR(across_ground(from, walker_position()), on_ground, 0.05 * on_ground);
    // Near its full pace within a second, as the walk always was.
    EXPECT_GT(on_ground, 4.0);
    EXPECT_LT(across_ground(deck_rest, position_of(*slab)), 0.05);
}
