/*
 * Tests weapon blocks made from the generated definitions: their starting values, capacity, status
 * texts, saved keys, script data and the ways a round moves. Rounds live in two places, one loaded
 * round described by ammo_type and ammo_damage, and the counts in ammo_storage, indexed by damage
 * type. They travel between blocks through coupled partners and between a block and a hand through
 * an inventory item. Most tests write the state fields directly and then call a single method, so
 * no vehicle has to be built or ticked.
 */
#include "engine/net/records/c_inventory_item.h"
#include "game/services/game_rules/game_settings.h"
#include "game/services/items/c_item_data.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/vehicle/components/weapon/ammo_item.h"
#include "game/vehicle/components/weapon/c_scene_vehicle_component_weapon.h"

#include "support/component_records.h"
#include "support/generated_definitions.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{

using weapon_block_t = c_scene_vehicle_component_weapon;

// Weapon blocks of the generated definitions, made by the factory, with the built-in texts.
class weapon_block : public test_generated_definitions
{
protected:
    void SetUp() override { localisation_register_builtin_texts(file_system); }

    // The definition is stored in the fixture before the block is made from it, so it outlives the
    // block returned to the test. The vector holds pointers, so growing it does not move
    // definitions already in use.
    std::unique_ptr<weapon_block_t> make(const std::string& name, const mm_vec3_s32& voxel = {})
    {
        definitions.push_back(load(name));
        auto made = make_component<weapon_block_t>(*definitions.back(), voxel);
        EXPECT_NE(made, nullptr) << name;
        return made;
    }

    // Builds a stack for the hand, with the number of rounds kept in the item's uses.
    static c_inventory_item rounds(uint32_t item_id, int32_t count)
    {
        c_inventory_item item(item_id);
        item.uses = count;
        return item;
    }

    std::vector<std::unique_ptr<component_definition>> definitions;
};

TEST_F(weapon_block, new_blocks_start_as_their_role_and_calibre_say)
{
    auto gun = make("weapon_gun_mg");
    EXPECT_EQ(gun->ammo_loaded, 0u);
    EXPECT_EQ(gun->ammo_type, 6);
    EXPECT_EQ(gun->ammo_damage, 1);
    EXPECT_EQ(gun->rng, 4u);
    EXPECT_EQ(gun->get_coupling_count(), 1u);
    // The block made here is a temporary that dies at the end of the statement; only its calibre
    // is of interest.
    EXPECT_EQ(make("weapon_gun_battle")->ammo_type, 12);

    // A box of a fixed calibre mirrors its kind into the selection; a new box stocks nothing.
    auto box = make("weapon_ammo_box_mg");
    EXPECT_EQ(box->property_ammo_type, 6);
    EXPECT_EQ(box->ammo_damage, 5);
    EXPECT_EQ(box->get_coupling_count(), 4u);
    auto loader = make("weapon_shell_loader_xl");
    EXPECT_EQ(loader->ammo_type, 13);
    EXPECT_EQ(loader->property_ammo_damage, 5);

    // The seed is computed in unsigned arithmetic, so a cell left of the origin wraps.
    EXPECT_EQ(make("weapon_gun_mg", {1, 2, 3})->rng, 12u);
    EXPECT_EQ(make("weapon_gun_mg", {-1, 0, 0})->rng, 27u);
}

TEST_F(weapon_block, a_light_box_holds_less_of_heavier_rounds)
{
    auto box = make("weapon_ammo_box_light");
    const struct
    {
        int32_t kind;
        uint32_t capacity;
    } cases[] = {{7, 100}, {8, 50}, {9, 20}};
    for (const auto& c : cases)
    {
        // The same box is asked three times, so the capacity has to follow the selected kind at
        // each call and cannot be fixed when the box is made.
        box->property_ammo_type = c.kind;
        EXPECT_EQ(box->weapon_capacity(), c.capacity) << c.kind;
    }
}

