/*
 * Checks which boxes the sonar and sensor walks report from a real physics scene, and with what
 * values. Both tests go through a table of rows: each row puts one box with its owner record into
 * the scene, gathers, compares the result with the row and removes the box again, so rows do not
 * affect each other. The sonar goes by mass and distance, the sensors by radar size over distance
 * inside a set of planes, and both leave out the listener's own vehicle and seated characters.
 */
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object_shapes.h"
#include "game/vehicle/body/physics/physics_owner_record.h"
#include "game/vehicle/body/vehicle_body_records.h"
#include "game/vehicle/contact_gathering.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{

constexpr uint32_t own_vehicle = 7;

// Boxes in a real physics scene with the owner records their rows give, gathered by the
// sonar's and the sensors' walks.
class contact_gathering : public testing::Test
{
protected:
    contact_gathering()
    {
        scene.create_world(nullptr, nullptr);
        scene.apply_queued_events();
    }

    // Events are applied before returning, so the box is in the scene with its size and owner set
    // when the caller gathers.
    mm_physics_scene_object_box* box(const mm_vec3_f64& at, float mass, float radar_size, const void* owner)
    {
        mm_physics_scene_object_box* made = scene.create_box(at, {0.1f, 0.1f, 0.1f}, mass, 0, 0, false, false);
        made->radar_size = radar_size;
        made->user_data = const_cast<void*>(owner);
        scene.apply_queued_events();
        return made;
    }

    // Each record has its own allocation, because a table holds pointers to several of them and
    // they must stay valid as the vector grows.
    const void* vehicle(uint32_t id)
    {
        auto& record = *vehicles.emplace_back(std::make_unique<physics_user_record>());
        record.kind = physics_owner_vehicle;
        record.id = id;
        return &record;
    }

    // The seated state of a character travels in the record's reserved field, where 1 means
    // seated.
    const void* other(int32_t kind, bool seated = false)
    {
        auto& record = *others.emplace_back(std::make_unique<physics_user_record>());
        record.kind = kind;
        record.reserved = seated ? 1u : 0u;
        return &record;
    }

    mm_physics_scene scene;
    std::vector<std::unique_ptr<physics_user_record>> vehicles;
    std::vector<std::unique_ptr<physics_user_record>> others;
};

TEST_F(contact_gathering, sonar_hears_by_mass_within_its_range)
{
    struct
    {
        mm_vec3_f64 at;
        float mass;
        const void* owner;
        uint32_t own_id;
        bool heard;
    } rows[] = {
        {{0.0, 0.0, 0.0}, 10.0f, nullptr, own_vehicle, false},   // at the listener
        {{100.0, 0.0, 0.0}, 10.0f, nullptr, own_vehicle, true},  // exactly at the range
        {{100.5, 0.0, 0.0}, 10.0f, nullptr, own_vehicle, false}, // beyond it
        {{50.0, 0.0, 0.0}, 0.0f, nullptr, own_vehicle, false},   // static
        {{50.0, 0.0, 0.0}, 10.0f, vehicle(own_vehicle), own_vehicle, false},
        {{50.0, 0.0, 0.0}, 10.0f, vehicle(own_vehicle), 0, true}, // no vehicle of its own
        {{50.0, 0.0, 0.0}, 10.0f, vehicle(8), own_vehicle, true},
        {{50.0, 0.0, 0.0}, 10.0f, other(physics_owner_character, true), own_vehicle, false},
        {{50.0, 0.0, 0.0}, 10.0f, other(physics_owner_character, false), own_vehicle, true},
        {{50.0, 0.0, 0.0}, 10.0f, other(physics_owner_scene_object), own_vehicle, true},
        {{50.0, 0.0, 0.0}, 10.0f, other(physics_owner_blade), own_vehicle, true},
    };
    for (const auto& row : rows)
    {
        // Prints the row's index when a check fails, since all rows share the same lines.
        SCOPED_TRACE(&row - rows);
        // The radar size is zero in every row, so a box that is heard owes it to its mass alone.
        mm_physics_scene_object_box* made = box(row.at, row.mass, 0.0f, row.owner);
        std::vector<sonar_echo> heard;
        sonar_gather_contacts(scene.boxes, {0.0, 0.0, 0.0}, 100.0f, heard, row.own_id);
        ASSERT_EQ(heard.size(), row.heard ? 1u : 0u);
        if (row.heard)
        {
            // The listener is at the origin and the boxes lie on the x axis, so x is the distance.
            const float d = float(row.at.x);
            EXPECT_EQ(heard[0].owner, made);
            EXPECT_EQ(heard[0].distance, d);
            // For mass 10 at 50 m this is 0.01 * 10 / 50 = 0.002, and at the full range of 100 m
            // it is 0.001. The row at distance zero is not heard, so the division never meets a
            // zero.
            EXPECT_FLOAT_EQ(heard[0].strength, 100.0f / 10000.0f * row.mass / d);
            EXPECT_EQ(heard[0].depth_allowance, 0.5f);
        }
        scene.destroy_box(made);
        scene.apply_queued_events();
    }
}

