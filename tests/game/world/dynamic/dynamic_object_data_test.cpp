/*
 * Tests how a dynamic object record is saved, read back and shown to scripts. One table gives the
 * saved fields telling values and tags each with the section that saves it; filled records then go
 * through XML and binary, and the sections that the type should keep are compared. The other tests
 * build small records by hand to check key defaults, value limits, damaged bytes, the outfit slot,
 * world bounds, Lua tables and display names. Creature records depend on the world content flag,
 * so it is set before they are read or written.
 */
#include "engine/foundation/lua/c_lua_script.h"
#include "game/services/items/c_item_data.h"
#include "game/world/dynamic/dynamic_object_data.h"

#include "support/localisation_fixture.h"
#include "support/record_forms.h"
#include "support/saved_fields.h"
#include "support/world_content_flag.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace
{

// The parts of a record: what every type saves, and the sections only some types save.
constexpr uint32_t dobj_common = 1u << 0;
// Each section has its own bit, so the sections expected of a type can be joined with | and passed
// as one mask.
constexpr uint32_t dobj_vitals = 1u << 1;
constexpr uint32_t dobj_character = 1u << 2;
constexpr uint32_t dobj_animal = 1u << 3;
constexpr uint32_t dobj_creature = 1u << 4;
constexpr uint32_t dobj_loot = 1u << 5;
constexpr uint32_t dobj_item = 1u << 6;
constexpr uint32_t dobj_ammo = 1u << 7;
constexpr uint32_t dobj_c4 = 1u << 8;
constexpr uint32_t dobj_drill = 1u << 9;

// Every saved field away from its initial value and its key default, by the part that
// saves it.
saved_fields<dynamic_object_data> dobj_fields()
{
    using dobj = dynamic_object_data;
    // The fractions in this table, such as 55.5, 0.25 and -300.25, are exact in binary floating
    // point, so a difference after a round trip comes from the saving and not from the choice of
    // number. A field added to the record needs a row here, or its loss goes unnoticed.
    saved_fields<dobj> f;
    f.add(dobj_common, "id", [](dobj& r) -> auto& { return r.id; }, 17);
    f.add(dobj_common, "char_network_peer_id", [](dobj& r) -> auto& { return r.char_network_peer_id; }, 3);
    f.add(dobj_common, "bounds min", [](dobj& r) -> auto& { return r.bounds.min; }, mm_vec3_f64{-1.0, -2.0, -3.0});
    f.add(dobj_common, "bounds max", [](dobj& r) -> auto& { return r.bounds.max; }, mm_vec3_f64{1.0, 2.5, 3.0});
    f.add(dobj_common, "is_mission", [](dobj& r) -> auto& { return r.is_mission; }, true);
    // Needs more than 32 bits, so a form that cut the id to 32 bits would change it.
    f.add(dobj_common, "char_steam_id", [](dobj& r) -> auto& { return r.char_steam_id; }, 76561198000000001);
    f.add(dobj_common, "parent_mission_path", [](dobj& r) -> auto& { return r.parent_mission_path; },
          mm_string("data/missions/rescue"));
    f.add(dobj_common, "parent_mission_component_id", [](dobj& r) -> auto& { return r.parent_mission_component_id; },
          4);
    f.add(dobj_common, "is_discard", [](dobj& r) -> auto& { return r.is_discard; }, true);
    f.add(dobj_vitals, "pseudo_health", [](dobj& r) -> auto& { return r.pseudo_health; }, 55.5f);
    f.add(dobj_vitals, "pseudo_max_health", [](dobj& r) -> auto& { return r.pseudo_max_health; }, 120.0f);
    f.add(dobj_vitals, "pseudo_health_factor", [](dobj& r) -> auto& { return r.pseudo_health_factor; }, 0.25f);
    f.add(dobj_vitals, "pseudo_oxygen", [](dobj& r) -> auto& { return r.pseudo_oxygen; }, 40.0f);
    f.add(dobj_vitals, "pseudo_dryness", [](dobj& r) -> auto& { return r.pseudo_dryness; }, 12.0f);
    f.add(dobj_vitals, "pseudo_radiation", [](dobj& r) -> auto& { return r.pseudo_radiation; }, 3.0f);
    f.add(dobj_vitals, "pseudo_temp", [](dobj& r) -> auto& { return r.pseudo_temp; }, 36.5f);
    f.add(dobj_vitals, "pseudo_incapacitated_ticks", [](dobj& r) -> auto& { return r.pseudo_incapacitated_ticks; },
          1200);
    f.add(dobj_vitals, "pseudo_damaged", [](dobj& r) -> auto& { return r.pseudo_damaged; }, true);
    f.add(dobj_vitals, "pseudo_debuffs", [](dobj& r) -> auto& { return r.pseudo_debuffs; }, 5);
    // The seat sits inside the nested attach_state record, so these three rows also test that the
    // child record is written and read.
    f.add(dobj_vitals, "seat vehicle_id", [](dobj& r) -> auto& { return r.attach_state.vehicle_seat.vehicle_id; }, 12);
    f.add(dobj_vitals, "seat voxel_position",
          [](dobj& r) -> auto& { return r.attach_state.vehicle_seat.voxel_position; }, mm_vec3_s32{1, 2, -3});
    f.add(dobj_vitals, "seat is_attached", [](dobj& r) -> auto& { return r.attach_state.vehicle_seat.is_attached; },
          true);
    f.add(dobj_character, "char_outfit", [](dobj& r) -> auto& { return r.char_outfit; }, 3);
    f.add(dobj_character, "char_color_seed", [](dobj& r) -> auto& { return r.char_color_seed; }, 99);
    f.add(dobj_character, "char_tail_offset", [](dobj& r) -> auto& { return r.char_tail_offset; },
          mm_vec3{0.0f, 0.0f, 1.0f});
    // A new record is male, so false is the value that shows whether the field was kept. The same
    // goes for the other rows that set false or 0: the value has to differ from the initial one.
    f.add(dobj_character, "visual_data.is_male", [](dobj& r) -> auto& { return r.visual_data.is_male; }, false);
    f.add(dobj_character, "visual_data.hair_mesh", [](dobj& r) -> auto& { return r.visual_data.hair_mesh; }, 4);
    f.add(dobj_character, "char_orientation", [](dobj& r) -> auto& { return r.char_orientation; },
          mm_vec2{1.5f, -0.25f});
    f.add(dobj_character, "char_type", [](dobj& r) -> auto& { return r.char_type; }, 1);
    f.add(dobj_character, "selected_slot", [](dobj& r) -> auto& { return r.inventory_data.selected_slot; }, 2);
    // Slot 2 is also the selected slot above, but the two are saved as separate fields and checked
    // separately.
    f.add(dobj_character, "slot 2 item", [](dobj& r) -> auto& { return r.inventory_data.slots[2].item; },
          uint32_t(c_item_data::item_equipment_flaregun));
    f.add(dobj_character, "slot 2 uses", [](dobj& r) -> auto& { return r.inventory_data.slots[2].uses; }, 5);
    f.add(dobj_character, "char_render_mode", [](dobj& r) -> auto& { return r.char_render_mode; }, 0);
    f.add(dobj_character, "is_parachute_open", [](dobj& r) -> auto& { return r.is_parachute_open; }, true);
    f.add(dobj_character, "is_parachute_active", [](dobj& r) -> auto& { return r.is_parachute_active; }, true);
    f.add(dobj_character, "parachute_factor", [](dobj& r) -> auto& { return r.parachute_factor; }, 0.5f);
    f.add(dobj_character, "is_flashlight", [](dobj& r) -> auto& { return r.is_flashlight; }, true);
    f.add(dobj_character, "network_name", [](dobj& r) -> auto& { return r.network_name; }, mm_string("Ada"));
    f.add(dobj_character, "is_ai", [](dobj& r) -> auto& { return r.is_ai; }, true);
    f.add(dobj_character, "survivor_discovered", [](dobj& r) -> auto& { return r.survivor_discovered; }, true);
    f.add(dobj_animal, "animal_type", [](dobj& r) -> auto& { return r.animal_type; }, 4);
    f.add(dobj_animal, "animal_scale", [](dobj& r) -> auto& { return r.animal_scale; }, 2.5f);
    f.add(dobj_animal, "is_animal_perch", [](dobj& r) -> auto& { return r.is_animal_perch; }, true);
    f.add(dobj_creature, "creature_type", [](dobj& r) -> auto& { return r.creature_type; }, 12);
    f.add(dobj_creature, "creature_scale", [](dobj& r) -> auto& { return r.creature_scale; }, 1.5f);
    f.add(dobj_loot, "loot_type", [](dobj& r) -> auto& { return r.loot_type; }, 1);
    f.add(dobj_item, "item_data item", [](dobj& r) -> auto& { return r.item_data.item; },
          uint32_t(c_item_data::item_equipment_flaregun));
    f.add(dobj_item, "item_data.color", [](dobj& r) -> auto& { return r.item_data.color; }, mm_color8{10, 20, 30, 255});
    f.add(dobj_ammo, "weapon_cartridge_type", [](dobj& r) -> auto& { return r.weapon_cartridge_type; }, 3);
    f.add(dobj_ammo, "weapon_cartridge_spent", [](dobj& r) -> auto& { return r.weapon_cartridge_spent; }, true);
    f.add(dobj_c4, "bomb_vehicle_id", [](dobj& r) -> auto& { return r.bomb_vehicle_id; }, 8);
    f.add(dobj_c4, "bomb_body_id", [](dobj& r) -> auto& { return r.bomb_body_id; }, 2);
    f.add(dobj_c4, "bomb_unique_id", [](dobj& r) -> auto& { return r.bomb_unique_id; }, 31);
    f.add(dobj_c4, "bomb_body_offset", [](dobj& r) -> auto& { return r.bomb_body_offset; },
          mm_vec3{0.25f, -0.5f, 1.0f});
    f.add(dobj_c4, "bomb_component", [](dobj& r) -> auto& { return r.bomb_component; }, true);
    f.add(dobj_c4, "bomb_component_voxel", [](dobj& r) -> auto& { return r.bomb_component_voxel; },
          mm_vec3_s32{3, -1, 2});
    f.add(dobj_drill, "drill_segments", [](dobj& r) -> auto& { return r.drill_segments; }, 12);
    // The return type is spelled out because the accessor gives the translation inside the matrix,
    // not a member of the record. The rotation part is neither set nor compared here.
    f.add(dobj_common, "transform", [](dobj& r) -> mm_vec3_f64& { return math_mat4_f64_translation(r.transform); },
          mm_vec3_f64{100.5, 2.0, -300.25});
    f.add(dobj_common, "on_map", [](dobj& r) -> auto& { return r.on_map; }, true);
    f.add(dobj_common, "fire_size", [](dobj& r) -> auto& { return r.fire_size; }, 2.5f);
    f.add(dobj_common, "fire_magnitude", [](dobj& r) -> auto& { return r.fire_magnitude; }, 0.75f);
    f.add(dobj_common, "flare_color", [](dobj& r) -> auto& { return r.flare_color; }, mm_color8{10, 20, 30, 40});
    f.add(dobj_common, "flare_smoke", [](dobj& r) -> auto& { return r.flare_smoke; }, false);
    f.add(dobj_common, "flare_parachute", [](dobj& r) -> auto& { return r.flare_parachute; }, true);
    f.add(dobj_common, "flare_infrared", [](dobj& r) -> auto& { return r.flare_infrared; }, true);
    f.add(dobj_common, "flare_state", [](dobj& r) -> auto& { return r.flare_state; }, 5);
    f.add(dobj_common, "is_fire_lit", [](dobj& r) -> auto& { return r.is_fire_lit; }, false);
    f.add(dobj_common, "is_explosion", [](dobj& r) -> auto& { return r.is_explosion; }, true);
    f.add(dobj_common, "fire_vehicle_parent_id", [](dobj& r) -> auto& { return r.fire_vehicle_parent_id; }, 9);
    // Only element 12 of the matrix is set and compared, so this row says nothing about the other
    // elements.
    f.add(dobj_common, "parent_relative_transform", [](dobj& r) -> auto& { return r.parent_relative_transform.m[12]; },
          1.5f);
    f.add(dobj_common, "explosion_ignition_point", [](dobj& r) -> auto& { return r.explosion_ignition_point; }, 0.5f);
    f.add(dobj_common, "is_explosion_detonated", [](dobj& r) -> auto& { return r.is_explosion_detonated; }, true);
    f.add(dobj_common, "explosion_magnitude", [](dobj& r) -> auto& { return r.explosion_magnitude; }, 3.0f);
    f.add(dobj_common, "time_alive", [](dobj& r) -> auto& { return r.time_alive; }, 600);
    f.add(dobj_common, "lifespan", [](dobj& r) -> auto& { return r.lifespan; }, 3600);
    f.add(dobj_common, "movable_scale", [](dobj& r) -> auto& { return r.movable_scale; }, 2.0f);
    f.add(dobj_common, "movable_velocity", [](dobj& r) -> auto& { return r.movable_velocity; },
          mm_vec3{1.0f, -2.0f, 0.5f});
    return f;
}

// The record of the type with every saved field set, whatever the type.
void dobj_fill(dynamic_object_data& r, e_dynamic_object_type type)
{
    r.type = type;
    // Fields that the type does not save are filled too. XML leaves out values at their key
    // default, so a section written by mistake shows up only if its fields are off their defaults.
    dobj_fields().set(r);
}

struct dobj_round_trip_case
{
    e_dynamic_object_type type;
    // A key only this type writes, and one it must not.
    const char* own_key;
    // Looked up as plain text in the whole XML, so it must not be part of a longer key that the
    // type does write.
    const char* foreign_key;
};

} // namespace

