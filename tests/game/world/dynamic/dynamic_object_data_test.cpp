#include "engine/foundation/lua/c_lua_script.h"
#include "game/services/items/c_item_data.h"
#include "game/world/dynamic/dynamic_object_data.h"

#include "support/localisation_fixture.h"
#include "support/record_forms.h"
#include "support/world_content_flag.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Every saved field away from its initial value and its key default, whatever the type.
void dobj_fill(dynamic_object_data& r, e_dynamic_object_type type)
{
    r.type = type;
    r.id = 17;
    r.char_network_peer_id = 3;
    r.bounds = {{-1.0, -2.0, -3.0}, {1.0, 2.5, 3.0}};
    r.is_mission = true;
    r.char_steam_id = 76561198000000001;
    r.parent_mission_path.assign_c_string("data/missions/rescue");
    r.parent_mission_component_id = 4;
    r.is_discard = true;
    r.pseudo_health = 55.5f;
    r.pseudo_max_health = 120.0f;
    r.pseudo_health_factor = 0.25f;
    r.pseudo_oxygen = 40.0f;
    r.pseudo_dryness = 12.0f;
    r.pseudo_radiation = 3.0f;
    r.pseudo_temp = 36.5f;
    r.pseudo_incapacitated_ticks = 1200;
    r.pseudo_damaged = true;
    r.pseudo_debuffs = 5;
    r.attach_state.vehicle_seat.vehicle_id = 12;
    r.attach_state.vehicle_seat.voxel_position = {1, 2, -3};
    r.attach_state.vehicle_seat.is_attached = true;
    r.char_outfit = 3;
    r.char_color_seed = 99;
    r.char_tail_offset = {0.0f, 0.0f, 1.0f};
    r.visual_data.is_male = false;
    r.visual_data.hair_mesh = 4;
    r.char_orientation = {1.5f, -0.25f};
    r.char_type = 1;
    r.inventory_data.selected_slot = 2;
    r.inventory_data.slots[2] = c_inventory_item(c_item_data::item_equipment_flaregun);
    r.inventory_data.slots[2].uses = 5;
    r.char_render_mode = 0;
    r.is_parachute_open = true;
    r.is_parachute_active = true;
    r.parachute_factor = 0.5f;
    r.is_flashlight = true;
    r.network_name.assign_c_string("Ada");
    r.is_ai = true;
    r.survivor_discovered = true;
    r.animal_type = 4;
    r.animal_scale = 2.5f;
    r.is_animal_perch = true;
    r.creature_type = 12;
    r.creature_scale = 1.5f;
    r.loot_type = 1;
    r.item_data = c_inventory_item(c_item_data::item_equipment_flaregun);
    r.item_data.color = {10, 20, 30, 255};
    r.weapon_cartridge_type = 3;
    r.weapon_cartridge_spent = true;
    r.bomb_vehicle_id = 8;
    r.bomb_body_id = 2;
    r.bomb_unique_id = 31;
    r.bomb_body_offset = {0.25f, -0.5f, 1.0f};
    r.bomb_component = true;
    r.bomb_component_voxel = {3, -1, 2};
    r.drill_segments = 12;
    math_mat4_f64_translation(r.transform) = {100.5, 2.0, -300.25};
    r.on_map = true;
    r.fire_size = 2.5f;
    r.fire_magnitude = 0.75f;
    r.flare_color = {10, 20, 30, 40};
    r.flare_smoke = false;
    r.flare_parachute = true;
    r.flare_infrared = true;
    r.flare_state = 5;
    r.is_fire_lit = false;
    r.is_explosion = true;
    r.fire_vehicle_parent_id = 9;
    r.parent_relative_transform.m[12] = 1.5f;
    r.explosion_ignition_point = 0.5f;
    r.is_explosion_detonated = true;
    r.explosion_magnitude = 3.0f;
    r.time_alive = 600;
    r.lifespan = 3600;
    r.movable_scale = 2.0f;
    r.movable_velocity = {1.0f, -2.0f, 0.5f};
}

struct dobj_round_trip_case
{
    e_dynamic_object_type type;
    // A key only this type writes, and one it must not.
    const char* own_key;
    const char* foreign_key;
};

} // namespace

