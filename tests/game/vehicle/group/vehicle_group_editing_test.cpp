/*
 * Exercises the editing operations of a vehicle group: loading, adding and removing parts, merging
 * bodies and testing whether bodies touch. Parts live on bodies, links refer to them by voxel
 * position, and a hinge joins a parent part to a child part on a second body, so one edit can
 * change all three. Adding a hinge creates the child's body with the next id from bodies_id, and
 * removing either half has to clean up the partner, its links and any body left empty. Tests that
 * name their first body by hand set bodies_id to match before adding a hinge, so that new ids
 * follow on.
 */
#include "engine/foundation/files/mm_file_system.h"
#include "game/vehicle/components/multibody/c_scene_vehicle_component_multibody.h"
#include "game/vehicle/framework/create_vehicle_component.h"
#include "game/vehicle/group/name_count_list.h"
#include "game/vehicle/framework/editor/vehicle_part_paint.h"
#include "tests/support/temp_folder.h"
#include "tests/support/vehicle_lifecycle_fixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

namespace
{

class vehicle_group_editing : public vehicle_lifecycle_test
{
protected:
    void SetUp() override
    {
        // Both hinge halves are needed: the tests create the a half, and the editor's add looks up
        // its partner for the second body.
        load_definitions({"01_block", "multibody_door_hinge_a", "multibody_door_hinge_b", "gate_float_abs",
                          "gate_float_greater_than"});
    }

    // A component turned by `rotation` (rows as the component stores them), ports listed.
    c_scene_vehicle_component_base* place_turned(c_scene_vehicle_body& body, const char* name, const mm_vec3_s32& at,
                                                 const int32_t (&rotation)[9])
    {
        // The rotation is copied in before add_component, so the body takes the part in already
        // turned. After the add the body holds the part, and the unique_ptr lets go to avoid a
        // second delete.
        auto made = create_vehicle_component(*definition(name), {at, &body}, body.unique_id);
        std::memcpy(made->rotation, rotation, sizeof(made->rotation));
        EXPECT_TRUE(body.add_component(made.get()));
        return made.release();
    }

    // Geometry handles the body's chunk meshes hold.
    static uint32_t mesh_handles(const c_scene_vehicle_body& body)
    {
        // Counts handles that are set, over surface and damage chunks alike. Empty ones hold
        // nothing to release and would spoil the comparison with the release queue.
        uint32_t count = 0;
        for (const body_mesh_chunk_list* list : {&body.surface_chunks, &body.damage_chunks})
            for (const body_mesh_chunk* chunk : list->chunks)
                for (const body_mesh_part* part : chunk->parts)
                    for (const c_resource_handle& geometry : part->geometry)
                        count += geometry.empty() ? 0 : 1;
        return count;
    }

    // A hinge parent placed through the editor's add: it brings its child on a new body.
    c_scene_vehicle_component_multibody* add_hinge(c_scene_vehicle_group& group, c_scene_vehicle_body& body,
                                                   const mm_vec3_s32& at, const vehicle_part_paint* paint,
                                                   c_scene_vehicle_component_base*& child)
    {
        auto made = create_vehicle_component(*definition("multibody_door_hinge_a"), {at, &body}, body.unique_id);
        // The add fills child through a reference and links the two halves. The group keeps the
        // parent from then on, so the unique_ptr gives it up below.
        EXPECT_TRUE(group.add_component(library, made.get(), paint, child));
        return made.release()->as_multibody();
    }

    static std::vector<uint32_t> ids(const c_scene_vehicle_group& group)
    {
        // Ids are listed in body order, so comparing the result also checks that the order was
        // kept.
        std::vector<uint32_t> out;
        for (const c_scene_vehicle_body* body : group.bodies)
            out.push_back(body->unique_id);
        return out;
    }
};

} // namespace

TEST_F(vehicle_group_editing, an_empty_buffer_gives_one_block_on_a_new_body)
{
    c_scene_vehicle_group group;
    // The counter is raised before use, so the new body takes 7.
    group.bodies_id = 6;
    mm_byte_buffer empty;
    group.load_for_editing(resources, library, nullptr, empty);
    ASSERT_EQ(group.bodies.size(), 1u);
    EXPECT_EQ(group.bodies.get(0)->unique_id, 7u);
    ASSERT_EQ(group.bodies.get(0)->components.size(), 1u);
    const c_scene_vehicle_component_base* block = group.find_component_at_voxel(0, 0, 0);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->definition, definition("01_block"));
    EXPECT_EQ(block->body_id, 7u);
    group.clear(resources);
}

