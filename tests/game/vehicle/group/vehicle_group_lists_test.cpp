/*
 * Checks the lists a vehicle group keeps of its seats, weapons, batteries and other kinds of part.
 * Each test builds the same small vehicle and calls index_components, which fills the lists from
 * the bodies and binds seats to weapons or cameras by name; the finders and the Lua tables are
 * then tried on the result. Names have to be set before indexing for the binding to see them.
 */
#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/components/button/c_scene_vehicle_component_button.h"
#include "game/vehicle/components/camera/c_scene_vehicle_component_camera.h"
#include "game/vehicle/components/weapon/c_scene_vehicle_component_weapon.h"
#include "game/vehicle/group/script_push_component_list.h"
#include "tests/support/vehicle_group_fixtures.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <string>

namespace
{

// Two bodies: seats, a button on a seat's voxel in the other body, a battery and a
// generator, two weapons named alike and a camera.
struct listed_vehicle
{
    // Places parts that collide on purpose: the same voxel used in two bodies, and one name shared
    // by a seat and two weapons. The definition references stay in use after later define calls,
    // so test_vehicle_parts has to keep its definitions in place.
    listed_vehicle()
    {
        const component_definition& seat = parts.define(vehicle_component_type_seat, {{0, 0, 0}});
        const component_definition& button = parts.define(vehicle_component_type_button, {{0, 0, 0}});
        component_definition& battery = parts.define(vehicle_component_type_electric, {{0, 0, 0}});
        // Battery and generator share one component type and differ only in this number, 2 against
        // 1.
        battery.electric_type = 2;
        component_definition& generator = parts.define(vehicle_component_type_electric, {{0, 0, 0}});
        generator.electric_type = 1;
        const component_definition& weapon = parts.define(vehicle_component_type_weapon, {{0, 0, 0}});
        const component_definition& camera = parts.define(vehicle_component_type_camera, {{0, 0, 0}});
        group.vehicle_id = 77;
        c_scene_vehicle_body* first = group.add_body(1);
        c_scene_vehicle_body* second = group.add_body(2);
        gunner = parts.place<c_scene_vehicle_component_seat>(*first, seat, {0, 0, 0});
        designer = parts.place<c_scene_vehicle_component_seat>(*first, seat, {1, 0, 0});
        parts.place(*first, battery, {2, 0, 0});
        parts.place(*first, generator, {3, 0, 0});
        first_gun = parts.place<c_scene_vehicle_component_weapon>(*first, weapon, {4, 0, 0});
        parts.place<c_scene_vehicle_component_camera>(*first, camera, {5, 0, 0});
        parts.place<c_scene_vehicle_component_button>(*second, button, {0, 0, 0});
        last_gun = parts.place<c_scene_vehicle_component_weapon>(*second, weapon, {1, 0, 0});
        gunner->custom_name = mm_string("Turret");
        gunner->ai_type = c_scene_vehicle_component_seat::ai_type_gunner;
        first_gun->custom_name = mm_string("Turret");
        last_gun->custom_name = mm_string("Turret");
        designer->ai_type = c_scene_vehicle_component_seat::ai_type_designator;
    }

    // Declared before group and so destroyed after it, which keeps the definitions alive as long
    // as the blocks made from them.
    test_vehicle_parts parts;
    c_scene_vehicle_group group;
    c_scene_vehicle_component_seat* gunner = nullptr;
    c_scene_vehicle_component_seat* designer = nullptr;
    c_scene_vehicle_component_weapon* first_gun = nullptr;
    c_scene_vehicle_component_weapon* last_gun = nullptr;
};

} // namespace

TEST(vehicle_group_lists, index_sorts_kinds_and_binds_seats_by_name)
{
    listed_vehicle v;
    v.group.index_components();
    ASSERT_EQ(v.group.seats.size(), 2u);
    EXPECT_EQ(v.group.seats.get(1).component, v.designer);
    // Indexing also stamps the id of the group on its seats.
    EXPECT_EQ(v.gunner->vehicle_id, 77u);
    EXPECT_EQ(v.designer->vehicle_id, 77u);
    // Only the battery is a battery; the generator is in no list.
    ASSERT_EQ(v.group.batteries.size(), 1u);
    EXPECT_EQ(v.group.batteries.get(0).component->voxel_position.x, 2);
    ASSERT_EQ(v.group.weapons.size(), 2u);
    // Lists follow the order of the bodies, so the second weapon comes from the second body, whose
    // index is 1.
    EXPECT_EQ(v.group.weapons.get(1).body_index, 1u);
    ASSERT_EQ(v.group.buttons.size(), 1u);
    // The weapon seat keeps the last weapon of its name; an unnamed camera seat binds nothing.
    EXPECT_EQ(v.gunner->bound_weapon, v.last_gun);
    // The seat and the camera both have an empty name, and two empty names do not count as a
    // match.
    EXPECT_EQ(v.designer->bound_camera, nullptr);
    EXPECT_TRUE(v.group.tanks.empty());

    // Indexing again does not list anything twice.
    v.group.index_components();
    EXPECT_EQ(v.group.seats.size(), 2u);
}

