/*
 * Checks which meshes a component definition loads for its kind, and which it leaves alone. The
 * first group loads generated definitions and meshes from the game's data folder, either through
 * the library as a set of variants or one by one. The second group writes tiny definitions and
 * mesh files of its own, so that an index count or a mesh count tells which file was read and what
 * is still held. Both tell a set that was never asked for, which has no resource manager, from one
 * that was asked for but did not load.
 */
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/render/mm_mesh_file.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/meshes/mesh_raycast.h"

#include "support/definition_files.h"
#include "support/generated_definitions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

// A set the loader asked for keeps the manager it was asked through, loaded or not.
bool asked(const c_mesh_set& set)
{
    return set.resource_manager != nullptr;
}

// A null handle gives an empty string, so a failed comparison prints a readable difference instead
// of reading through null.
std::string path_of(const mm_shared_data<c_resource_mesh>& mesh)
{
    return mesh.get() == nullptr ? std::string() : std::string(mesh.get()->path.c_str());
}

// The checks run from left to right: the handle must be non-null before its mesh is read, and a
// mesh that loaded but has no parts does not count.
bool holds_mesh(const mm_shared_data<c_resource_mesh>& mesh)
{
    return mesh.get() != nullptr && mesh.get()->is_loaded() && mesh.get()->parts.count != 0;
}

// The definitions and meshes the build writes into the game's data folder, loaded through
// the library.
class generated_kind_meshes : public test_generated_definitions
{
protected:
    // The result is indexed by the variant flags: 0 is the plain variant and 1 the one mirrored in
    // x.
    test_definition_variants load_variants(const std::string& name)
    {
        return library.load_definition(file_system, resources, mm_string(name.c_str()), sounds)->variants;
    }

    component_definition_library library;
};