TEST_F(vehicle_group_editing, load_file_refuses_what_is_not_a_vehicle)
{
    test_temp_folder root;
    const std::string good = root.file("good.xml");
    const std::string bad = root.file("bad.xml");
    c_scene_vehicle_group source;
    place(*source.add_body(1), "01_block", {0, 0, 0});
    vehicle_serialise_context context;
    context.definition_library = &library;
    std::ofstream(good) << source.write_xml(context).c_str();
    // The text stops in the middle of a tag, so it fails as XML before any vehicle data is
    // considered.
    std::ofstream(bad) << "<vehicle><bodies><body";

    c_scene_vehicle_group group;
    mm_queue<name_count> warnings;
    EXPECT_TRUE(group.load_file(file_system, resources, mm_string(good.c_str()), nullptr, library, warnings,
                                mm_file_root_absolute));
    EXPECT_EQ(group.bodies.size(), 1u);
    EXPECT_FALSE(group.load_file(file_system, resources, mm_string(bad.c_str()), nullptr, library, warnings,
                                 mm_file_root_absolute));
    // A failed load does not keep the earlier vehicle: the body from the good file is gone.
    EXPECT_TRUE(group.bodies.empty());
    EXPECT_FALSE(group.load_file(file_system, resources, mm_string(root.file("none.xml").c_str()), nullptr, library,
                                 warnings, mm_file_root_absolute));
    // Failure is told by the return value; nothing is added to the warnings.
    EXPECT_TRUE(warnings.empty());
}

TEST_F(vehicle_group_editing, jointed_parts_come_and_go_with_their_child_body_and_links)
{
    c_scene_vehicle_group group;
    group.bodies_id = 1;
    c_scene_vehicle_body* hull = group.add_body(1);
    place(*hull, "01_block", {0, 0, 0});
    vehicle_part_paint paint;
    paint.color_base = {10, 20, 30, 255};
    paint.surface_colors.push_back({1, 2, 3, 255});
    c_scene_vehicle_component_base* child = nullptr;
    c_scene_vehicle_component_multibody* parent = add_hinge(group, *hull, {0, 1, 0}, &paint, child);
    ASSERT_NE(child, nullptr);
    ASSERT_EQ(group.bodies.size(), 2u);
    c_scene_vehicle_body* arm = group.bodies.get(1);
    // With the counter at 1 after the hull, the arm gets id 2.
    EXPECT_EQ(arm->unique_id, 2u);
    EXPECT_EQ(child->body, arm);
    // The child sits one cell above its parent, at y = 2 for a parent at y = 1.
    EXPECT_EQ(child->voxel_position.y, 2);
    EXPECT_EQ(parent->child, child);
    EXPECT_EQ(parent->child->parent, parent);
    // The paint given for the parent reaches the child as well, both the base colour and the
    // surface list.
    EXPECT_EQ(child->color_base.g, 20);
    ASSERT_GT(child->surface_colors.size(), 0u);
    EXPECT_EQ(child->surface_colors.get(0).b, 3);
    // This block keeps the arm from being empty once the hinge child is taken off it.
    place(*arm, "01_block", {0, 3, 0});
    place(*hull, "01_block", {1, 0, 0});

    // Links at the parent, at the child, and one between the two plain blocks of the hull.
    group.links.push_back(vehicle_link{{0, 1, 0}, {0, 0, 0}, nullptr, nullptr, logic_node_type_number});
    group.links.push_back(vehicle_link{{0, 0, 0}, {1, 0, 0}, nullptr, nullptr, logic_node_type_on_off});
    group.links.push_back(vehicle_link{{0, 3, 0}, {0, 2, 0}, nullptr, nullptr, logic_node_type_number});

    c_scene_vehicle_body* partner_body = nullptr;
    // Starts as true so that the check for false proves the call wrote it.
    bool body_removed = true;
    mm_queue<vehicle_link> removed;
    EXPECT_TRUE(group.remove_component(resources, nullptr, parent, partner_body, body_removed, removed));
    EXPECT_FALSE(body_removed);
    // The arm keeps a block, so it stays and is handed back.
    EXPECT_EQ(partner_body, arm);
    // Removing the parent takes out the links at both halves: the first touches (0, 1, 0) and the
    // third touches the child at (0, 2, 0). The link between the plain blocks survives.
    EXPECT_EQ(removed.size(), 2u);
    ASSERT_EQ(group.links.size(), 1u);
    EXPECT_EQ(group.links.get(0).voxel_pos_1.x, 1);
    EXPECT_EQ(group.find_component_at_voxel(0, 2, 0), nullptr);

    // The arm's last block takes the arm with it.
    EXPECT_TRUE(group.remove_component(resources, nullptr, group.find_component_at_voxel(0, 3, 0), partner_body,
                                       body_removed, removed));
    EXPECT_TRUE(body_removed);
    EXPECT_EQ(ids(group), std::vector<uint32_t>{1});

    // A parent whose child is alone on its body removes that body too.
    parent = add_hinge(group, *group.bodies.get(0), {1, 1, 0}, nullptr, child);
    // Ids are not reused: the first arm had 2 and is gone, yet the new one gets 3.
    EXPECT_EQ(ids(group), (std::vector<uint32_t>{1, 3}));
    EXPECT_TRUE(group.remove_component(resources, nullptr, parent, partner_body, body_removed, removed));
    // Nothing is handed back because the child's body was removed. body_removed is false all the
    // same, as it speaks of the body the part itself was on, and the hull still has its blocks.
    EXPECT_EQ(partner_body, nullptr);
    EXPECT_FALSE(body_removed);
    EXPECT_EQ(ids(group), std::vector<uint32_t>{1});
    group.clear(resources);
}