TEST(vehicle_group_lists, finders_look_only_at_their_own_kind)
{
    listed_vehicle v;
    // Now two seats and two weapons answer to the same name, so the results below show which one a
    // finder picks.
    v.designer->custom_name = mm_string("Turret");
    v.group.index_components();

    // A value that no lookup here would give, so an untouched index can be told from a written
    // one.
    uint32_t index = 99;
    EXPECT_EQ(v.group.find_seat_by_name(mm_string("Turret"), index), v.gunner);
    EXPECT_EQ(index, 0u);
    // The finder returns the first weapon of the name, whereas the binding of a seat ends on the
    // last.
    EXPECT_EQ(v.group.find_gun_by_name(mm_string("Turret"), index), v.first_gun);
    index = 99;
    EXPECT_EQ(v.group.find_seat_by_name(mm_string("turret"), index), nullptr);
    // Names match exactly: a different case or a trailing space finds nothing, and a miss leaves
    // the index as it was.
    EXPECT_EQ(v.group.find_seat_by_name(mm_string("Turret "), index), nullptr);
    EXPECT_EQ(index, 99u);

    // The seat and the button share a voxel in different bodies.
    EXPECT_EQ(v.group.find_seat_at_voxel(0, 0, 0, index), v.gunner);
    EXPECT_EQ(index, 0u);
    EXPECT_NE(v.group.find_button_at_voxel(0, 0, 0, index), nullptr);
    // The only button is entry 0 of its own list, so the 1 shows that the index names the body.
    EXPECT_EQ(index, 1u);
    // The other seat stands at the same voxel in the first body and must not be taken for a gun.
    EXPECT_EQ(v.group.find_gun_at_voxel(1, 0, 0, index), v.last_gun);
    index = 99;
    EXPECT_EQ(v.group.find_rope_hook_at_voxel(0, 0, 0, index), nullptr);
    // The generator is at this voxel, and it is not listed as a battery.
    EXPECT_EQ(v.group.find_battery_at_voxel(3, 0, 0, index), nullptr);
    EXPECT_EQ(index, 99u);
}

TEST(vehicle_group_lists, scripts_receive_one_table_per_list)
{
    listed_vehicle v;
    v.group.index_components();
    lua_State* state = luaL_newstate();
    ASSERT_NE(state, nullptr);
    for (uint32_t list = 0; list < script_component_list_count; ++list)
    {
        const int base = lua_gettop(state);
        script_push_component_list(state, v.group, e_script_component_list(list));
        // Each call leaves two values on the stack, the key below and the table on top, ready to
        // be set as a field.
        ASSERT_EQ(lua_gettop(state), base + 2);
        const std::string key = lua_tostring(state, -2);
        EXPECT_EQ(key, script_component_list_key(e_script_component_list(list)));
        ASSERT_TRUE(lua_istable(state, -1));
        // Two seats, two guns, one button and one battery; the remaining lists must arrive as
        // empty tables, not as nil.
        const lua_Integer expected = key == "seats" ? 2 : key == "guns" ? 2 : key == "buttons" ? 1
                                                       : key == "batteries" ? 1 : 0;
        EXPECT_EQ(luaL_len(state, -1), expected) << key;
        if (key == "seats")
        {
            // Lua counts from 1, so this is the gunner at x 0 and entry 2 further down is the
            // designer at x 1.
            lua_rawgeti(state, -1, 1);
            lua_getfield(state, -1, "name");
            EXPECT_TRUE(lua_isstring(state, -1));
            lua_pop(state, 1);
            lua_getfield(state, -1, "pos");
            lua_getfield(state, -1, "x");
            EXPECT_EQ(lua_tointeger(state, -1), 0);
            // Drops x, pos and the entry together, which puts the list back on top for the next
            // lookup.
            lua_pop(state, 3);
            lua_rawgeti(state, -1, 2);
            lua_getfield(state, -1, "pos");
            lua_getfield(state, -1, "x");
            EXPECT_EQ(lua_tointeger(state, -1), 1);
            lua_pop(state, 3);
        }
        // Clears whatever this round left, so that the next one starts from the same height.
        lua_settop(state, base);
    }
    // One past the last list has no key, so a caller can use null as the end mark.
    EXPECT_EQ(script_component_list_key(script_component_list_count), nullptr);
    lua_close(state);
}