TEST_F(weapon_block, status_lines_show_the_rounds_held)
{
    auto box = make("weapon_ammo_box_light");
    EXPECT_EQ(std::string(box->get_status_text().c_str()), "0/100 Light Autocannon");
    // Slots 0 and 3 are the K and AP counts. The first status line sums them to 5, and only slots
    // that hold rounds get a line of their own below it.
    box->ammo_storage[0] = 3;
    box->ammo_storage[3] = 2;
    EXPECT_EQ(std::string(box->get_status_text().c_str()), "5/100 Light Autocannon\n3/K\n2/AP");

    auto gun = make("weapon_gun_mg");
    EXPECT_EQ(std::string(gun->get_status_text().c_str()), "Unloaded");
    // The gun already had a type and damage while it read "Unloaded"; the loaded count decides
    // whether they are shown.
    gun->ammo_loaded = 1;
    EXPECT_EQ(std::string(gun->get_status_text().c_str()), "Machine Gun/HE");
}

TEST_F(weapon_block, design_and_state_keys_round_trip)
{
    // The values differ from those of a new box, so that a key which is not written or not read
    // shows up as a difference after the round trip.
    auto box = make("weapon_ammo_box_light");
    box->property_ammo_type = 8;
    box->property_ammo_damage = 3;
    box->impact_sensor_threshold = c_editable_float::construct_from_value(12.5f);
    box->input_bool_0.value = true;
    box->output_float_0.value = 4.0f;
    box->electric.emp = 30;
    box->reload_counter = 9;
    box->breech_open = 1;
    box->breech_open_target = 1;
    box->ammo_shift_counter = 3;
    box->ammo_type = 8;
    box->ammo_damage = 2;
    box->ammo_loaded = 1;
    // Gives each slot its own number, 1, 11, 21, 31 and 41, so two slots swapped on the way
    // through the file would be noticed.
    for (uint32_t i = 0; i < 5; ++i)
        box->ammo_storage[i] = 10 * i + 1;
    box->ammo_shift_offset = {0.5f, -1.0f, 2.0f};
    box->is_detonated = 1;
    box->rng = 12345;
    const std::string xml = component_xml(*box, test_all_flags);
    for (const char* key : {"property_ammo_type=\"8\"", "property_ammo_damage=\"3\"", "impact_sensor_threshold",
                            "input_bool_0", "output_float_0", "input_electric", "reload_counter=\"9\"",
                            "breech_open=\"true\"", "breech_open_target=\"true\"", "ammo_shift_counter=\"3\"",
                            "ammo_type=\"8\"", "ammo_damage=\"2\"", "ammo_loaded=\"1\"", "ammo_storage0=\"1\"",
                            "ammo_storage4=\"41\"", "ammo_shift_offset", "is_detonated=\"true\"", "rng=\"12345\""})
        EXPECT_NE(xml.find(key), std::string::npos) << key << "\n" << xml;
    // The lambda supplies fresh boxes to read into, which start from their own defaults and not
    // from the values set above.
    expect_record_round_trip(*box, [&] { return make("weapon_ammo_box_light"); });

    // A file without the damage keys reads kinetic, though a new block holds "unloaded".
    auto old = make("weapon_ammo_box_light");
    ASSERT_EQ(old->property_ammo_damage, 5);
    // An empty element makes every key absent. The damage type then falls back to 0 and not to the
    // 5 of a new box, while the ammunition kind keeps the 7 it had.
    ASSERT_TRUE(read_component_xml(*old, "<c/>", test_all_flags));
    EXPECT_EQ(old->property_ammo_damage, 0);
    EXPECT_EQ(old->ammo_damage, 0);
    EXPECT_EQ(old->property_ammo_type, 7);
}