TEST_F(generated_kind_meshes, each_kind_loads_its_extra_meshes)
{
    struct expectation
    {
        const char* name;
        // Each check is a function of its own, so a failed ASSERT leaves that check alone and the
        // loop goes on to the next definition.
        std::function<void(const test_definition_variants&)> check;
    };
    const expectation cases[] = {
        {"instrument_display",
         [](const test_definition_variants& v) {
             ASSERT_EQ(v[0]->composite_type, 2);
             ASSERT_NE(v[0]->kind_meshes, nullptr);
             // Every instrument set must have opaque ranges as well as being loaded; a file
             // without opaque parts would fail here.
             for (const c_mesh_set& set : v[0]->kind_meshes->instrument_mesh_sets)
                 EXPECT_TRUE(set.loaded && !set.opaque_ranges.empty());
             // The seven mirrored variants carry no kind meshes at all, so code that uses them has
             // to take the pointer from variant 0 or test it for null.
             for (uint8_t flags = 1; flags < 8; ++flags)
                 EXPECT_EQ(v[flags]->kind_meshes, nullptr);
         }},
        {"warhead_small",
         [](const test_definition_variants& v) {
             ASSERT_EQ(v[0]->weapon_type, 1);
             EXPECT_EQ(v[0]->kind_meshes, nullptr);
         }},
        {"gun_belt_straight",
         [](const test_definition_variants& v) {
             ASSERT_EQ(v[0]->weapon_type, 3);
             ASSERT_NE(v[0]->kind_meshes, nullptr);
             // Being loaded says nothing about which ranges a set has, so set 4 is looked at
             // separately below.
             for (const c_mesh_set& set : v[0]->kind_meshes->weapon_mesh_sets)
                 EXPECT_EQ(set.loaded, 1);
             // The muzzle flash is light only.
             EXPECT_TRUE(v[0]->kind_meshes->weapon_mesh_sets[4].opaque_ranges.empty());
             EXPECT_FALSE(v[0]->kind_meshes->weapon_mesh_sets[4].additive_ranges.empty());
         }},
        {"wheel_advanced_3",
         [](const test_definition_variants& v) {
             // The flag and the wheel type are asserted first because they explain the result:
             // wheel meshes but no suspension and no track.
             ASSERT_TRUE(v[0]->flags & component_definition::flag_no_suspension);
             ASSERT_EQ(v[0]->wheel_type, 0);
             ASSERT_NE(v[0]->kind_meshes, nullptr);
             const component_kind_meshes& m = *v[0]->kind_meshes;
             for (const auto& mesh : m.suspension_meshes)
                 EXPECT_EQ(mesh.get(), nullptr);
             EXPECT_EQ(m.track_mesh.get(), nullptr);
             // For this wheel mesh_0_name is a stem, not a file name: each detail level adds its
             // own suffix and extension to it.
             const std::string base = v[0]->mesh_0_name.c_str();
             const char* const suffixes[3] = {"_l.mesh", "_m.mesh", "_h.mesh"};
             for (int i = 0; i < 3; ++i)
             {
                 EXPECT_EQ(path_of(m.wheel_meshes[i]), base + suffixes[i]);
                 EXPECT_TRUE(holds_mesh(m.wheel_meshes[i]));
             }
         }},
        {"wheel_advanced_3_sus",
         [](const test_definition_variants& v) {
             ASSERT_NE(v[0]->kind_meshes, nullptr);
             const component_kind_meshes& m = *v[0]->kind_meshes;
             const std::string base = v[0]->mesh_0_name.c_str();
             // The order of the suffixes is the order of the slots in suspension_meshes, so
             // swapping two slots would fail on the path.
             const char* const suffixes[4] = {"_wishbone.mesh", "_plate.mesh", "_sus_base.mesh", "_sus_spring.mesh"};
             for (int i = 0; i < 4; ++i)
             {
                 EXPECT_EQ(path_of(m.suspension_meshes[i]), base + suffixes[i]);
                 EXPECT_TRUE(holds_mesh(m.suspension_meshes[i]));
             }
             EXPECT_TRUE(holds_mesh(m.wheel_meshes[2]));
         }},
        {"wheel_tank_7",
         [](const test_definition_variants& v) {
             ASSERT_EQ(v[0]->wheel_type, 3);
             ASSERT_NE(v[0]->kind_meshes, nullptr);
             const component_kind_meshes& m = *v[0]->kind_meshes;
             EXPECT_EQ(path_of(m.track_mesh), "meshes/component_tank_track_large.mesh");
             EXPECT_TRUE(holds_mesh(m.track_mesh));
             // With wheel type 3 the name is used whole, without a detail suffix, and only the
             // first wheel slot is filled.
             EXPECT_EQ(path_of(m.wheel_meshes[0]), v[0]->mesh_0_name.c_str());
             EXPECT_TRUE(holds_mesh(m.wheel_meshes[0]));
             EXPECT_EQ(m.wheel_meshes[1].get(), nullptr);
             EXPECT_TRUE(holds_mesh(m.suspension_meshes[0]));
         }},
        {"steam_piston",
         [](const test_definition_variants& v) {
             // Makes sure both names are present; otherwise the sets expected below could be
             // absent for lack of a name.
             ASSERT_FALSE(v[0]->mesh_1_name.empty() || v[0]->mesh_2_name.empty());
             for (uint32_t set : {0u, 2u, 3u, 4u})
                 EXPECT_EQ(v[0]->mesh_sets[set].loaded, 1) << set;
             // The x-mirrored variant loads the sets that every variant loads, and no other.
             const component_definition& x = *v[1];
             EXPECT_EQ(x.mesh_sets[3].loaded, 1);
             EXPECT_EQ(x.mesh_sets[4].loaded, 1);
             // Sets 0 and 2 are loaded in variant 0 but not even requested here. Testing the
             // manager, not the loaded field, tells this apart from a load that failed.
             for (uint32_t set : {0u, 1u, 2u, 5u})
                 EXPECT_FALSE(asked(x.mesh_sets[set])) << set;
         }},
        {"inventory_small",
         [](const test_definition_variants& v) {
             ASSERT_NE(v[0]->kind_meshes, nullptr);
             const component_kind_meshes& m = *v[0]->kind_meshes;
             for (uint32_t item = 0; item < component_kind_meshes::inventory_item_count; ++item)
             {
                 // Item 0 and items 42 to 71 have no mesh. For example, 41 must hold one, 42 must
                 // not, and 72 must again.
                 const bool pictured = (item >= 1 && item <= 41) || item >= 72;
                 EXPECT_EQ(holds_mesh(m.inventory_item_meshes[item]), pictured) << item;
             }
             EXPECT_EQ(path_of(m.speargun_unloaded_mesh),
                       "meshes/component_inventory_equipment_speargun_unloaded.mesh");
             // Both strobes read one file once.
             EXPECT_EQ(m.inventory_item_meshes[23].get(), m.inventory_item_meshes[24].get());
         }},
        {"microprocessor",
         [](const test_definition_variants& v) {
             ASSERT_NE(v[0]->kind_meshes, nullptr);
             const component_kind_meshes& m = *v[0]->kind_meshes;
             for (const c_mesh_set& set : m.microprocessor_mesh_sets)
                 EXPECT_EQ(set.loaded, 1);
             // Looks at the manager rather than the loaded field, so a request that failed would
             // be noticed too.
             EXPECT_FALSE(asked(v[0]->mesh_sets[0])) << "its own named set is not loaded";
             EXPECT_EQ(m.microprocessor_face_geometry[0].shape, 1u);
             EXPECT_FALSE(m.microprocessor_face_geometry[0].indices.empty());
             // The two faces are built with different geometry, the second needing more indices
             // than the first.
             EXPECT_GT(m.microprocessor_face_geometry[1].indices.size(),
                       m.microprocessor_face_geometry[0].indices.size());
         }},
    };
    for (const expectation& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.check(load_variants(c.name));
    }
}