TEST_F(vehicle_group_editing, merging_keeps_order_and_drops_empty_bodies)
{
    c_scene_vehicle_group group;
    for (uint32_t id = 1; id <= 4; ++id)
        group.add_body(id);
    place(*group.bodies.get(0), "01_block", {0, 0, 0});
    place(*group.bodies.get(1), "01_block", {5, 0, 0});
    place(*group.bodies.get(2), "01_block", {1, 0, 0});
    place(*group.bodies.get(2), "01_block", {2, 0, 0});
    place(*group.bodies.get(3), "01_block", {9, 0, 0});
    // Body 3, at index 2, is poured into body 1 and then leaves the list. The others keep their
    // order, and the target ends with 1 + 2 = 3 parts.
    group.merge_body_into(resources, group.bodies.get(0), group.bodies.get(2));
    EXPECT_EQ(ids(group), (std::vector<uint32_t>{1, 2, 4}));
    EXPECT_EQ(group.bodies.get(0)->components.size(), 3u);
    const c_scene_vehicle_component_base* moved = group.bodies.get(0)->find_component_at_voxel({2, 0, 0});
    ASSERT_NE(moved, nullptr);
    // Both the stored id and the pointer must follow the move; a pointer left on the old body
    // would outlive it.
    EXPECT_EQ(moved->body_id, 1u);
    EXPECT_EQ(moved->body, group.bodies.get(0));
}

TEST_F(vehicle_group_editing, loose_bodies_touch_where_surfaces_face_joined_ones_never)
{
    c_scene_vehicle_group group;
    c_scene_vehicle_body* a = group.add_body(1);
    c_scene_vehicle_body* b = group.add_body(2);
    c_scene_vehicle_body* far = group.add_body(3);
    place(*a, "01_block", {0, 0, 0});
    place(*b, "01_block", {1, 0, 0});
    place(*far, "01_block", {4, 0, 0});
    EXPECT_TRUE(group.bodies_touch(*a, *b));
    EXPECT_TRUE(group.bodies_touch(*b, *a));
    EXPECT_FALSE(group.bodies_touch(*a, *far));
    // Moved one voxel away along y, the facing blocks no longer meet.
    b->local_transform.m[13] = 0.25f;
    EXPECT_FALSE(group.bodies_touch(*a, *b));
    b->local_transform.m[13] = 0.0f;

    c_scene_vehicle_group joined;
    joined.bodies_id = 1;
    c_scene_vehicle_body* hull = joined.add_body(1);
    c_scene_vehicle_component_base* child = nullptr;
    add_hinge(joined, *hull, {0, 0, 0}, nullptr, child);
    ASSERT_NE(child, nullptr);
    // This block and the next face each other along y, so as loose bodies they would touch. The
    // hinge between the bodies is what makes the answer false, whichever body is asked first.
    place(*hull, "01_block", {1, 0, 0});
    place(*child->body, "01_block", {1, 1, 0});
    EXPECT_FALSE(joined.bodies_touch(*hull, *child->body));
    EXPECT_FALSE(joined.bodies_touch(*child->body, *hull));
}

