/*
 * The tests call the editor's page builder, its setters and its commands directly, then read the
 * results back from the panel rows and the definition. The setters take the editor itself plus a
 * value, and find the entry to change through the selection fields (selected_voxel,
 * selected_coupling, selected_surface, and surface_list for which surface list is meant). A test
 * therefore puts its entries and its selection in place before it calls a setter. Rows belong to
 * the page last built, so a test looks them up again after filling another page.
 */
#include "engine/platform/mm_platform.h"
#include "engine/ui/dev_ui/mm_dev_ui_layout.h"
#include "game/editors/component/c_application_state_component_editor.h"
#include "game/editors/component/component_editor_setters.h"
#include "game/services/c_application_data.h"

#include "loaded_component_editor.h"
#include "support/data_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
namespace set = component_editor_setters;

class component_editor_panel : public loaded_component_editor
{
protected:
    // Gives the first choice row with this label, or null when the page has none, so callers
    // assert on the result before using it.
    c_properties_element_mode* choice(const char* label)
    {
        // Rows of other kinds fail the cast and are skipped, even if their label matches.
        for (c_properties_element* row : editor->properties.rows)
            if (auto* mode = dynamic_cast<c_properties_element_mode*>(row); mode != nullptr && mode->label == mm_string(label))
                return mode;
        return nullptr;
    }
    // Copies the option names in row order, so the list can be compared after the row itself is
    // gone.
    static std::vector<std::string> names(const c_properties_element_mode& row)
    {
        std::vector<std::string> out;
        for (const auto& o : row.options)
            out.emplace_back(o.name.c_str());
        return out;
    }
};

// The table pairs a page kind and an entry index with the row count expected: {1, 0, 13} is the
// one voxel present, {1, 1, 0} an index past it, and {7, 0, 0} a kind that has no page.
TEST_F(component_editor_panel, each_kind_builds_its_page_and_an_absent_entry_builds_none)
{
    editor->definition.type = 9;
    auto* surface = new component_surface_definition();
    editor->definition.surfaces.push_back_owned(surface);
    editor->definition.logic_nodes.push_back(component_logic_node_definition());
    editor->definition.couplings.push_back(component_coupling_definition());
    const struct
    {
        int32_t kind;
        int32_t index;
        uint32_t rows;
    } cases[] = {{0, 0, 23}, {1, 0, 13}, {1, 1, 0}, {2, 0, 3}, {2, 1, 0}, {3, 0, 4}, {4, 0, 6}, {4, 3, 0}, {7, 0, 0}};
    for (const auto& c : cases)
    {
        // Moved away from -10 before each fill, so the check below proves that the fill resets the
        // scroll, for an empty page too.
        editor->properties.panel->y = 55;
        editor->fill_property_panel(c.kind, c.index);
        EXPECT_EQ(editor->properties.rows.size(), c.rows) << c.kind << " " << c.index;
        // The kind is recorded even when no rows were built.
        EXPECT_EQ(editor->panel_kind, c.kind);
        EXPECT_EQ(editor->properties.panel->y, -10);
    }
    // Kind 2 now looks in the buoyancy list, which is empty, so the index that gave 3 rows above
    // gives none.
    editor->surface_list = 1;
    editor->fill_property_panel(2, 0);
    EXPECT_EQ(editor->properties.rows.size(), 0u);
}

TEST_F(component_editor_panel, choice_rows_list_their_options_in_stepping_order)
{
    c_properties_element_mode* type = choice("type");
    ASSERT_NE(type, nullptr);
    const std::vector<std::string> types = names(*type);
    // Must stop the test on a mismatch, because the lines below index into the list.
    ASSERT_EQ(types.size(), 60u);
    EXPECT_EQ(types[4], "wheel");
    EXPECT_EQ(types[5], "wheel (advanced)");
    EXPECT_EQ(types[6], "engine");
    EXPECT_EQ(types.back(), "oil rig");
    ASSERT_NE(choice("category"), nullptr);
    EXPECT_EQ(names(*choice("category")).size(), 16u);

    editor->fill_property_panel(1, 0);
    ASSERT_NE(choice("physics shape"), nullptr);
    EXPECT_EQ(names(*choice("physics shape")).size(), 42u);
    EXPECT_EQ(names(*choice("physics shape")).back(), "inv pyramid 4x4d");

    editor->definition.surfaces.push_back_owned(new component_surface_definition());
    editor->fill_property_panel(2, 0);
    ASSERT_NE(choice("shape"), nullptr);
    EXPECT_EQ(names(*choice("shape")).size(), 67u);
}

