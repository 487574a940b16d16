/*
 * Builds vehicle components, snapshots them into construction records and checks that a record is
 * enough to bring back an equal component. construct_from_component writes the state through a
 * binary document, restore reads it into a new component, and saved_form turns original and result
 * into XML text for comparison. Further tests cover what copies of a record own and share, when a
 * record of a second component is kept, and the record of two merged bodies. A record points to
 * its definition without owning it, so the definition must outlive it.
 */
#include "game/logic/c_scene_vehicle_component_microprocessor.h"
#include "game/vehicle/framework/editor/c_scene_object_construction_info_merge_bodies.h"
#include "game/vehicle/framework/editor/c_scene_object_construction_info_vehicle_component.h"
#include "game/vehicle/components/multibody/c_scene_vehicle_component_multibody.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/create_vehicle_component.h"

#include "support/document_text.h"
#include "support/generated_definitions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

using record_t = c_scene_object_construction_info_vehicle_component;

class construction_records : public test_generated_definitions
{
protected:
    std::unique_ptr<c_scene_vehicle_component_base> make(const component_definition& definition, mm_vec3_s32 voxel,
                                                         uint32_t body_id)
    {
        vehicle_voxel_address address;
        address.voxel_position = voxel;
        return create_vehicle_component(definition, address, body_id);
    }

    // What the vehicle editor does to bring a removed component back.
    std::unique_ptr<c_scene_vehicle_component_base> restore(const record_t& record)
    {
        // The factory needs definition, address and body id before any state can be read, so they
        // come from the record's own fields.
        std::unique_ptr<c_scene_vehicle_component_base> component =
            create_vehicle_component(*record.definition, record.address, record.body_id);
        if (component == nullptr)
            return nullptr;
        // The rotation also comes from a field of the record, not from the state bytes, and all
        // nine entries are copied.
        std::copy(std::begin(record.rotation), std::end(record.rotation), std::begin(component->rotation));
        // The 0 makes this document read; the documents that take snapshots are made with 1 and
        // write.
        mm_document document(mm_document_binary, 0);
        document.from_buffer(record.state_bytes);
        vehicle_serialise_context context;
        // The flags select which parts serialise visits, so reading has to use the same set that
        // the bytes were written with.
        context.flags = vehicle_serialise_context::flag_structure;
        document.serialise_child_with(nullptr, "", false,
                                      [&](mm_document& d, mm_xml_node* n) { component->serialise(context, d, n); });
        // A failed read is reported but does not stop the test; the component is still returned,
        // and the caller's comparison then shows what differs.
        EXPECT_FALSE(document.failed());
        return component;
    }

    // Writes the component as XML text, so a mismatch shows the differing fields. Runtime state is
    // included although restore reads structure alone; the two texts agree because the tests leave
    // the runtime state as it was created.
    static std::string saved_form(c_scene_vehicle_component_base& component)
    {
        mm_document document(mm_document_xml, 1);
        vehicle_serialise_context context;
        context.flags = vehicle_serialise_context::flag_structure | vehicle_serialise_context::flag_runtime_state;
        document.serialise_child_with(document.archive, "c", false,
                                      [&](mm_document& d, mm_xml_node* n) { component.serialise(context, d, n); });
        return xml_of(document);
    }
};

