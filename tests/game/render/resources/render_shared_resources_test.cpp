/*
 * Checks the holder of shared meshes and rigs: its lookups by item and value, the file names
 * behind each item, the slots left empty, the bytes of the generated geometry and the seasonal
 * creature rigs. The lookup and deposit tests read one holder that is loaded on first use and kept
 * until the process ends, while the geometry and season tests load and release holders of their
 * own. Small helpers read floats and indices out of raw byte buffers, so vertex layouts are
 * checked at exact offsets.
 */
#include "engine/render/c_resource_manager_deferred.h"
#include "game/render/resources/c_render_shared_resources.h"
#include "game/render/resources/render_shared_item_files.h"
#include "game/services/game_rules/game_settings.h"
#include "game/world/creatures/creature_types.h"

#include "support/data_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace
{

// Gives an empty string for a handle without a resource, so a table row can write "" for a refused
// lookup. The pointer itself is followed unchecked, so a lookup has to return a handle even for an
// item outside the table.
std::string mesh_path_of(const c_render_shared_resources::mesh_handle* handle)
{
    return handle->get() != nullptr ? handle->get()->path.c_str() : "";
}

// One holder loaded from the build's data, shared by the lookup tests (release happens once,
// when the process ends, so the queue goes first and takes the events unexecuted).
struct loaded_holder
{
    // Members are destroyed in reverse order, so the holder goes before the queue it was loaded
    // through. The release in the destructor body runs while all three still exist.
    c_resource_manager_deferred deferred;
    mm_file_system files;
    c_render_shared_resources holder;

    // The last argument takes the season flags, as the creature rig test passes them; 0 sets none.
    loaded_holder() { holder.load(deferred, files, 0); }
    ~loaded_holder() { holder.release(deferred); }
};

// The local static is built by the first test that asks, so a run filtered to other tests does not
// load the data. Tests share the object and must leave it unchanged.
loaded_holder& shared_loaded_holder()
{
    static loaded_holder loaded;
    return loaded;
}

// The template argument is the vertex stride in bytes and offset counts bytes within the vertex:
// with stride 28, vertex 4 at offset 4 reads bytes 116 to 119. The bytes are copied because a
// float pointer into a byte buffer could break alignment and aliasing rules. The caller keeps
// vertex below vertex_count.
template <uint32_t size>
float float_at(const mm_geometry_data<size>& data, uint32_t vertex, uint32_t offset)
{
    float value = 0.0f;
    std::memcpy(&value, data.vertices.data + vertex * size + offset, sizeof(value));
    return value;
}

// Indices are 16 bits wide, so index i starts at byte i * 2.
template <uint32_t size>
uint16_t index_at(const mm_geometry_data<size>& data, uint32_t i)
{
    uint16_t value = 0;
    std::memcpy(&value, data.indices.data + i * 2, sizeof(value));
    return value;
}

// Years count from 1900 and months from 0 in std::tm, so 25 October 2026 is stored as 126, 9, 25.
// timegm reads the fields as UTC whatever the machine's zone, and noon keeps the date the same in
// zones less than twelve hours away.
int64_t utc_noon(int year, int month, int day)
{
    std::tm date{};
    date.tm_year = year - 1900;
    date.tm_mon = month - 1;
    date.tm_mday = day;
    date.tm_hour = 12;
    return int64_t(timegm(&date));
}

} // namespace