TEST_F(component_editor_panel, a_new_type_rebuilds_the_page_at_the_next_step)
{
    // The address of the first row identifies the page: while it stays the same, the rows have not
    // been rebuilt.
    c_properties_element* first = editor->properties.rows.at(0) != nullptr ? *editor->properties.rows.at(0) : nullptr;
    set::set_type(editor.get(), 9);
    EXPECT_EQ(editor->definition.type, 9);
    EXPECT_EQ(editor->rebuild_panel, 1);
    // The setter merely raises rebuild_panel. The old rows stay in place until update_editing
    // builds the new page and clears the flag.
    EXPECT_EQ(*editor->properties.rows.at(0), first);
    // A rebuild scrolls the column back to its top.
    editor->properties.panel->y = 55;
    editor->update_editing(platform);
    EXPECT_EQ(editor->rebuild_panel, 0);
    EXPECT_EQ(editor->properties.panel->y, -10);
    EXPECT_EQ(editor->properties.rows.size(), 23u);
}

// Magnitudes drop the sign (-3 is stored as 3), angles go from degrees to radians (45 becomes
// 0.785398), and plain values are kept as entered, negative ones included. A light angle of 0 is
// stored as 0.1 radians rather than 0.
TEST_F(component_editor_panel, converting_setters_store_what_the_field_means)
{
    component_definition& d = editor->definition;
    const struct
    {
        void (*setter)(void*, float);
        float entry;
        float* field;
        float stored;
    } cases[] = {
        {&set::set_magnitude<&component_definition::max_motor_force>, -3.0f, &d.max_motor_force, 3.0f},
        {&set::set_magnitude<&component_definition::cable_length>, 2.0f, &d.cable_length, 2.0f},
        {&set::set_light_fov, 90.0f, &d.light_fov, 1.5707964f},
        {&set::set_light_fov, 0.0f, &d.light_fov, 0.1f},
        {&set::set_light_fov, 30.0f, &d.light_fov, 30.0f * 0.0174532924f},
        {&set::set_degrees<&component_definition::dynamic_min_rotation>, 45.0f, &d.dynamic_min_rotation, 0.785398f},
        {&set::set_plain<&component_definition::mass>, -2.5f, &d.mass, -2.5f},
    };
    for (const auto& c : cases)
    {
        c.setter(editor.get(), c.entry);
        // Checked right after its own setter, since three of the cases write the same light_fov.
        EXPECT_NEAR(*c.field, c.stored, 1e-6f) << c.entry;
    }
    // Setting the light angle also sets the camera's field of view. The value left is that of the
    // last light_fov case, 30 degrees, so reordering those cases changes what is expected here.
    EXPECT_FLOAT_EQ(editor->camera.field_of_view, 30.0f * 0.0174532924f);
}

TEST_F(component_editor_panel, multibody_parent_and_child_exclude_each_other)
{
    uint32_t& flags = editor->definition.flags;
    const uint32_t parent = component_definition::flag_multibody_parent;
    const uint32_t child = component_definition::flag_multibody_child;
    // Bit 0 is an unrelated flag that has to survive every change below.
    flags = parent | 1u;
    // Index 7 switches the child flag and index 6 the parent flag; turning one on clears the
    // other.
    set::set_definition_flag(editor.get(), 7, true);
    EXPECT_EQ(flags, child | 1u);
    set::set_definition_flag(editor.get(), 6, true);
    EXPECT_EQ(flags, parent | 1u);
    // Turning off a flag that is already off must leave its opposite alone.
    set::set_definition_flag(editor.get(), 7, false);
    EXPECT_EQ(flags, parent | 1u);
}

TEST_F(component_editor_panel, quarter_turns_apply_in_the_voxels_own_frame_and_undo)
{
    const mm_mat3_s32 identity;
    component_voxel_definition& v = *editor->definition.voxels.at(0);
    set::turn_voxel_y(editor.get(), 0);
    // Read in threes, the entries are where x, y and z end up: x goes to -z, y stays, z goes to x.
    const int32_t turned[9] = {0, 0, -1, 0, 1, 0, 1, 0, 0};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(v.physics_shape_rotation.m[i], turned[i]) << i;
    // The second argument picks the direction, so 1 undoes 0. The x and z turns below rely on
    // starting from the identity again.
    set::turn_voxel_y(editor.get(), 1);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(v.physics_shape_rotation.m[i], identity.m[i]) << i;

    // x then z is not z then x: the second turn comes before the first.
    set::turn_voxel_x(editor.get(), 0);
    set::turn_voxel_z(editor.get(), 0);
    // Here x goes to z, y to -x and z to -y. Turning about the fixed axes instead would give {0,
    // 1, 0, 0, 0, 1, 1, 0, 0}.
    const int32_t x_then_z[9] = {0, 0, 1, -1, 0, 0, 0, -1, 0};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(v.physics_shape_rotation.m[i], x_then_z[i]) << i;
}