TEST(dynamic_object_data, each_type_round_trips_xml_binary_xml_with_only_its_own_keys)
{
    world_content_flag arid(world_content_arid);
    const dobj_round_trip_case cases[] = {
        {dynamic_object_type_character, "network_name", "animal_type"},
        {dynamic_object_type_loot, "loot_type", "pseudo_health"},
        {dynamic_object_type_fire, "is_explosion_detonated", "pseudo_health"},
        {dynamic_object_type_animal, "animal_scale", "char_type"},
        {dynamic_object_type_ammo_shell, "weapon_cartridge_type", "bomb_vehicle_id"},
        {dynamic_object_type_c4, "bomb_component_voxel", "weapon_cartridge_spent"},
        {dynamic_object_type_creature, "creature_scale", "animal_type"},
        {dynamic_object_type_drill_rod, "drill_segments", "item_data"},
    };
    for (const dobj_round_trip_case& c : cases)
    {
        SCOPED_TRACE(int(c.type));
        dynamic_object_data made;
        dobj_fill(made, c.type);
        const std::string xml = record_xml(made);
        EXPECT_NE(xml.find(c.own_key), std::string::npos) << xml;
        EXPECT_EQ(xml.find(c.foreign_key), std::string::npos) << xml;

        dynamic_object_data from_xml;
        ASSERT_TRUE(read_record_xml(from_xml, xml));
        const std::vector<uint8_t> bytes = record_bytes(from_xml);
        dynamic_object_data from_bytes;
        ASSERT_TRUE(read_record_bytes(from_bytes, bytes));
        EXPECT_EQ(record_xml(from_bytes), xml);
        EXPECT_FALSE(from_bytes.destroy_pending);
    }
}

TEST(dynamic_object_data, xml_keeps_only_values_off_their_key_defaults)
{
    // Key defaults that differ from a new record's values: a new character writes them.
    dynamic_object_data fresh(1, mm_mat4_f64{}, dynamic_object_type_character);
    const std::string xml = record_xml(fresh);
    EXPECT_NE(xml.find("pseudo_temp=\"15\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("char_steam_id=\"-1\""), std::string::npos) << xml;

    // Child records that hold only defaults are left out.
    for (const char* child : {"attach_state", "inventory_data", "item_data"})
        EXPECT_EQ(xml.find(child), std::string::npos) << child;

    // At every key default, nothing but the type is left.
    dynamic_object_data animal_at_defaults(0, mm_mat4_f64{}, dynamic_object_type_animal);
    animal_at_defaults.pseudo_temp = 37.0f;
    animal_at_defaults.char_steam_id = 0;
    animal_at_defaults.flare_color = {255, 255, 255, 255};
    animal_at_defaults.animal_scale = 0.0f;
    EXPECT_EQ(record_xml(animal_at_defaults), "<object type=\"59\"/>");

    // Missing keys read as their key defaults, not as a new record's values.
    world_content_flag arid(world_content_arid);
    dynamic_object_data character, animal, creature;
    ASSERT_TRUE(read_record_xml(character, "<object type=\"1\"/>"));
    ASSERT_TRUE(read_record_xml(animal, "<object type=\"59\"/>"));
    ASSERT_TRUE(read_record_xml(creature, "<object type=\"72\"/>"));
    EXPECT_EQ(character.pseudo_temp, 37.0f);
    EXPECT_EQ(character.char_steam_id, 0);
    EXPECT_EQ(animal.animal_scale, 0.0f);
    EXPECT_EQ(creature.creature_scale, 0.0f);
    EXPECT_EQ(creature.creature_type, 0);
}

TEST(dynamic_object_data, creatures_without_the_arid_content_are_marked_for_deletion)
{
    for (uint32_t flags : {0u, world_content_arid})
    {
        world_content_flag content(flags);
        const bool expected = flags == 0;
        dynamic_object_data from_xml;
        ASSERT_TRUE(read_record_xml(from_xml, "<object type=\"72\" id=\"4\"/>"));
        EXPECT_EQ(from_xml.destroy_pending, expected);

        dynamic_object_data creature(4, mm_mat4_f64{}, dynamic_object_type_creature);
        dynamic_object_data from_bytes;
        ASSERT_TRUE(read_record_bytes(from_bytes, record_bytes(creature)));
        EXPECT_EQ(from_bytes.destroy_pending, expected);
        // Writing marks it too: the record is on its way out either way.
        EXPECT_EQ(creature.destroy_pending, expected);
    }
}