// Takes each definition through the whole path: build, recolour and turn the original, snapshot
// it, restore from the record and compare the two saved forms.
TEST_F(construction_records, a_snapshot_restores_into_an_equal_component)
{
    for (const char* name : {"01_block", "steam_turbine", "door_dock_small", "microprocessor"})
    {
        SCOPED_TRACE(name);
        std::unique_ptr<component_definition> definition = load(name);
        std::unique_ptr<c_scene_vehicle_component_base> component = make(*definition, {3, -1, 2}, 5);
        ASSERT_NE(component, nullptr);
        // A microcontroller takes its surfaces from its design, as the editor builds it.
        if (c_scene_vehicle_component_microprocessor* block = component->as_microprocessor())
        {
            block->refresh_from_definition();
            block->register_slots();
            block->resize_surface_colors();
        }
        component->color_base = mm_color8{10, 20, 30, 255};
        component->color_base_3 = mm_color8{0, 0, 255, 255};
        // Index 1 is written next, so at least two surfaces are needed.
        ASSERT_GT(component->surface_colors.size(), 1u);
        component->surface_colors.set(1, mm_color8{255, 0, 0, 255});
        // A quarter turn about the y axis in place of the identity. Entries 2 and 6 hold 1 and -1,
        // so a transposed copy would swap their signs and fail the checks below.
        const int32_t turned[9] = {0, 0, 1, 0, 1, 0, -1, 0, 0};
        std::copy(std::begin(turned), std::end(turned), std::begin(component->rotation));

        // The editor's document is reused from snapshot to snapshot.
        mm_document document(mm_document_binary, 1);
        // Uses the document once for a component in its initial state; if bytes of that snapshot
        // stayed behind, the restore from the second record would go wrong.
        record_t spoiled;
        spoiled.construct_from_component(make(*definition, {}, 1).get(), document);
        record_t record;
        record.construct_from_component(component.get(), document);
        EXPECT_EQ(record.definition, definition.get());
        EXPECT_EQ(record.body_id, 5u);
        EXPECT_EQ(record.address.voxel_position.x, 3);
        EXPECT_EQ(record.rotation[2], 1);
        // No second component is linked here, so the secondary record stays null and its body id
        // 0.
        EXPECT_EQ(record.secondary.get(), nullptr);
        EXPECT_EQ(record.secondary_body_id, 0u);
        EXPECT_GT(record.state_bytes.size, 0u);

        std::unique_ptr<c_scene_vehicle_component_base> restored = restore(record);
        ASSERT_NE(restored, nullptr);
        EXPECT_EQ(saved_form(*restored), saved_form(*component));
        EXPECT_EQ(restored->rotation[6], -1);
        EXPECT_EQ(restored->body_id, 5u);
    }
}

// Follows one record through two copies and three deletions. State bytes and links are duplicated,
// so each record frees its own; the secondary record is shared and has to live until its last
// holder is gone.
TEST_F(construction_records, a_copy_owns_its_bytes_and_links_and_shares_the_secondary_record)
{
    std::unique_ptr<component_definition> parent_definition = load("multibody_door_hinge_a");
    std::unique_ptr<component_definition> child_definition = load("multibody_door_hinge_b");
    ASSERT_TRUE(parent_definition->is_multibody_parent());
    std::unique_ptr<c_scene_vehicle_component_base> parent = make(*parent_definition, {}, 1);
    std::unique_ptr<c_scene_vehicle_component_base> child = make(*child_definition, {0, 1, 0}, 9);
    ASSERT_NE(parent->as_multibody(), nullptr);
    // construct_from_component follows this pointer to the second component, which the local child
    // still owns at that point.
    parent->as_multibody()->child = child->as_multibody();
    child->color_base_2 = mm_color8{1, 2, 3, 255};
    child->color_additive = mm_color8{9, 9, 9, 9};
    ASSERT_GT(child->surface_colors.size(), 0u);
    child->surface_colors.set(0, mm_color8{7, 7, 7, 255});

    mm_document document(mm_document_binary, 1);
    // Made with new so that the test can choose when each record dies.
    auto* record = new record_t();
    record->construct_from_component(parent.get(), document);
    ASSERT_NE(record->secondary.get(), nullptr);
    EXPECT_EQ(record->secondary_body_id, 9u);
    // The packed value has r in the lowest byte: 1, 2, 3, 255 becomes 0xFF030201.
    EXPECT_EQ(math_color8_to_u32(record->secondary.get()->color_base_2), 0xFF030201u);
    ASSERT_EQ(record->secondary.get()->surface_colors.count, child->surface_colors.size());
    EXPECT_EQ(record->secondary.get()->surface_colors.data[0].r, 7);
    vehicle_link link;
    link.voxel_pos_1 = mm_vec3_s32{4, 5, 6};
    link.type = logic_node_type_electric;
    record->links.push_back(link);
    record->links.push_back(vehicle_link{});

    auto* copy = new record_t(*record);
    EXPECT_EQ(copy->secondary.get(), record->secondary.get());
    EXPECT_EQ(copy->secondary_body_id, 9u);
    EXPECT_EQ(copy->definition, record->definition);
    ASSERT_EQ(copy->state_bytes.size, record->state_bytes.size);
    // Equal bytes at different addresses mean a deep copy; a shared buffer would be freed twice
    // once both records are deleted.
    EXPECT_NE(copy->state_bytes.data, record->state_bytes.data);
    EXPECT_EQ(bytes_of(copy->state_bytes), bytes_of(record->state_bytes));
    ASSERT_EQ(copy->links.size(), 2u);
    // at gives the place of an entry and get its contents: the places must differ while the
    // contents agree.
    EXPECT_NE(copy->links.at(0), record->links.at(0));
    EXPECT_EQ(copy->links.get(0).voxel_pos_1.z, 6);
    EXPECT_EQ(copy->links.get(0).type, logic_node_type_electric);

    // The secondary record outlives the first record that let it go.
    c_scene_object_construction_info* base = record;
    // Deleting through the base type relies on a virtual destructor there; without it the bytes,
    // the links and the share in the secondary record would not be released properly.
    delete base;
    EXPECT_EQ(copy->secondary.get()->surface_colors.data[0].g, 7);
    auto* second_copy = new record_t(*copy);
    delete copy;
    // The share went from record to copy to second_copy, which is now the last holder, so the next
    // delete ends the secondary record too.
    EXPECT_EQ(math_color8_to_u32(second_copy->secondary.get()->color_base_2), 0xFF030201u);
    delete second_copy;
}