TEST(dynamic_object_data, each_type_round_trips_xml_binary_xml_with_only_its_own_keys)
{
    // Without the arid content a creature is marked for deletion when read, and the
    // destroy_pending check at the end of the loop would fail for it.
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
        // The bytes come from the record read from XML, not from the first one. The data thus
        // passes through XML, binary and XML again, and a loss in either form changes the final
        // text.
        const std::vector<uint8_t> bytes = record_bytes(from_xml);
        dynamic_object_data from_bytes;
        ASSERT_TRUE(read_record_bytes(from_bytes, bytes));
        EXPECT_EQ(record_xml(from_bytes), xml);
        EXPECT_FALSE(from_bytes.destroy_pending);
    }
}

// Each type's sections hold every value set through both forms, compared on a fresh record:
// read and write share the type's turns, so a wrong one leaves the text written again as it
// was while a section is lost.
TEST(dynamic_object_data, every_type_keeps_each_value_of_its_sections_in_both_forms)
{
    world_content_flag arid(world_content_arid);
    struct type_case
    {
        e_dynamic_object_type type;
        // The sections saved on top of the common one; 0 means that only the common fields are
        // expected to survive.
        uint32_t sections;
    };
    // Characters, animals and creatures share the vitals, and C4 keeps an item next to its own
    // fields. A new type needs a row here with its mask.
    const type_case cases[] = {
        {dynamic_object_type_character, dobj_vitals | dobj_character},
        {dynamic_object_type_loot, dobj_loot},
        {dynamic_object_type_flare, 0},
        {dynamic_object_type_fire, 0},
        {dynamic_object_type_animal, dobj_vitals | dobj_animal},
        {dynamic_object_type_iceberg, 0},
        {dynamic_object_type_gun_flare, 0},
        {dynamic_object_type_vehicle_flare, 0},
        {dynamic_object_type_ammo_shell, dobj_ammo},
        {dynamic_object_type_equipment, dobj_item},
        {dynamic_object_type_c4, dobj_item | dobj_c4},
        {dynamic_object_type_grenade, 0},
        {dynamic_object_type_chaff, 0},
        {dynamic_object_type_coal, 0},
        {dynamic_object_type_meteorite, 0},
        {dynamic_object_type_glowstick, 0},
        {dynamic_object_type_creature, dobj_vitals | dobj_creature},
        {dynamic_object_type_drill_rod, dobj_drill},
    };
    const saved_fields<dynamic_object_data> fields = dobj_fields();
    dynamic_object_data fresh, filled;
    dobj_fill(filled, dynamic_object_type_character);
    // Proves that the table can detect a loss: a field whose test value equalled the initial one
    // would compare equal even if it were never saved. The type given to dobj_fill does not
    // matter, since it sets every field.
    fields.expect_all_differ(filled, fresh);
    for (const type_case& c : cases)
    {
        SCOPED_TRACE(int(c.type));
        dynamic_object_data made;
        dobj_fill(made, c.type);
        dynamic_object_data from_xml;
        ASSERT_TRUE(read_record_xml(from_xml, record_xml(made)));
        EXPECT_EQ(from_xml.type, c.type);
        // The mask keeps the other sections out of the comparison. They are filled in the source
        // but hold initial values in the copy, because the type does not save them.
        fields.expect_same(made, from_xml, dobj_common | c.sections);
        dynamic_object_data from_bytes;
        // Binary starts again from the source record, so a fault in XML cannot hide or cause one
        // here.
        ASSERT_TRUE(read_record_bytes(from_bytes, record_bytes(made)));
        EXPECT_EQ(from_bytes.type, c.type);
        fields.expect_same(made, from_bytes, dobj_common | c.sections);
    }
}

