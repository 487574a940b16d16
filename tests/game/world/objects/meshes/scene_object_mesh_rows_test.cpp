/*
 * Checks the property rows that three static mesh kinds add for editing, and that using a row
 * changes the object. Each object fills a container, its own rows are fetched by index after the
 * base rows, and their callbacks are called with the row's own user_data as an editor would. Two
 * kinds share the same material choice, so one helper checks it for both.
 */
#include "game/world/objects/properties/c_properties_element_container.h"
#include "game/world/objects/meshes/c_scene_object_meshes.h"

#include <gtest/gtest.h>

namespace
{

// The rows of the base come first.
constexpr uint32_t mesh_rows_base_count = 7;

// Gives null both for an index past the end and for a row of another type, so callers test the
// pointer before using it.
template <class row_t>
row_t* mesh_rows_at(c_properties_element_container& rows, uint32_t index)
{
    EXPECT_LT(index, rows.rows.size());
    return index < rows.rows.size() ? dynamic_cast<row_t*>(rows.rows.get(index)) : nullptr;
}

// The field is taken by reference to the object's own member, which shows that the setter reached
// that object.
void mesh_rows_expect_material_choice(c_properties_element_mode* material, uint32_t& field)
{
    ASSERT_NE(material, nullptr);
    EXPECT_STREQ(material->label.c_str(), "Physics Material");
    ASSERT_EQ(material->options.size(), 2u);
    EXPECT_STREQ(material->options.get(0).name.c_str(), "default");
    EXPECT_EQ(material->options.get(1).value, 1);
    EXPECT_STREQ(material->options.get(1).name.c_str(), "lava");
    material->setter(material->user_data, 1);
    EXPECT_EQ(field, 1u);
    // Starts at a value no option uses, so a getter that writes nothing is noticed.
    int32_t shown = -1;
    material->getter(material->user_data, &shown);
    EXPECT_EQ(shown, 1);
}

} // namespace

TEST(scene_object_mesh_rows, each_static_kind_adds_its_rows_after_the_base_rows_and_commits_them)
{
    c_scene_object_static_mesh mesh;
    c_properties_element_container mesh_rows;
    mesh.populate_properties(mesh_rows);
    ASSERT_EQ(mesh_rows.rows.size(), mesh_rows_base_count + 2);
    // With 7 base rows, the two added ones are at index 7 and 8.
    auto* additive = mesh_rows_at<c_properties_element_bool>(mesh_rows, mesh_rows_base_count);
    auto* factor = mesh_rows_at<c_properties_element_f32>(mesh_rows, mesh_rows_base_count + 1);
    ASSERT_NE(additive, nullptr);
    ASSERT_NE(factor, nullptr);
    additive->callback(additive->user_data, true);
    factor->callback(factor->user_data, 0.25f);
    EXPECT_TRUE(mesh.is_volcanic_additive);
    EXPECT_EQ(mesh.additive_factor, 0.25f);

    c_scene_object_physics_static rock;
    c_properties_element_container rock_rows;
    rock.populate_properties(rock_rows);
    ASSERT_EQ(rock_rows.rows.size(), mesh_rows_base_count + 2);
    auto* kinematic = mesh_rows_at<c_properties_element_bool>(rock_rows, mesh_rows_base_count);
    ASSERT_NE(kinematic, nullptr);
    kinematic->callback(kinematic->user_data, true);
    EXPECT_TRUE(rock.is_kinematic);
    mesh_rows_expect_material_choice(mesh_rows_at<c_properties_element_mode>(rock_rows, mesh_rows_base_count + 1),
                                     rock.physics_material_type);

    c_scene_object_physics_mesh_static pier;
    c_properties_element_container pier_rows;
    pier.populate_properties(pier_rows);
    ASSERT_EQ(pier_rows.rows.size(), mesh_rows_base_count + 2);
    // The order is the reverse of the previous kind: material at 7, then the bool at 8.
    mesh_rows_expect_material_choice(mesh_rows_at<c_properties_element_mode>(pier_rows, mesh_rows_base_count),
                                     pier.physics_material_type);
    auto* volcanic = mesh_rows_at<c_properties_element_bool>(pier_rows, mesh_rows_base_count + 1);
    ASSERT_NE(volcanic, nullptr);
    volcanic->callback(volcanic->user_data, true);
    EXPECT_TRUE(pier.is_volcanic);
}