TEST_F(vehicle_group_editing, removing_a_wired_part_tells_a_turned_partner_at_its_own_port)
{
    c_scene_vehicle_group group;
    c_scene_vehicle_body* body = group.add_body(1);
    // A quarter turn about x: the second input, one cell behind the gate, sits one cell up.
    const int32_t quarter_turn[9] = {1, 0, 0, 0, 0, 1, 0, -1, 0};
    place_turned(*body, "gate_float_greater_than", {0, 0, 0}, quarter_turn);
    c_scene_vehicle_component_base* source = place(*body, "gate_float_abs", {3, 0, 0});
    c_vehicle_logic_slot* input = group.find_logic_slot_at(0, 0, 1, 0, logic_node_type_number);
    ASSERT_NE(input, nullptr);
    // Link ends name port cells, not part origins. The source stands at (3, 0, 0) but its end is
    // (3, 0, -1), and the gate's end is the turned cell (0, 1, 0).
    group.links.push_back(vehicle_link{{3, 0, -1}, {0, 1, 0}, nullptr, nullptr, logic_node_type_number});
    // The link was pushed straight into the list, so the mark an editor connection would leave is
    // set by hand. Removal has to find this slot through the gate's rotation to clear it.
    input->editor_connected = 1;

    c_scene_vehicle_body* partner_body = nullptr;
    bool body_removed = false;
    mm_queue<vehicle_link> removed;
    EXPECT_TRUE(group.remove_component(resources, nullptr, source, partner_body, body_removed, removed));
    EXPECT_EQ(removed.size(), 1u);
    EXPECT_EQ(input->editor_connected, 0u);
    group.clear(resources);
}

TEST_F(vehicle_group_editing, a_jointed_parent_that_cannot_be_placed_takes_its_child_back)
{
    c_scene_vehicle_group group;
    group.bodies_id = 1;
    c_scene_vehicle_body* hull = group.add_body(1);
    // Occupies the cell the parent needs, while the child's cell at (0, 2, 0) stays free, so it is
    // the parent's placement that fails.
    place(*hull, "01_block", {0, 1, 0});
    auto made = create_vehicle_component(*definition("multibody_door_hinge_a"), {{0, 1, 0}, hull}, hull->unique_id);
    c_scene_vehicle_component_base* child = nullptr;
    EXPECT_FALSE(group.add_component(library, made.get(), nullptr, child));
    // A refused add leaves no trace: no child handed out, no second body, an empty child cell and
    // no child pointer on the parent. The parent was not taken over either, so the unique_ptr
    // still deletes it.
    EXPECT_EQ(child, nullptr);
    EXPECT_EQ(ids(group), std::vector<uint32_t>{1});
    EXPECT_EQ(group.find_component_at_voxel(0, 2, 0), nullptr);
    EXPECT_EQ(made->as_multibody()->child, nullptr);
    group.clear(resources);
}

TEST_F(vehicle_group_editing, a_merged_body_gives_back_its_meshes)
{
    c_scene_vehicle_group group;
    place(*group.add_body(1), "01_block", {0, 0, 0});
    place(*group.add_body(2), "01_block", {1, 0, 0});
    // Meshes must exist before the merge, or there would be nothing to give back and the count
    // below would prove nothing.
    group.rebuild_render_meshes(resources, 0);
    // Counted now because the second body no longer exists after the merge.
    const uint32_t merged_meshes = mesh_handles(*group.bodies.get(1));
    ASSERT_GT(merged_meshes, 0u);
    const uint32_t kept_meshes = mesh_handles(*group.bodies.get(0));

    // The queue may already hold work from the rebuild, so the check uses the increase rather than
    // the total.
    const uint32_t before = resources.queued_count();
    group.merge_body_into(resources, group.bodies.get(0), group.bodies.get(1));
    ASSERT_EQ(ids(group), std::vector<uint32_t>{1});
    // One release per geometry of the merged body; the kept body's meshes stay until rebuilt.
    EXPECT_EQ(resources.queued_count() - before, merged_meshes);
    EXPECT_EQ(mesh_handles(*group.bodies.get(0)), kept_meshes);
    group.clear(resources);
}
