#pragma once

#include "game/logic/c_scene_vehicle_component_microprocessor.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/definitions/library/component_definition_library.h"
#include "game/vehicle/framework/create_vehicle_component.h"

#include "support/document_text.h"
#include "support/generated_definitions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// Microcontroller blocks of the generated "microprocessor" definition (all eight mirror
// variants, with its piece meshes), placed on real bodies and saved and read as the
// vehicle file does.
class test_microprocessor_blocks : public test_generated_definitions
{
protected:
    void SetUp() override
    {
        library.primary_definitions.push_back(
            library.load_definition(file_system, resources, mm_string("microprocessor"), sounds));
        context.definition_library = &library;
        context.flags = vehicle_serialise_context::flag_structure;
    }

    const component_definition* variant(uint32_t mirror_flags = 0) const
    {
        return component_definition_library::find_variant(&library, mm_string("microprocessor"), mirror_flags);
    }

    // A factory-made block with a default design, not on a body; owned by the caller.
    std::unique_ptr<c_scene_vehicle_component_microprocessor> make_block(uint32_t mirror_flags = 0,
                                                                        const mm_vec3_s32& voxel = {})
    {
        vehicle_voxel_address address;
        address.voxel_position = voxel;
        auto made = create_vehicle_component(*variant(mirror_flags), address, 1);
        EXPECT_NE(made, nullptr);
        return std::unique_ptr<c_scene_vehicle_component_microprocessor>(made.release()->as_microprocessor());
    }

    // The block as the editor places it: the design is set, the block rebuilt and its ports
    // registered, then it joins the body (which owns it).
    c_scene_vehicle_component_microprocessor* place(c_scene_vehicle_body& body,
                                                    std::unique_ptr<c_scene_vehicle_component_microprocessor> block)
    {
        block->body_id = body.unique_id;
        block->refresh_from_definition();
        block->register_slots();
        block->resize_surface_colors();
        EXPECT_TRUE(body.add_component(block.get()));
        return block.release();
    }

    std::string write_body(c_scene_vehicle_body& body, uint32_t flags = vehicle_serialise_context::flag_structure)
    {
        vehicle_serialise_context with = context;
        with.flags = flags;
        mm_document doc(mm_document_xml, 1);
        doc.serialise_child_with(doc.archive, "body", false, [&](mm_document& d, mm_xml_node* node) {
            EXPECT_TRUE(body.serialise(with, d, node, 3));
        });
        return xml_of(doc);
    }

    bool read_body(c_scene_vehicle_body& body, const std::string& xml)
    {
        mm_document doc(mm_document_xml, 0);
        EXPECT_TRUE(doc.from_string(mm_string(xml.c_str())));
        bool result = false;
        doc.serialise_child_with(doc.archive, "body", false, [&](mm_document& d, mm_xml_node* node) {
            result = body.serialise(context, d, node, 3);
        });
        return result;
    }

    // The run-time state of every block of the body, as a vehicle-state file holds it.
    std::string write_state(c_scene_vehicle_body& body)
    {
        vehicle_serialise_context state = context;
        state.flags = vehicle_serialise_context::flag_runtime_state;
        mm_document doc(mm_document_xml, 1);
        doc.serialise_child_with(doc.archive, "state", false,
                                 [&](mm_document& d, mm_xml_node* node) { body.serialise_state(state, d, node); });
        return xml_of(doc);
    }

    void read_state(c_scene_vehicle_body& body, const std::string& xml)
    {
        vehicle_serialise_context state = context;
        state.flags = vehicle_serialise_context::flag_runtime_state;
        mm_document doc(mm_document_xml, 0);
        ASSERT_TRUE(doc.from_string(mm_string(xml.c_str())));
        doc.serialise_child_with(doc.archive, "state", false,
                                 [&](mm_document& d, mm_xml_node* node) { body.serialise_state(state, d, node); });
    }

    static c_scene_vehicle_component_microprocessor* block_at(c_scene_vehicle_body& body, uint32_t index)
    {
        return index < body.components.size() ? body.components.get(index)->as_microprocessor() : nullptr;
    }

    component_definition_library library;
    vehicle_serialise_context context;
};

// A design whose block covers w × l cells along x and z.
inline std::unique_ptr<microprocessor_definition> test_microcontroller_footprint(uint32_t w, uint32_t l)
{
    auto design = std::make_unique<microprocessor_definition>();
    design->width = w;
    design->length = l;
    design->build_block_shape();
    return design;
}

// An IO node of the type and mode at (x, 0, z) of the design, with its bridge.
inline microprocessor_io_node& test_add_io_node(microprocessor_definition& design, int32_t type, int32_t mode,
                                                int32_t x, int32_t z = 0)
{
    microprocessor_io_node& io = design.add_io_node();
    io.node.type = type;
    io.node.mode = mode;
    io.node.position = {x, 0, z};
    design.rebuild_io_bridge(io);
    return io;
}

// Wires the output IO node's bridge to the input IO node's bridge: the design passes the
// input straight through.
inline void test_wire_bridges(microprocessor_io_node& from, microprocessor_io_node& to)
{
    c_microprocessor_logic_node_input* input = to.bridge->inputs.get(0);
    input->component_id = from.component_id;
    input->node_index = 0;
}