// For item 33 the value chooses between two states, 0 and -5 giving the unloaded meshes and 1 the
// others. For item 28 it picks the material, with 11 still answered and 12 and -1 refused. Item 0
// has a hand mesh but no item mesh, so the two lookups are checked separately.
TEST(render_shared_resources, lookups_answer_by_item_and_value_and_refuse_what_lies_outside)
{
    const c_render_shared_resources& holder = shared_loaded_holder().holder;
    struct row
    {
        int32_t item, value;
        const char* item_mesh;
        const char* hand_mesh;
    };
    // Item 13 is asked with value 9 and must still give the same two files that the item table
    // lists for it without a value.
    const row rows[] = {
        {33, 0, "meshes/equipment_speargun_unloaded.mesh", "meshes/equipment_handitem_speargun_unloaded.mesh"},
        {33, -5, "meshes/equipment_speargun_unloaded.mesh", "meshes/equipment_handitem_speargun_unloaded.mesh"},
        {33, 1, "meshes/equipment_speargun.mesh", "meshes/equipment_handitem_speargun.mesh"},
        {28, 0, "meshes/equipment_coal.mesh", "meshes/equipment_coal.mesh"},
        {28, 3, "meshes/equipment_gold_ore.mesh", "meshes/equipment_gold_ore.mesh"},
        {28, 2, "meshes/equipment_aluminum_ore.mesh", "meshes/equipment_aluminum_ore.mesh"},
        {28, 8, "meshes/equipment_aluminium_ingot.mesh", "meshes/equipment_aluminium_ingot.mesh"},
        {28, 11, "meshes/equipment_uranium_ingot.mesh", "meshes/equipment_uranium_ingot.mesh"},
        {0, 0, "", "meshes/component_inventory_outfit_diving.mesh"},
        {1, 0, "meshes/component_inventory_outfit_diving.mesh", "meshes/component_inventory_outfit_diving.mesh"},
        {74, 0, "meshes/component_inventory_outfit_bomb_disposal.mesh",
         "meshes/component_inventory_outfit_bomb_disposal.mesh"},
        {78, 0, "meshes/component_inventory_outfit_armour_vest.mesh",
         "meshes/component_inventory_outfit_armour_vest.mesh"},
        {7, 0, "meshes/equipment_cable.mesh", "meshes/equipment_handitem_cable_end.mesh"},
        {13, 9, "meshes/equipment_flaregun.mesh", "meshes/equipment_handitem_flaregun.mesh"},
        {45, 0, "meshes/equipment_shell_xs.mesh", "meshes/equipment_handitem_shell_xs.mesh"},
        // Values and items from saves and peers that the tables do not hold.
        {28, 12, "", ""},
        {28, -1, "", ""},
        {79, 0, "", ""},
        {-1, 0, "", ""},
        {INT32_MAX, 1, "", ""},
    };
    for (const row& r : rows)
    {
        // All rows fail on the same two lines, so this trace is what tells which item and value
        // broke.
        SCOPED_TRACE(testing::Message() << "item " << r.item << " value " << r.value);
        EXPECT_EQ(mesh_path_of(holder.get_item_mesh(r.item, r.value)), r.item_mesh);
        EXPECT_EQ(mesh_path_of(holder.get_hand_item_mesh(r.item, r.value)), r.hand_mesh);
    }
    // mesh_path_of would also answer "" for a resource with an empty path, so these two look at
    // the handle itself.
    EXPECT_EQ(holder.get_item_mesh(79, 0)->get(), nullptr);
    EXPECT_EQ(holder.get_hand_item_mesh(28, 12)->get(), nullptr);
}