TEST_F(contact_gathering, sensors_see_by_size_inside_their_planes)
{
    // The box x > -1, -10 < y < 10, -10 < z < 10 about the sensor at the origin.
    mm_plane planes[5];
    // The normals point into the box. No plane closes it towards +x, so in that direction only the
    // falling ratio of size to distance ends the view.
    math_plane_from_point_normal(planes[0], {-1.0, 0.0, 0.0}, {1.0f, 0.0f, 0.0f});
    math_plane_from_point_normal(planes[1], {0.0, -10.0, 0.0}, {0.0f, 1.0f, 0.0f});
    math_plane_from_point_normal(planes[2], {0.0, 10.0, 0.0}, {0.0f, -1.0f, 0.0f});
    math_plane_from_point_normal(planes[3], {0.0, 0.0, -10.0}, {0.0f, 0.0f, 1.0f});
    math_plane_from_point_normal(planes[4], {0.0, 0.0, 10.0}, {0.0f, 0.0f, -1.0f});
    // The rows outside a plane have size 100, far above the 0.25 threshold at their distance, so
    // only the plane can reject them. The owned boxes have 1 / 2 = 0.5, so only the owner can.
    // Unlike the sonar, the sensors also skip scene objects and blades.
    struct
    {
        mm_vec3_f64 at;
        float size;
        const void* owner;
        bool seen;
    } rows[] = {
        {{3.9, 0.0, 0.0}, 1.0f, nullptr, true},
        {{4.0, 0.0, 0.0}, 1.0f, nullptr, false}, // 0.25 is not above 0.25
        {{0.0, 0.0, 0.0}, 1.0f, nullptr, true},  // at the sensor: unbounded
        {{2.0, 0.0, 0.0}, 0.0f, nullptr, false},
        {{-1.5, 0.0, 0.0}, 100.0f, nullptr, false}, // behind each plane in turn
        {{2.0, -10.5, 0.0}, 100.0f, nullptr, false},
        {{2.0, 10.5, 0.0}, 100.0f, nullptr, false},
        {{2.0, 0.0, -10.5}, 100.0f, nullptr, false},
        {{2.0, 0.0, 10.5}, 100.0f, nullptr, false},
        {{2.0, 0.0, 0.0}, 1.0f, vehicle(own_vehicle), false},
        {{2.0, 0.0, 0.0}, 1.0f, other(physics_owner_scene_object), false},
        {{2.0, 0.0, 0.0}, 1.0f, other(physics_owner_blade), false},
        {{2.0, 0.0, 0.0}, 1.0f, other(physics_owner_character, true), false},
        {{2.0, 0.0, 0.0}, 1.0f, other(physics_owner_character, false), true},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(&row - rows);
        mm_physics_scene_object_box* made = box(row.at, 1.0f, row.size, row.owner);
        std::vector<sensor_contact> seen;
        sensor_gather_contacts(scene.boxes, planes, {0.0, 0.0, 0.0}, seen, own_vehicle);
        ASSERT_EQ(seen.size(), row.seen ? 1u : 0u);
        if (row.seen)
        {
            EXPECT_EQ(seen[0].object, made);
            // At the sensor itself this divides by zero, and both sides are then infinity, which
            // compares equal.
            EXPECT_EQ(seen[0].value, row.size / float(row.at.x));
        }
        scene.destroy_box(made);
        scene.apply_queued_events();
    }

    // Reflectors have no owner and are seen by their size.
    mm_queue<vehicle_world_radar_reflector> reflectors;
    // Both reflectors have a ratio of 0.5, so the second is dropped only for lying behind the
    // plane at x = -1.
    reflectors.push_back({{2.0, 0.0, 0.0}, 1.0f});
    reflectors.push_back({{-2.0, 0.0, 0.0}, 1.0f});
    std::vector<sensor_contact> seen;
    sensor_gather_contacts(reflectors, planes, {0.0, 0.0, 0.0}, seen, own_vehicle);
    ASSERT_EQ(seen.size(), 1u);
    // A contact from a reflector has no physics object behind it, so its pointer is null.
    EXPECT_EQ(seen[0].object, nullptr);
    EXPECT_EQ(seen[0].value, 0.5f);
}

} // namespace