TEST(dynamic_object_data, xml_keeps_only_values_off_their_key_defaults)
{
    // Key defaults that differ from a new record's values: a new character writes them.
    dynamic_object_data fresh(1, mm_mat4_f64{}, dynamic_object_type_character);
    // A new character starts at temperature 15 and steam id -1, while the key defaults are 37 and
    // 0, so both keys must be written although nobody changed the fields.
    const std::string xml = record_xml(fresh);
    EXPECT_NE(xml.find("pseudo_temp=\"15\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("char_steam_id=\"-1\""), std::string::npos) << xml;

    // Child records that hold only defaults are left out.
    for (const char* child : {"attach_state", "inventory_data", "item_data"})
        EXPECT_EQ(xml.find(child), std::string::npos) << child;

    // At every key default, nothing but the type is left.
    dynamic_object_data animal_at_defaults(0, mm_mat4_f64{}, dynamic_object_type_animal);
    // These four fields start off their key defaults and have to be moved onto them by hand. The
    // id is already there through the 0 given to the constructor.
    animal_at_defaults.pseudo_temp = 37.0f;
    animal_at_defaults.char_steam_id = 0;
    animal_at_defaults.flare_color = {255, 255, 255, 255};
    animal_at_defaults.animal_scale = 0.0f;
    EXPECT_EQ(record_xml(animal_at_defaults), "<object type=\"59\"/>");

    // Missing keys read as their key defaults, not as a new record's values.
    world_content_flag arid(world_content_arid);
    dynamic_object_data character, animal, creature;
    // Types 1, 59 and 72 are the character, the animal and the creature. The text names nothing
    // else, so every other value comes from the key defaults.
    ASSERT_TRUE(read_record_xml(character, "<object type=\"1\"/>"));
    ASSERT_TRUE(read_record_xml(animal, "<object type=\"59\"/>"));
    ASSERT_TRUE(read_record_xml(creature, "<object type=\"72\"/>"));
    // 37 and not the 15 of a new record. If the reader kept the initial value, a record saved at
    // exactly 37, and so without the key, would come back as 15.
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
        // With no content flags a creature is marked for deletion; with the arid flag it is kept.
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
    // Pairs of the raw length and the one expected after reading; the valid range is 1 to 1000.
    // The last raw value fits only an unsigned 32-bit number: read as signed it would be
    // -294967296 and would end at the lower limit instead of the upper.
    const std::pair<uint32_t, uint32_t> cases[] = {
        {0, 1}, {1, 1}, {40, 40}, {1000, 1000}, {1001, 1000}, {4000000000u, 1000},
    };
    for (const auto& [raw, expected] : cases)
    {
        dynamic_object_data saved;
        ASSERT_TRUE(read_record_xml(saved, "<object type=\"73\" drill_segments=\"" + std::to_string(raw) + "\"/>"));
        EXPECT_EQ(saved.drill_segments, expected) << raw;

        dynamic_object_data sent(1, mm_mat4_f64{}, dynamic_object_type_drill_rod);
        // The raw number is put straight into the field so that the binary form is tried with it
        // as well, and the check is on the record that was received.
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
    // Tries every proper prefix, from no bytes at all to one byte short. Each must fail, so the
    // reader has to notice the end of the data in whichever field the cut falls. A filled
    // character is used because it has the vitals and the long character section.
    for (std::size_t size = 0; size < bytes.size(); ++size)
    {
        dynamic_object_data cut;
        EXPECT_FALSE(read_record_bytes(cut, std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(size)))) << size;
    }
    // The mission path's length, after type, id, peer, bounds, mission flag and steam id,
    // claims far more than the record holds.
    std::vector<uint8_t> forged = bytes;
    // Two bytes of 0xFF inside the length make it at least 65535. The offset is fixed: adding,
    // removing or resizing a field ahead of the path moves the length, and these numbers must then
    // move with it.
    forged[43] = 0xFF;
    forged[44] = 0xFF;
    dynamic_object_data read;
    EXPECT_FALSE(read_record_bytes(read, forged));

    // A prop writes at least what a list of records counts on.
    dynamic_object_data prop;
    // A record with nothing filled in is close to the shortest one possible. If it were shorter
    // than the constant, a list length checked against the bytes left could be refused although it
    // is right.
    EXPECT_GE(record_bytes(prop).size(), dynamic_object_data::min_binary_size);
}