TEST(render_shared_resources, item_files_follow_the_rule_and_its_exceptions)
{
    struct row
    {
        uint32_t item;
        const char* item_mesh;
        const char* hand_mesh;
        const char* male_rig;
        const char* female_rig;
    };
    // Rows 13 and 73 show the plain rule: the hand mesh adds handitem_ to the item's name and the
    // rigs end in that name. Outfits such as 2 and 29 use one mesh for both and the bare hands
    // rig. Among the exceptions, 16 and 22 hold an end piece, 23 and 24 share all their files, 39
    // borrows the pistol rig, and 67 and 68 share meshes but not rigs. Item 79 gives four empty
    // strings.
    const row rows[] = {
        {0, "", "meshes/component_inventory_outfit_diving.mesh", "meshes/survivor_male_hands.anim",
         "meshes/survivor_female_hands.anim"},
        {2, "meshes/component_inventory_outfit_firefighter.mesh", "meshes/component_inventory_outfit_firefighter.mesh",
         "meshes/survivor_male_hands.anim", "meshes/survivor_female_hands.anim"},
        {13, "meshes/equipment_flaregun.mesh", "meshes/equipment_handitem_flaregun.mesh",
         "meshes/survivor_male_hands_flaregun.anim", "meshes/survivor_female_hands_flaregun.anim"},
        {16, "meshes/equipment_hose.mesh", "meshes/equipment_handitem_hose_end.mesh",
         "meshes/survivor_male_hands_hose.anim", "meshes/survivor_female_hands_hose.anim"},
        {22, "meshes/equipment_rope.mesh", "meshes/equipment_handitem_rope_end.mesh",
         "meshes/survivor_male_hands_rope.anim", "meshes/survivor_female_hands_rope.anim"},
        {23, "meshes/equipment_strobe_light.mesh", "meshes/equipment_handitem_strobe_light.mesh",
         "meshes/survivor_male_hands_transponder.anim", "meshes/survivor_female_hands_transponder.anim"},
        {24, "meshes/equipment_strobe_light.mesh", "meshes/equipment_handitem_strobe_light.mesh",
         "meshes/survivor_male_hands_transponder.anim", "meshes/survivor_female_hands_transponder.anim"},
        {29, "meshes/component_inventory_outfit_hazmat.mesh", "meshes/component_inventory_outfit_hazmat.mesh",
         "meshes/survivor_male_hands.anim", "meshes/survivor_female_hands.anim"},
        {39, "meshes/equipment_rifle.mesh", "meshes/equipment_handitem_rifle.mesh",
         "meshes/survivor_male_hands_pistol.anim", "meshes/survivor_female_hands_pistol.anim"},
        {40, "meshes/equipment_rifle_ammo.mesh", "meshes/equipment_handitem_rifle_ammo.mesh",
         "meshes/survivor_male_hands_pistol_ammo.anim", "meshes/survivor_female_hands_pistol_ammo.anim"},
        {45, "meshes/equipment_shell_xs.mesh", "meshes/equipment_handitem_shell_xs.mesh",
         "meshes/survivor_male_hands_ammo_box.anim", "meshes/survivor_female_hands_ammo_box.anim"},
        {61, "meshes/equipment_shell_m.mesh", "meshes/equipment_handitem_shell_m.mesh",
         "meshes/survivor_male_hands_ammo_box.anim", "meshes/survivor_female_hands_ammo_box.anim"},
        {67, "meshes/equipment_shell_xl.mesh", "meshes/equipment_handitem_shell_xl.mesh",
         "meshes/survivor_male_hands_ammo_shell_l.anim", "meshes/survivor_female_hands_ammo_shell_l.anim"},
        {68, "meshes/equipment_shell_xl.mesh", "meshes/equipment_handitem_shell_xl.mesh",
         "meshes/survivor_male_hands_ammo_shell_xl.anim", "meshes/survivor_female_hands_ammo_shell_xl.anim"},
        {73, "meshes/equipment_whistle.mesh", "meshes/equipment_handitem_whistle.mesh",
         "meshes/survivor_male_hands_whistle.anim", "meshes/survivor_female_hands_whistle.anim"},
        {79, "", "", "", ""},
    };
    for (const row& r : rows)
    {
        SCOPED_TRACE(testing::Message() << "item " << r.item);
        const render_shared_item_files files = render_shared_item_files_get(r.item);
        // EXPECT_STREQ compares characters; EXPECT_EQ on two char pointers would compare
        // addresses.
        EXPECT_STREQ(files.item_mesh.c_str(), r.item_mesh);
        EXPECT_STREQ(files.hand_item_mesh.c_str(), r.hand_mesh);
        EXPECT_STREQ(files.male_rig.c_str(), r.male_rig);
        EXPECT_STREQ(files.female_rig.c_str(), r.female_rig);
    }
}

TEST(render_shared_resources, deposit_slots_of_kinds_6_to_11_stay_empty)
{
    const c_render_shared_resources& holder = shared_loaded_holder().holder;
    // Comparing the two conditions with each other checks both directions: slots 0 to 17 must be
    // filled and slots from 18 on must be empty.
    for (uint32_t i = 0; i < c_render_shared_resources::deposit_mesh_count; ++i)
        EXPECT_EQ(holder.deposit_meshes[i].get() == nullptr, i >= 18) << i;
    // A slot is kind * 3 plus a step from 0 to 2, so these are slots 5 and 14, and the first empty
    // slot, 18, is the start of kind 6.
    EXPECT_STREQ(holder.deposit_meshes[1 * 3 + 2].get()->path.c_str(), "meshes/deposits_iron_high.mesh");
    EXPECT_STREQ(holder.deposit_meshes[4 * 3 + 2].get()->path.c_str(), "meshes/deposits_gold_impure_full.mesh");
}

