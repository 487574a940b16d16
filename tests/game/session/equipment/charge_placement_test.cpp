#include "engine/foundation/math/mm_mat3.h"
#include "game/services/items/c_item_data.h"
#include "game/session/equipment/session_tick_held_equipment.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_data.h"

#include "support/session_vehicle_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

// Where a held explosive charge would stick: a short ray from the player's view, in a bare
// world with a generated vehicle.

namespace
{

class charge_placement_ray : public session_vehicle_test
{
protected:
    void SetUp() override
    {
        session_vehicle_test::SetUp();
        load_definitions({"01_block"});
        mm_mat4_f64 at;
        math_mat4_f64_translation(at) = {0.0, 20.0, 0.0};
        record = std::make_unique<dynamic_object_data>(1, at, dynamic_object_type_character);
        record->inventory_data.slots[3] = c_inventory_item(c_item_data::item_equipment_c4);
        record->inventory_data.selected_slot = 3;
        character = std::make_unique<c_scene_object_character>(record.get(), 0.0, 20.0, 0.0, 0);
        character->owner_record = record.get();
    }
    void TearDown() override
    {
        character.reset();
        session_vehicle_test::TearDown();
    }

    // The camera looking along +z, or turned half a turn to look along -z.
    void look(bool back)
    {
        math_mat3_rotation_y(logic->camera_rotation, back ? 3.14159265f : 0.0f);
    }

    std::unique_ptr<dynamic_object_data> record;
    std::unique_ptr<c_scene_object_character> character;
};

} // namespace

TEST_F(charge_placement_ray, names_the_body_two_metres_ahead_and_nothing_beyond_reach)
{
    const mm_vec3_f64 eye = character->get_view_position(character->first_person, false);
    // A wall of blocks whose near face stands 2 m in front of the eye.
    c_scene_vehicle_group* vehicle =
        spawn(9, {eye.x, eye.y, eye.z + 2.125}, [&](c_scene_vehicle_group&, c_scene_vehicle_body& body) {
            for (int x = -2; x <= 2; ++x)
                for (int y = -2; y <= 2; ++y)
                    place(body, "01_block", {x, y, 0});
        });
    ASSERT_NE(vehicle, nullptr);
    world->physics.apply_queued_events();
    const c_scene_vehicle_body& body = *vehicle->bodies.get(0);

    look(false);
    session_tick_charge_placement(*logic, *character);
    const charge_placement_record& placement = world->charge_placement;
    ASSERT_TRUE(placement.valid);
    EXPECT_EQ(placement.vehicle_id, 9u);
    EXPECT_EQ(placement.body_id, body.unique_id);
    EXPECT_EQ(placement.hit_object, body.physics_object);
    EXPECT_EQ(placement.object_id, charge_placement_record::none);
    const mm_vec3_f64 hit = math_mat4_f64_translation(placement.transform);
    EXPECT_NEAR(hit.z - eye.z, 2.0, 0.05);
    // The charge's +z faces back out of the hit face.
    EXPECT_NEAR(placement.transform.m[10], -1.0, 1e-3);
    const mm_vec3_f64 back = math_mat4_f64_transform_point(body.physics_object->get_transform(),
                                                           math_mat4_f64_translation(placement.relative_transform));
    EXPECT_NEAR(back.z, hit.z, 1e-6) << "the relative transform is taken in the hit object's frame";

    // Looking away: nothing within 3 m.
    look(true);
    session_tick_charge_placement(*logic, *character);
    EXPECT_FALSE(world->charge_placement.valid);
    EXPECT_EQ(world->charge_placement.hit_object, nullptr);

    // A charge locked in use casts no ray: the record stays cleared.
    look(false);
    record->inventory_data.slots[3].is_surpressed = true;
    session_tick_charge_placement(*logic, *character);
    EXPECT_FALSE(world->charge_placement.valid);
    EXPECT_EQ(world->charge_placement.vehicle_id, charge_placement_record::none);
}