TEST_F(weapon_block, errors_and_script_data)
{
    auto gun = make("weapon_gun_light_belt");
    // One line is reported for each unconnected port, so the input message appears twice.
    EXPECT_TRUE(gun->has_error());
    EXPECT_EQ(std::string(gun->get_error_text().c_str()),
              "Electric not connected\nInput not connected\nInput not connected");
    auto box = make("weapon_ammo_box_light");
    EXPECT_FALSE(box->has_error());
    box->property_ammo_type = 8;
    box->ammo_storage[2] = 7;
    box->ammo_storage[4] = 5;
    lua_State* state = luaL_newstate();
    const int32_t table = box->push_script_data(state);
    lua_getfield(state, table, "ammo");
    lua_getfield(state, table, "capacity");
    // The ammo field was pushed first and so lies below capacity, at index -2. It is the sum over
    // the slots, 7 + 5 = 12, and the capacity is the 50 that belongs to kind 8.
    EXPECT_EQ(lua_tointeger(state, -2), 12);
    EXPECT_EQ(lua_tointeger(state, -1), 50);
    lua_close(state);
}

// A shell moving from a loader into the cannon behind it rests 30 ticks and is drawn along
// a path from the loader's rest point, through the loader's face, to the cannon's own face.
TEST_F(weapon_block, a_cannon_takes_a_shell_along_its_path)
{
    auto loader = make("weapon_shell_loader_l", {0, 0, 0});
    auto gun = make("weapon_gun_battle", {0, 0, 1});
    ASSERT_NE(loader->coupling_b.definition, nullptr);
    ASSERT_NE(gun->coupling_a.definition, nullptr);
    // Couples the two blocks by hand, in both directions. Each side needs the partner and also the
    // definition of the partner's coupling.
    loader->coupling_b.partner = gun.get();
    loader->coupling_b.partner_definition = gun->coupling_a.definition;
    gun->coupling_a.partner = loader.get();
    gun->coupling_a.partner_definition = loader->coupling_b.definition;
    loader->ammo_loaded = 1;
    loader->ammo_damage = 3;
    // The cannon does the pulling: it takes over the loader's round with its damage type, and the
    // loader is left empty.
    EXPECT_TRUE(gun->pull_ammo(nullptr));
    EXPECT_EQ(gun->ammo_loaded, 1u);
    EXPECT_EQ(gun->ammo_damage, 3);
    EXPECT_EQ(gun->ammo_shift_counter, 30u);
    EXPECT_EQ(loader->ammo_loaded, 0u);
    ASSERT_NE(gun->shell_path, nullptr);
    EXPECT_EQ(loader->shell_path, nullptr) << "a block that gave a round keeps no path";
    const mm_vec3 start = math_mat4_translation(gun->shell_path->shell_path_start);
    const mm_vec3 mid = math_mat4_translation(gun->shell_path->shell_path_mid);
    const mm_vec3 end = math_mat4_translation(gun->shell_path->shell_path_end);
    // The points are relative to the cannon. The loader one cell behind it has its rest point at z
    // -0.25, raised by 0.05, and the face between the two lies half a cell away at -0.125. The
    // middle and end points coincide because the two faces touch.
    const float expected[3][3] = {{0.0f, 0.05f, -0.25f}, {0.0f, 0.0f, -0.125f}, {0.0f, 0.0f, -0.125f}};
    const mm_vec3* got[3] = {&start, &mid, &end};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_NEAR(got[i]->x, expected[i][0], 1e-6f) << i;
        EXPECT_NEAR(got[i]->y, expected[i][1], 1e-6f) << i;
        EXPECT_NEAR(got[i]->z, expected[i][2], 1e-6f) << i;
    }
    // The cannon's own rest point is its inlet face brought to its axis.
    EXPECT_NEAR(math_mat4_translation(gun->feed_transform()).z, 0.0f, 1e-6f);
}