TEST(render_shared_resources, generated_geometry_is_as_handed_over)
{
    // Vertices 0 to 15 go round the rim, 16 is the apex and 17 the base centre. Sixteen side
    // triangles and sixteen cap triangles of three indices each give 96.
    const mm_geometry_data<28> cone = c_render_shared_resources::build_spot_cone();
    EXPECT_EQ(cone.vertex_count, 18u);
    EXPECT_EQ(cone.index_count, 96u);
    // Vertex 4 sits at a quarter turn; the sides meet at the apex, the cap at the base centre.
    EXPECT_NEAR(float_at(cone, 4, 0), 1.0f, 1e-6f);
    EXPECT_NEAR(float_at(cone, 4, 4), 0.0f, 1e-6f);
    // Offset 8 is z, so the apex lies at 0 and the base centre at 1.
    EXPECT_EQ(float_at(cone, 16, 8), 0.0f);
    EXPECT_EQ(float_at(cone, 17, 8), 1.0f);
    EXPECT_EQ(float_at(cone, 16, 24), -1.0f);
    // Indices 45 to 47 are the last side triangle and 93 to 95 the last cap triangle, where the
    // rim has to wrap from vertex 15 to 0 and not run on to 16. The cap lists 0 before 15, which
    // winds it the other way round the axis than the side.
    EXPECT_EQ((std::vector<uint16_t>{index_at(cone, 45), index_at(cone, 46), index_at(cone, 47)}),
              (std::vector<uint16_t>{16, 15, 0}));
    EXPECT_EQ((std::vector<uint16_t>{index_at(cone, 93), index_at(cone, 94), index_at(cone, 95)}),
              (std::vector<uint16_t>{17, 0, 15}));

    c_resource_manager_deferred deferred;
    mm_file_system files;
    // With nothing in the data folder, the geometry found in the holder below must have been
    // generated, not read from a file.
    test_data_folder empty_rom;
    {
        c_render_shared_resources holder;
        holder.load(deferred, files, 0);
        // The bounds are the lowest corner followed by the highest one, in x, y, z order; z runs
        // from the apex at 0 to the base at 1.
        EXPECT_EQ((std::vector<double>(holder.spot_cone_bounds, holder.spot_cone_bounds + 6)),
                  (std::vector<double>{-1.0, -1.0, 0.0, 1.0, 1.0, 1.0}));
        for (const c_resource_handle* geometry : {&holder.jet_quad, &holder.unit_quad, &holder.spot_cone, &holder.spiral})
            EXPECT_FALSE(geometry->empty());
        // The queue is declared outside this block, so it outlives the holder that releases into
        // it.
        holder.release(deferred);
    }

    // The grid has 129 by 129 vertices, numbered row * 129 + column, which makes 16641 and still
    // fits 16-bit indices. Its 128 by 128 quads of six indices make 98304.
    const mm_geometry_data<36> spiral = c_render_shared_resources::build_spiral();
    EXPECT_EQ(spiral.vertex_count, 16641u);
    EXPECT_EQ(spiral.index_count, 98304u);
    // Column 128 of row 0: the narrow end, fully transparent.
    const uint32_t last_of_row_0 = 128;
    // The angle is 7 pi, three and a half turns, so at radius 0.25 x comes to about -0.25 and z to
    // about 0.
    EXPECT_NEAR(float_at(spiral, last_of_row_0, 0), 0.25f * std::cos(21.99115f), 1e-5f);
    EXPECT_EQ(float_at(spiral, last_of_row_0, 4), 0.0f);
    EXPECT_NEAR(float_at(spiral, last_of_row_0, 8), 0.25f * std::sin(21.99115f), 1e-5f);
    // The colour starts at byte 12 of the vertex, so byte 15 is its fourth component, the opacity.
    EXPECT_EQ(spiral.vertices.data[last_of_row_0 * 36 + 15], 0u);
    // The middle column of row 0 is opaque; the top row fades out.
    EXPECT_EQ(spiral.vertices.data[64 * 36 + 15], 255u);
    EXPECT_EQ(spiral.vertices.data[(128 * 129 + 64) * 36 + 15], 0u);
    // Vertex 130 is row 1, column 1. Steps of 1/128 are exact in a float, so the texture
    // coordinates can be compared for equality.
    EXPECT_EQ(float_at(spiral, 129 + 1, 16), 1.0f - 1.0f / 128.0f);
    EXPECT_EQ(float_at(spiral, 129 + 1, 20), 1.0f / 128.0f);
    // Row 1 column 1 with the quad order (n, n + 1, n + 129), (n + 1, n + 129, n + 130).
    const uint32_t quad = 128 + 1;
    // Quads count 128 to a row but vertices 129, so the quad at row 1, column 1 is number 129
    // while its first corner n is vertex 130.
    EXPECT_EQ((std::vector<uint16_t>{index_at(spiral, quad * 6), index_at(spiral, quad * 6 + 1),
                                     index_at(spiral, quad * 6 + 2), index_at(spiral, quad * 6 + 3),
                                     index_at(spiral, quad * 6 + 4), index_at(spiral, quad * 6 + 5)}),
              (std::vector<uint16_t>{130, 131, 259, 131, 259, 260}));

    // The expected columns are x, y, z and the two texture coordinates. The first coordinate runs
    // from 0.375 to 0.625, the middle quarter of the texture's width.
    const mm_geometry_data<24> jet = c_render_shared_resources::build_jet_quad();
    const float jet_expected[4][5] = {{-0.375f, 0, 0, 0.375f, 0}, {-0.375f, 2, 0, 0.375f, 1},
                                      {0.375f, 2, 0, 0.625f, 1}, {0.375f, 0, 0, 0.625f, 0}};
    const mm_geometry_data<28> unit = c_render_shared_resources::build_unit_quad();
    const float unit_expected[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    // These two stop the test on a wrong count, so the loop below does not read past the buffers.
    ASSERT_EQ(jet.vertex_count, 4u);
    ASSERT_EQ(unit.vertex_count, 4u);
    EXPECT_EQ(jet.index_count, 6u);
    EXPECT_EQ(unit.index_count, 6u);
    for (uint32_t v = 0; v < 4; ++v)
    {
        for (uint32_t f = 0; f < 3; ++f)
            EXPECT_EQ(float_at(jet, v, f * 4), jet_expected[v][f]) << v;
        // The colour lies at bytes 12 to 15, between the position and the texture coordinates, so
        // the loop over three floats cannot simply run on.
        EXPECT_EQ(float_at(jet, v, 16), jet_expected[v][3]) << v;
        EXPECT_EQ(float_at(jet, v, 20), jet_expected[v][4]) << v;
        EXPECT_EQ(float_at(unit, v, 0), unit_expected[v][0]) << v;
        EXPECT_EQ(float_at(unit, v, 4), unit_expected[v][1]) << v;
        EXPECT_EQ(float_at(unit, v, 24), -1.0f) << v;
        uint32_t jet_colour = 0, unit_colour = 0;
        std::memcpy(&jet_colour, jet.vertices.data + v * 24 + 12, 4);
        std::memcpy(&unit_colour, unit.vertices.data + v * 28 + 12, 4);
        EXPECT_EQ(jet_colour, 0xFFFFFFFFu);
        EXPECT_EQ(unit_colour, 0xFFFFFFFFu);
    }
}

// Each date gets a data folder holding just one of the three variants, so the rig can load only if
// the holder asks for the path that belongs to that date.
TEST(render_shared_resources, creature_rigs_take_the_variant_of_the_season)
{
    std::string rig_bytes;
    {
        // Borrows a rig that is known to exist, to be stored under the creature's path as a
        // well-formed file. TIDEHOLLOW_DATA must be set.
        std::ifstream in(std::string(std::getenv("TIDEHOLLOW_DATA")) + "/rom/meshes/survivor_male_hands.anim",
                         std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        rig_bytes = bytes.str();
    }
    // A file that cannot be opened leaves the string empty without an error, so the test stops
    // here.
    ASSERT_FALSE(rig_bytes.empty());
    // A species whose three paths differ.
    int32_t kind = -1;
    // Takes the first species that qualifies. If two of its paths were equal, a wrong choice of
    // season could still find the file and pass.
    for (int32_t k = 0; k < creature_type_count && kind < 0; ++k)
    {
        const creature_type_info& row = *creature_types_get(k);
        if (!(row.mesh == row.mesh_halloween) && !(row.mesh == row.mesh_christmas) &&
            !(row.mesh_halloween == row.mesh_christmas))
            kind = k;
    }
    // Stops before a kind of -1 is used to look up a species.
    ASSERT_GE(kind, 0);
    const creature_type_info& row = *creature_types_get(kind);

    struct season_case
    {
        int month, day;
        const mm_string& expected;
    };
    const season_case cases[] = {
        {10, 25, row.mesh_halloween},
        {12, 20, row.mesh_christmas},
        {3, 1, row.mesh},
    };
    for (const season_case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.month << "-" << c.day);
        // Only the expected variant exists in this data folder.
        test_data_folder rom;
        rom.put(std::string("rom/") + c.expected.c_str(), rig_bytes);
        game_settings settings;
        // A static can be read by a lambda without captures. Its initialiser runs once only, so
        // the moment is assigned separately on each pass.
        static int64_t moment = 0;
        moment = utc_noon(2026, c.month, c.day);
        settings.reset(true, [] { return moment; });

        c_resource_manager_deferred deferred;
        mm_file_system files;
        c_render_shared_resources holder;
        holder.load(deferred, files, settings.season_flags);
        // The rig belongs to the creature type table, not to the holder. Release has to clear it
        // there, or the next date would begin with a rig already loaded.
        EXPECT_TRUE(creature_types_get(kind)->rig.is_loaded);
        holder.release(deferred);
        EXPECT_FALSE(creature_types_get(kind)->rig.is_loaded);
    }
}