TEST(dynamic_object_data, the_outfit_slot_changes_the_look_only_for_outfits)
{
    dynamic_object_data man(1, mm_mat4_f64{}, dynamic_object_type_character);
    // Slot 10 is the outfit slot, and the item placed in it decides the special outfit mesh: item
    // 74 gives mesh 17 here, and item 78 below gives mesh 20.
    man.set_inventory_slot(10, c_inventory_item(74));
    EXPECT_EQ(man.visual_data.special_outfit_mesh, 17);
    EXPECT_TRUE(man.visual_data.is_changed);

    dynamic_object_data woman(2, mm_mat4_f64{}, dynamic_object_type_character);
    woman.visual_data.is_male = false;
    woman.set_inventory_slot(10, c_inventory_item(78));
    EXPECT_EQ(woman.visual_data.special_outfit_mesh, 20);

    // An item of another class is stored but leaves the look alone.
    ASSERT_NE(c_item_data::get(c_item_data::item_equipment_flaregun).item_class, int32_t(item_class_outfit));
    // Opened first so that the checks can tell the two cases apart: an item of another class
    // leaves the parachute open, while the empty slot further down closes it.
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
    // Type 2 is not a character, so the item is not even stored and the slot stays at 0.
    crate.set_inventory_slot(10, c_inventory_item(74));
    EXPECT_EQ(crate.inventory_data.slots[10].item, 0u);
    // Slot 11 is one past the last. The largest unsigned value would be -1 as a signed index and
    // wraps to 0 when one is added, so slot 0 is checked for a stray write.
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
    // The box is shifted by the translation alone: 10 - 1 = 9 for the low x, 20 + 3 = 23 for the
    // high y and 30 - 2 = 28 for the low z.
    EXPECT_EQ(world.min.x, 9.0);
    EXPECT_EQ(world.max.y, 23.0);
    EXPECT_EQ(world.min.z, 28.0);
    // An iceberg counts as destroyed from the moment it is built, without a mark; the prop does so
    // only after mark_destroy.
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
    // True when the table has a name at all; a missing key reads as nil in Lua.
    bool has_name;
};