// Each row asks first without committing (nothing may change), then commits.
TEST_F(weapon_block, hand_loading_and_unloading)
{
    // Item ids are built from the ammunition kind and the damage type, so the two machine gun ids
    // below differ from this one only in damage.
    const uint32_t mg_k = ammo_item_id(6, 0);
    const uint32_t mg_he = ammo_item_id(6, 1);
    const uint32_t mg_ap = ammo_item_id(6, 3);
    const uint32_t light_k = ammo_item_id(7, 0);
    // The rows list stock, loaded round and hand item before and after. The after columns apply
    // only to a commit of a possible move; in all other passes the before columns are expected
    // again.
    struct hand_case
    {
        const char* what;
        const char* block;
        bool unload;
        uint32_t stored[5];
        uint32_t loaded;
        c_inventory_item item;
        bool possible;
        uint32_t stored_after[5];
        uint32_t loaded_after;
        uint32_t item_after;
        int32_t count_after;
    };
    // The boxes here hold 200 rounds and a stack 50. A box with 150 has room for 50 of the 80
    // offered, which leaves 30 in the hand. Unloading 70 kinetic rounds fills one stack and leaves
    // 20, and a stack of 45 takes just 5 more.
    const hand_case cases[] = {
        {"a gun refuses another kind", "weapon_gun_mg", false, {}, 0, rounds(light_k, 10), false, {}, 0, light_k, 10},
        {"a gun takes one of its kind", "weapon_gun_mg", false, {}, 0, rounds(mg_he, 10), true, {}, 1, mg_he, 9},
        {"a gun already loaded takes none", "weapon_gun_mg", false, {}, 1, rounds(mg_he, 10), false, {}, 1, mg_he, 10},
        {"the last round empties the item", "weapon_gun_mg", false, {}, 0, rounds(mg_k, 1), true, {}, 1, 0, 0},
        {"a small feed takes any small calibre", "weapon_belt_link_mg", false, {}, 0, rounds(light_k, 3), true, {}, 1,
         light_k, 2},
        {"a box takes what fits", "weapon_ammo_box_mg", false, {0, 150, 0, 0, 0}, 0, rounds(mg_k, 80), true,
         {50, 150, 0, 0, 0}, 0, mg_k, 30},
        {"a box takes the whole stack", "weapon_ammo_box_mg", false, {}, 0, rounds(mg_ap, 20), true, {0, 0, 0, 20, 0},
         0, 0, 0},
        {"a full box takes none", "weapon_ammo_box_mg", false, {200}, 0, rounds(mg_k, 5), false, {200}, 0, mg_k, 5},
        {"unloading gives kinetic first", "weapon_ammo_box_mg", true, {70, 0, 0, 30, 0}, 0, {}, true,
         {20, 0, 0, 30, 0}, 0, mg_k, 50},
        {"a held stack is topped up with its own type", "weapon_ammo_box_mg", true, {70, 0, 0, 30, 0}, 0,
         rounds(mg_ap, 45), true, {70, 0, 0, 25, 0}, 0, mg_ap, 50},
        {"a full stack takes none", "weapon_ammo_box_mg", true, {70}, 0, rounds(mg_k, 50), false, {70}, 0, mg_k, 50},
        {"a gun unloads into its stack", "weapon_gun_mg", true, {}, 1, rounds(mg_he, 7), true, {}, 0, mg_he, 8},
        {"a bertha refuses loading", "weapon_gun_bertha", false, {}, 0, rounds(ammo_item_id(13, 1), 1), false, {}, 0,
         ammo_item_id(13, 1), 1},
        {"a bertha refuses unloading", "weapon_gun_bertha", true, {}, 1, {}, false, {}, 1, 0, 0},
    };
    for (const hand_case& c : cases)
    {
        SCOPED_TRACE(c.what);
        for (bool commit : {false, true})
        {
            // A new block and a new copy of the item serve each pass, so the trial pass cannot
            // influence the committing one.
            auto block = make(c.block);
            std::copy(std::begin(c.stored), std::end(c.stored), block->ammo_storage);
            block->ammo_loaded = c.loaded;
            c_inventory_item item = c.item;
            const bool done = c.unload ? block->unload_to_item(item, commit) : block->load_from_item(item, commit);
            // The answer must be the same with and without commit, so that a caller can ask first
            // and rely on it.
            EXPECT_EQ(done, c.possible);
            const bool changed = commit && c.possible;
            for (uint32_t i = 0; i < 5; ++i)
                EXPECT_EQ(block->ammo_storage[i], changed ? c.stored_after[i] : c.stored[i]) << i;
            EXPECT_EQ(block->ammo_loaded, changed ? c.loaded_after : c.loaded);
            EXPECT_EQ(item.item, changed ? c.item_after : c.item.item);
            // With no item left in the hand, the number of uses has no meaning and is not
            // compared.
            if (item.item != 0)
            {
                EXPECT_EQ(item.uses, changed ? c.count_after : c.item.uses);
            }
            if (changed && c.unload)
            {
                // A stack that received rounds has to carry the colour of its damage type, found
                // by decoding the item id it ended up with.
                EXPECT_EQ(math_color8_to_u32(item.color), ammo_damage_color(ammo_item_decode(item.item).damage));
            }
        }
    }
}