TEST_F(generated_kind_meshes, every_mesh_a_definition_asks_for_is_there)
{
    // Counts the sets really examined. Sets that were not asked for are skipped, so without the
    // final check the test would pass even if nothing were requested.
    int checked = 0;
    for (const auto& [name, path] : files())
    {
        SCOPED_TRACE(name);
        std::unique_ptr<component_definition> d = load(name);
        for (const c_mesh_set& set : d->mesh_sets)
        {
            if (!asked(set))
                continue;
            // Once asked for, a set must both load and have something to draw. Glass ranges alone
            // would not be enough here.
            EXPECT_EQ(set.loaded, 1);
            EXPECT_FALSE(set.opaque_ranges.empty() && set.additive_ranges.empty());
            ++checked;
        }
        if (d->kind_meshes == nullptr)
            continue;
        const component_kind_meshes& m = *d->kind_meshes;
        // Pointers to the handles let single meshes and arrays be checked in one loop; they stay
        // valid because the definition lives until the end of this pass.
        std::vector<const mm_shared_data<c_resource_mesh>*> handles = {&m.track_mesh, &m.speargun_unloaded_mesh};
        for (const auto& mesh : m.wheel_meshes)
            handles.push_back(&mesh);
        for (const auto& mesh : m.suspension_meshes)
            handles.push_back(&mesh);
        for (const auto& mesh : m.inventory_item_meshes)
            handles.push_back(&mesh);
        // A null handle means the kind did not ask for that mesh; one that is set must hold parts.
        for (const auto* mesh : handles)
            if (mesh->get() != nullptr)
            {
                EXPECT_TRUE(holds_mesh(*mesh)) << path_of(*mesh);
            }
    }
    EXPECT_GT(checked, 600);
}

TEST_F(generated_kind_meshes, component_meshes_face_outwards_in_their_paint_keys)
{
    test_definition_variants gate = load_variants("gate_bool_or");
    const c_mesh_set& set = gate[0]->mesh_sets[0];
    ASSERT_TRUE(set.loaded);
    EXPECT_FALSE(set.glass_ranges.empty());
    EXPECT_FALSE(set.additive_ranges.empty());
    // From the side, a ray meets the outside of the body (the first paint key); from inside
    // the body it meets only back faces.
    float distance = 0.0f;
    uint32_t color = 0;
    // Starts at x = 1 and travels towards -x, slightly below the centre, so it comes to the body
    // from outside.
    const mm_ray from_side{{1.0, -0.06, 0.0}, {-1.0, 0.0, 0.0}};
    ASSERT_TRUE(mesh_raycast_triangles(set, from_side, mm_mat4_f64{}, distance, false, color));
    // Read from the low byte up, 0xFF007DFF is red 255, green 125, blue 0 and alpha 255.
    EXPECT_EQ(color, 0xFF007DFFu);
    const mm_ray from_inside{{0.0, -0.06, 0.0}, {-1.0, 0.0, 0.0}};
    EXPECT_FALSE(mesh_raycast_triangles(set, from_inside, mm_mat4_f64{}, distance, false, color));
}

using definition_kind_meshes = test_definition_files;

// One triangle per 1 + `size` rows, so each file can be told apart by its index count.
std::string mesh_bytes(uint32_t size)
{
    mm_mesh_file file;
    std::vector<mm_vf_pos_clr_normal>& v = file.vertex_lists.emplace_back().vertices;
    v = {{0, 0, 0, 0xFFFFFFFFu, 0, 1, 0}, {1, 0, 0, 0xFFFFFFFFu, 0, 1, 0}, {0, 0, 1, 0xFFFFFFFFu, 0, 1, 0}};
    // The loop includes `size`, so even size 0 gives one triangle: size 0 makes 3 indices and size
    // 26 makes 81.
    for (uint32_t i = 0; i <= size; ++i)
        file.indices.insert(file.indices.end(), {0, 2, 1});
    mm_mesh_file::sub_mesh& s = file.sub_meshes.emplace_back();
    // Taken after the indices are filled in, so the sub-mesh covers all of them.
    s.index_count = uint32_t(file.indices.size());
    s.bounds.max = {1.0, 0.0, 1.0};
    mm_byte_buffer bytes;
    EXPECT_TRUE(file.write(bytes));
    // The length is passed along because the binary data contains zero bytes, at which a plain C
    // string would end.
    return std::string(reinterpret_cast<const char*>(bytes.data), bytes.size);
}