TEST(dynamic_object_data, a_forged_drill_rod_length_is_brought_into_range)
{
    const std::pair<uint32_t, uint32_t> cases[] = {
        {0, 1}, {1, 1}, {40, 40}, {1000, 1000}, {1001, 1000}, {4000000000u, 1000},
    };
    for (const auto& [raw, expected] : cases)
    {
        dynamic_object_data saved;
        ASSERT_TRUE(read_record_xml(saved, "<object type=\"73\" drill_segments=\"" + std::to_string(raw) + "\"/>"));
        EXPECT_EQ(saved.drill_segments, expected) << raw;

        dynamic_object_data sent(1, mm_mat4_f64{}, dynamic_object_type_drill_rod);
        sent.drill_segments = raw;
        dynamic_object_data received;
        ASSERT_TRUE(read_record_bytes(received, record_bytes(sent)));
        EXPECT_EQ(received.drill_segments, expected) << raw;
    }
}

TEST(dynamic_object_data, cut_or_forged_bytes_fail_the_read)
{
    dynamic_object_data made;
    dobj_fill(made, dynamic_object_type_character);
    const std::vector<uint8_t> bytes = record_bytes(made);
    for (std::size_t size = 0; size < bytes.size(); ++size)
    {
        dynamic_object_data cut;
        EXPECT_FALSE(read_record_bytes(cut, std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(size)))) << size;
    }
    // The mission path's length, after type, id, peer, bounds, mission flag and steam id,
    // claims far more than the record holds.
    std::vector<uint8_t> forged = bytes;
    forged[43] = 0xFF;
    forged[44] = 0xFF;
    dynamic_object_data read;
    EXPECT_FALSE(read_record_bytes(read, forged));

    // A prop writes at least what a list of records counts on.
    dynamic_object_data prop;
    EXPECT_GE(record_bytes(prop).size(), dynamic_object_data::min_binary_size);
}

TEST(dynamic_object_data, the_outfit_slot_changes_the_look_only_for_outfits)
{
    dynamic_object_data man(1, mm_mat4_f64{}, dynamic_object_type_character);
    man.set_inventory_slot(10, c_inventory_item(74));
    EXPECT_EQ(man.visual_data.special_outfit_mesh, 17);
    EXPECT_TRUE(man.visual_data.is_changed);

    dynamic_object_data woman(2, mm_mat4_f64{}, dynamic_object_type_character);
    woman.visual_data.is_male = false;
    woman.set_inventory_slot(10, c_inventory_item(78));
    EXPECT_EQ(woman.visual_data.special_outfit_mesh, 20);

    // An item of another class is stored but leaves the look alone.
    ASSERT_NE(c_item_data::get(c_item_data::item_equipment_flaregun).item_class, int32_t(item_class_outfit));
    woman.is_parachute_open = true;
    woman.set_inventory_slot(10, c_inventory_item(c_item_data::item_equipment_flaregun));
    EXPECT_EQ(woman.inventory_data.slots[10].item, uint32_t(c_item_data::item_equipment_flaregun));
    EXPECT_EQ(woman.visual_data.special_outfit_mesh, 20);
    EXPECT_TRUE(woman.is_parachute_open);

    // An empty outfit slot takes the outfit off and folds the parachute.
    woman.is_parachute_active = true;
    woman.set_inventory_slot(10, c_inventory_item());
    EXPECT_EQ(woman.visual_data.special_outfit_mesh, 0);
    EXPECT_FALSE(woman.is_parachute_open);
    EXPECT_FALSE(woman.is_parachute_active);

    // Other types and slots past the last change nothing.
    dynamic_object_data crate(3, mm_mat4_f64{}, e_dynamic_object_type(2));
    crate.set_inventory_slot(10, c_inventory_item(74));
    EXPECT_EQ(crate.inventory_data.slots[10].item, 0u);
    man.set_inventory_slot(11, c_inventory_item(74));
    man.set_inventory_slot(0xFFFFFFFFu, c_inventory_item(74));
    EXPECT_EQ(man.inventory_data.slots[0].item, 0u);
}