dobj_lua_view dobj_push(c_lua_script& script, const dynamic_object_data& record)
{
    lua_State* L = script.state;
    record.push_lua_table(L);
    dobj_lua_view view{};
    // Each lua_getfield leaves its value on the stack, so the table sinks by one each time and the
    // index goes from -1 to -5. A further read would need -6. Clearing the stack at the end drops
    // the table and all the values, so the next call starts from an empty one.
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
    // Pairs of the tick count and the expected incapacitated and dead flags. 36000 is the
    // untouched state, 35999 down to 1 is incapacitated, exactly 0 is dead, and a negative count
    // is neither. The cases sit on both sides of each border.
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
        // Both spellings of the key are in the table and must agree, since a script may use
        // either.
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
    // Lua 5.3 and later keep integers and floats apart, so this checks that the type was pushed as
    // an integer and not just as a number equal to 21.
    EXPECT_TRUE(lua_isinteger(L, -1));
    EXPECT_EQ(lua_tointeger(L, -1), 21);
    lua_getfield(L, -3, "scale");
    // 0.5 and 42 are exact in both float and double, so the values can be compared without a
    // tolerance.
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
    // Types 1 and -5 get the general name "Object", so a negative number must not be used as an
    // index. Type 70 gives an empty text and not the general name.
    const std::pair<int32_t, const char*> cases[] = {
        {2, "Crate"}, {13, "Office Chair"}, {25, "Blue Barrel"}, {69, "Coal"},
        {70, ""},     {73, "Drill Rod"},    {1, "Object"},       {-5, "Object"},
    };
    for (const auto& [type, name] : cases)
        EXPECT_EQ(text_of(dynamic_object_type_display_name(type)), name) << type;
}