TEST_F(definition_kind_meshes, instrument_sets_take_the_files_of_their_indices)
{
    // A name's place in this list is the index of the set expected to load it, so the order
    // matters.
    const char* const files[27] = {
        "panel",           "dial",           "dial_dynamic",     "dial_backlight",    "indicator",
        "indicator_dynamic", "gauge",        "gauge_dynamic",    "gauge_backlight",   "button",
        "button_dynamic",  "seven_segment",  "seven_segment_seg_1", "seven_segment_seg_2", "seven_segment_seg_3",
        "seven_segment_seg_4", "seven_segment_seg_5", "seven_segment_seg_6", "seven_segment_seg_7", "arrow_up",
        "arrow_up_dynamic", "flip_button",   "flip_button_dynamic", "radial",         "radial_dynamic",
        "bar",             "bar_dynamic"};
    // File i gets i + 1 triangles, which makes its index count unique among the 27.
    for (uint32_t i = 0; i < 27; ++i)
        put(std::string("rom/meshes/component_instrument_display_") + files[i] + ".mesh", mesh_bytes(i));

    std::unique_ptr<component_definition> display = load("<definition type=\"38\" composite_type=\"2\"/>");
    ASSERT_NE(display->kind_meshes, nullptr);
    // Set 0 must have 3 indices, set 1 must have 6 and set 26 must have 81; a set that read
    // another set's file shows a different count.
    for (uint32_t i = 0; i < 27; ++i)
        EXPECT_EQ(display->kind_meshes->instrument_mesh_sets[i].index_data.count, 3 * (i + 1)) << files[i];

    // Only composite type 2 gets the instrument sets; its neighbours on both sides, and 0, get no
    // kind meshes.
    for (const char* other : {"0", "1", "3"})
        EXPECT_EQ(load(std::string("<definition type=\"38\" composite_type=\"") + other + "\"/>")->kind_meshes,
                  nullptr)
            << other;
}

TEST_F(definition_kind_meshes, sets_loaded_without_condition_take_even_an_empty_name)
{
    // A seat asks for set 0 whatever its name; a basic block only when named.
    std::unique_ptr<component_definition> seat = load("<definition type=\"1\"/>");
    // The manager is stored although nothing was loaded, which shows that the load was attempted
    // with the empty name.
    EXPECT_EQ(seat->mesh_sets[0].resource_manager, &resources);
    EXPECT_EQ(seat->mesh_sets[0].loaded, 0);
    EXPECT_FALSE(asked(seat->mesh_sets[2]));
    EXPECT_FALSE(asked(load("<definition type=\"9\"/>")->mesh_sets[0]));
    // Mirrored variants of a seat ask for nothing.
    EXPECT_FALSE(asked(load("<definition type=\"1\"/>", 4)->mesh_sets[0]));
}

TEST_F(definition_kind_meshes, only_the_parent_of_a_multibody_stays_placeable)
{
    // The argument selects the variant, while the flags attribute in the XML belongs to the
    // definition. The outcome depends on the attribute and is the same in all eight variants.
    for (uint8_t flags = 0; flags < 8; ++flags)
    {
        SCOPED_TRACE(int(flags));
        EXPECT_EQ(load("<definition type=\"7\"/>", flags)->unlocked, 0);
        // Bit 128 does not help: a definition of type 7 stays unlocked only with bit 64 set.
        EXPECT_EQ(load("<definition type=\"7\" flags=\"128\"/>", flags)->unlocked, 0);
        EXPECT_EQ(load("<definition type=\"7\" flags=\"64\"/>", flags)->unlocked, 1);
        // Other kinds keep it.
        EXPECT_EQ(load("<definition type=\"9\"/>", flags)->unlocked, 1);
    }
}

TEST_F(definition_kind_meshes, a_second_load_lets_go_of_the_first_loads_meshes)
{
    // Only the first detail file is written, so only wheel mesh 0 is expected to hold geometry.
    put("rom/meshes/w_l.mesh", mesh_bytes(0));
    auto wheel = std::make_unique<component_definition>();
    put("rom/data/definitions/w.xml", "<definition type=\"41\" mesh_0_name=\"meshes/w\" flags=\"8388608\"/>");
    // Both passes load into the same object, so the second has to replace what the first one left
    // there.
    for (int i = 0; i < 2; ++i)
        wheel->load_file(m_files, mm_string("data/definitions/w.xml"), resources, 0, sounds);
    ASSERT_NE(wheel->kind_meshes, nullptr);
    ASSERT_TRUE(holds_mesh(wheel->kind_meshes->wheel_meshes[0]));
    // Three meshes are counted although this test writes only one mesh file. The count must not
    // grow with the second load.
    EXPECT_EQ(resources.mesh_count(), 3u);
    // Destroying the component gives up its handles. A handle left over from the first load would
    // keep the count above zero.
    wheel.reset();
    EXPECT_EQ(resources.mesh_count(), 0u);
}

} // namespace