TEST_F(component_editor_panel, entry_setters_reach_the_selected_entry_and_ignore_a_missing_one)
{
    editor->definition.couplings.push_back(component_coupling_definition());
    editor->definition.couplings.push_back(component_coupling_definition());
    editor->selected_coupling = 1;
    set::set_coupling_type(editor.get(), mm_string("MyType"));
    set::set_coupling_name(editor.get(), mm_string("Hitch A"));
    // Both coupling texts are stored in lower case.
    EXPECT_STREQ(editor->definition.couplings.at(1)->coupling_type.c_str(), "mytype");
    EXPECT_STREQ(editor->definition.couplings.at(1)->coupling_name.c_str(), "hitch a");
    EXPECT_EQ(editor->definition.couplings.at(0)->coupling_type.length, 0u);

    // One past the two couplings; the calls from here on select entries that do not exist and must
    // change nothing.
    editor->selected_coupling = 2;
    set::set_coupling_type(editor.get(), mm_string("x"));
    editor->selected_voxel = 5;
    set::set_voxel_flag(editor.get(), 3, true);
    set::turn_voxel_x(editor.get(), 0);
    editor->selected_surface = 0;
    set::set_surface_shape(editor.get(), 2);
    // A marker value: the getter has to leave it untouched when no surface is selected.
    int32_t out = 77;
    set::get_surface_shape(editor.get(), &out);
    EXPECT_EQ(out, 77);
    // The voxel that does exist keeps its flags, so a bad index does not fall back to entry 0.
    EXPECT_EQ(editor->definition.voxels.at(0)->flags, 1u);
}

// A shape chosen for a buoyancy surface is built with its back faces, one of the default list
// without: the same surface in each list ends with twice the triangles in the buoyancy one.
TEST_F(component_editor_panel, the_shape_setter_builds_a_buoyancy_surface_two_sided)
{
    editor->definition.surfaces.push_back_owned(new component_surface_definition());
    editor->definition.buoyancy_surfaces.push_back_owned(new component_surface_definition());
    editor->selected_surface = 0;
    const component_surface_definition& plain = **editor->definition.surfaces.at(0);
    const component_surface_definition& buoyant = **editor->definition.buoyancy_surfaces.at(0);
    // Both lists hold a surface at index 0, so surface_list alone decides which one the setter
    // builds.
    editor->surface_list = 0;
    set::set_surface_shape(editor.get(), 1);
    editor->surface_list = 1;
    set::set_surface_shape(editor.get(), 1);
    EXPECT_EQ(plain.shape, 1);
    EXPECT_EQ(buoyant.shape, 1);
    // Without this, two empty meshes would pass the comparison below, as 0 equals twice 0.
    ASSERT_GT(plain.triangles.indices.size(), 0u);
    EXPECT_EQ(buoyant.triangles.indices.size(), 2 * plain.triangles.indices.size());
    EXPECT_EQ(buoyant.triangles_outlined.indices.size(), 2 * plain.triangles_outlined.indices.size());
}

// Apply builds every surface of both lists again from its shape: the buoyancy ones with their
// back faces, the default ones without.
TEST_F(component_editor_panel, apply_builds_the_buoyancy_surfaces_two_sided_and_the_others_one_sided)
{
    for (auto* list : {&editor->definition.surfaces, &editor->definition.buoyancy_surfaces})
    {
        auto* surface = new component_surface_definition();
        // Written straight to the field, bypassing the setter, so the triangles checked below come
        // from the apply command, 17.
        surface->shape = 1;
        list->push_back_owned(surface);
    }
    const component_surface_definition& plain = **editor->definition.surfaces.at(0);
    const component_surface_definition& buoyant = **editor->definition.buoyancy_surfaces.at(0);
    editor->handle_ui_command(platform, 17);
    ASSERT_GT(plain.triangles.indices.size(), 0u);
    EXPECT_EQ(buoyant.triangles.indices.size(), 2 * plain.triangles.indices.size());
    EXPECT_EQ(buoyant.triangles_outlined.indices.size(), 2 * plain.triangles_outlined.indices.size());
}

// The stored name is the file's name without folder or extension. A refused path leaves the
// earlier name in place.
TEST_F(component_editor_panel, a_child_or_extender_is_named_only_by_a_file_that_reads_as_a_definition)
{
    component_definition& d = editor->definition;
    set::set_child_component(editor.get(), mm_string("data/definitions/01_block.xml"));
    EXPECT_STREQ(d.child_name.c_str(), "01_block");
    set::set_extender_component(editor.get(), mm_string("data/definitions/01_block_static.xml"));
    EXPECT_STREQ(d.extender_name.c_str(), "01_block_static");
    test_data_folder rom;
    // Readable XML, but its root element is not a definition.
    rom.put("rom/data/vehicle.xml", "<vehicle mass=\"2\"/>");
    // A proper definition whose file name leaves nothing once the extension is removed.
    rom.put("rom/data/definitions/.xml", "<definition/>");
    // In order: a missing file, a folder, a path that climbs out with "..", a wrong root element
    // and an empty name.
    for (const char* path : {"data/definitions/no_such_block.xml", "data/definitions", "../rom/x.xml", "data/vehicle.xml",
                             "data/definitions/.xml"})
    {
        set::set_child_component(editor.get(), mm_string(path));
        EXPECT_STREQ(d.child_name.c_str(), "01_block") << path;
    }
    // A file straight below the folder is named whole.
    rom.put("rom/pipe.xml", "<definition/>");
    set::set_child_component(editor.get(), mm_string("pipe.xml"));
    EXPECT_STREQ(d.child_name.c_str(), "pipe");
}

} // namespace