// A state file may hold any numbers: a kind that is no ammunition, a damage type beyond the
// box's slots and counts whose sum passes 32 bits.
TEST_F(weapon_block, forged_state_stays_bounded)
{
    auto box = make("weapon_ammo_box_light");
    ASSERT_TRUE(read_component_xml(*box,
                                   "<c ammo_type=\"99\" ammo_damage=\"9\" ammo_loaded=\"1\" "
                                   "ammo_storage0=\"4294967295\" ammo_storage1=\"4294967295\" "
                                   "ammo_storage2=\"4294967295\" ammo_storage3=\"4294967295\" "
                                   "ammo_storage4=\"4294967295\"/>",
                                   test_state_flags));
    // Five full 32-bit counts add up to 21474836475. A 32-bit sum would wrap to 4294967291, so the
    // total has to be kept in 64 bits.
    EXPECT_EQ(box->get_stored_total(), 5ull * 0xFFFFFFFFull);
    // Searching backwards from position 0 can match only at the start, so this compares the
    // beginning of the text and leaves the lines for the single slots open.
    EXPECT_EQ(std::string(box->get_status_text().c_str()).rfind("21474836475/100 Unloaded", 0), 0u);
    // A box this full takes nothing by hand or from a neighbour.
    c_inventory_item item = rounds(ammo_item_id(7, 0), 5);
    // The stock is far above the capacity. An unsigned "capacity minus stock" would wrap to a huge
    // amount of free room, so the refusal shows that this case is handled.
    EXPECT_FALSE(box->load_from_item(item, true));

    auto gun = make("weapon_gun_light");
    gun->ammo_type = 99;
    gun->ammo_damage = 9;
    gun->ammo_loaded = 1;
    // A kind outside the known range is shown as "Unloaded", and an unknown damage type adds
    // nothing after the slash.
    EXPECT_EQ(std::string(gun->get_status_text().c_str()), "Unloaded/");
    c_inventory_item hand;
    // No item can stand for such a round, so unloading is refused and the round stays in the gun.
    EXPECT_FALSE(gun->unload_to_item(hand, true));
    EXPECT_EQ(gun->ammo_loaded, 1u);
    // A round of a damage type no box counts is refused like a round of another kind.
    auto other = make("weapon_ammo_box_light");
    // The kinds are made equal on purpose. Only the damage type 9, beyond the five slots, is then
    // left as a reason to refuse the round.
    other->property_ammo_type = 99;
    EXPECT_FALSE(other->take_round_from(*gun));
    EXPECT_EQ(other->get_stored_total(), 0u);
    // A refused round must remain with the giver, neither lost nor counted twice.
    EXPECT_EQ(gun->ammo_loaded, 1u);
}

} // namespace