// A secondary record needs two things: the parent flag in the definition and a linked child. The
// first half has the link without the flag, the second the flag without the link, and neither
// keeps a record.
TEST_F(construction_records, only_a_multibody_parent_keeps_a_secondary_record)
{
    // The secondary part's own definition lacks the parent flag, even as a multibody.
    std::unique_ptr<component_definition> child_definition = load("multibody_door_hinge_b");
    std::unique_ptr<c_scene_vehicle_component_base> part = make(*child_definition, {}, 2);
    std::unique_ptr<c_scene_vehicle_component_base> other = make(*child_definition, {}, 3);
    ASSERT_NE(part->as_multibody(), nullptr);
    part->as_multibody()->child = other->as_multibody();
    mm_document document(mm_document_binary, 1);
    record_t record;
    record.construct_from_component(part.get(), document);
    EXPECT_EQ(record.secondary.get(), nullptr);
    EXPECT_EQ(record.secondary_body_id, 0u);

    // A parent whose secondary part is not linked yet has nothing to keep either.
    std::unique_ptr<component_definition> parent_definition = load("multibody_door_hinge_a");
    std::unique_ptr<c_scene_vehicle_component_base> lone_parent = make(*parent_definition, {}, 4);
    record_t lone;
    lone.construct_from_component(lone_parent.get(), document);
    EXPECT_EQ(lone.secondary.get(), nullptr);
}

// A null component is accepted: the record keeps its initial state, with no definition, no bytes
// and ones on the rotation's diagonal. Copying it must then cope with an empty byte buffer.
TEST(construction_records_plain, a_record_without_a_component_stays_empty_and_so_does_its_copy)
{
    mm_document document(mm_document_binary, 1);
    record_t record;
    record.construct_from_component(nullptr, document);
    EXPECT_EQ(record.definition, nullptr);
    EXPECT_EQ(record.state_bytes.size, 0u);
    EXPECT_EQ(record.rotation[0], 1);
    EXPECT_EQ(record.rotation[4], 1);
    record_t copy(record);
    EXPECT_EQ(copy.state_bytes.size, 0u);
    EXPECT_EQ(copy.definition, nullptr);
}

TEST(construction_records_plain, a_merge_record_keeps_its_positions_in_order)
{
    mm_queue<mm_vec3_s32> positions;
    positions.push_back(mm_vec3_s32{3, 0, 0});
    positions.push_back(mm_vec3_s32{-1, 2, 5});
    positions.push_back(mm_vec3_s32{0, 0, -7});
    auto* merge = new c_scene_object_construction_info_merge_bodies(4, 9, positions);
    // Empties the caller's queue, so the checks below hold only if the record took a copy of its
    // own.
    positions.clear();
    EXPECT_EQ(merge->kept_body_id, 4u);
    EXPECT_EQ(merge->merged_body_id, 9u);
    ASSERT_EQ(merge->positions.size(), 3u);
    // Each entry has a different value in the coordinate that is read, so a changed order would
    // show.
    EXPECT_EQ(merge->positions.get(0).x, 3);
    EXPECT_EQ(merge->positions.get(1).z, 5);
    EXPECT_EQ(merge->positions.get(2).z, -7);
    c_scene_object_construction_info* base = merge;
    delete base;
}

} // namespace