TEST(dynamic_object_data, world_bounds_follow_the_transform)
{
    dynamic_object_data prop(1, mm_mat4_f64{}, e_dynamic_object_type(6));
    prop.bounds = {{-1.0, 0.0, -2.0}, {1.0, 3.0, 2.0}};
    math_mat4_f64_translation(prop.transform) = {10.0, 20.0, 30.0};
    mm_aabb_f64 world;
    prop.get_world_bounds(world);
    EXPECT_EQ(world.min.x, 9.0);
    EXPECT_EQ(world.max.y, 23.0);
    EXPECT_EQ(world.min.z, 28.0);
    EXPECT_TRUE(dynamic_object_data(2, mm_mat4_f64{}, dynamic_object_type_iceberg).is_destroyed());
    prop.mark_destroy();
    EXPECT_TRUE(prop.is_destroyed());
}

namespace
{

struct dobj_lua_view
{
    bool incapacitated;
    bool dead;
    bool interactable;
    bool interactible;
    bool has_name;
};

dobj_lua_view dobj_push(c_lua_script& script, const dynamic_object_data& record)
{
    lua_State* L = script.state;
    record.push_lua_table(L);
    dobj_lua_view view{};
    lua_getfield(L, -1, "incapacitated");
    view.incapacitated = lua_toboolean(L, -1);
    lua_getfield(L, -2, "dead");
    view.dead = lua_toboolean(L, -1);
    lua_getfield(L, -3, "interactable");
    view.interactable = lua_toboolean(L, -1);
    lua_getfield(L, -4, "interactible");
    view.interactible = lua_toboolean(L, -1);
    lua_getfield(L, -5, "name");
    view.has_name = !lua_isnil(L, -1);
    lua_settop(L, 0);
    return view;
}

} // namespace

TEST(dynamic_object_data, scripts_see_the_vital_state_and_names)
{
    c_lua_script script;
    ASSERT_TRUE(script.open(0, {}, 1u << 20));
    const std::pair<int32_t, std::pair<bool, bool>> ticks[] = {
        {36000, {false, false}}, {35999, {true, false}}, {1, {true, false}}, {0, {false, true}}, {-1, {false, false}},
    };
    for (const auto& [value, expected] : ticks)
    {
        dynamic_object_data r(1, mm_mat4_f64{}, dynamic_object_type_character);
        r.pseudo_incapacitated_ticks = value;
        const dobj_lua_view view = dobj_push(script, r);
        EXPECT_EQ(view.incapacitated, expected.first) << value;
        EXPECT_EQ(view.dead, expected.second) << value;
    }
    for (int32_t char_type : {0, 1, 2})
    {
        dynamic_object_data r(1, mm_mat4_f64{}, dynamic_object_type_character);
        r.char_type = char_type;
        const dobj_lua_view view = dobj_push(script, r);
        EXPECT_EQ(view.interactable, char_type != 2);
        EXPECT_EQ(view.interactible, view.interactable);
        EXPECT_FALSE(view.has_name);
    }

    dynamic_object_data named(1, mm_mat4_f64{}, dynamic_object_type_creature);
    named.network_name.assign_c_string("Rex");
    named.creature_type = 21;
    named.creature_scale = 0.5f;
    named.pseudo_health = 42.0f;
    named.push_lua_table(script.state);
    lua_State* L = script.state;
    lua_getfield(L, -1, "name");
    EXPECT_STREQ(lua_tostring(L, -1), "Rex");
    lua_getfield(L, -2, "creature_type");
    EXPECT_TRUE(lua_isinteger(L, -1));
    EXPECT_EQ(lua_tointeger(L, -1), 21);
    lua_getfield(L, -3, "scale");
    EXPECT_EQ(lua_tonumber(L, -1), 0.5);
    lua_getfield(L, -4, "hp");
    EXPECT_EQ(lua_tonumber(L, -1), 42.0);
    lua_getfield(L, -5, "object_type");
    EXPECT_EQ(lua_tonumber(L, -1), 72.0);
    lua_settop(L, 0);
}

using dynamic_object_names = test_localisation;

TEST_F(dynamic_object_names, types_take_their_localised_names)
{
    const std::pair<int32_t, const char*> cases[] = {
        {2, "Crate"}, {13, "Office Chair"}, {25, "Blue Barrel"}, {69, "Coal"},
        {70, ""},     {73, "Drill Rod"},    {1, "Object"},       {-5, "Object"},
    };
    for (const auto& [type, name] : cases)
        EXPECT_EQ(text_of(dynamic_object_type_display_name(type)), name) << type;
}
