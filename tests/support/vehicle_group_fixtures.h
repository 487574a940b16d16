#pragma once

#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"
#include "tests/support/vehicle_body_fixtures.h"

#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>
#include <memory>
#include <vector>

// Definitions and components for vehicle tests, built in memory: each definition lives as
// long as the fixture, each port it hands out too.
class test_vehicle_parts
{
public:
    // A definition of the type over the cells, with logic nodes {cell, node type}.
    struct node_at
    {
        mm_vec3_s32 cell;
        int32_t type = 0;
        int32_t mode = logic_node_mode_output;
    };

    component_definition& define(int32_t type, std::initializer_list<mm_vec3_s32> cells,
                                 std::initializer_list<node_at> nodes = {}, float mass = 1.0f)
    {
        definitions.push_back(make_test_definition(cells, {}, type));
        component_definition& made = *definitions.back();
        made.mass = mass;
        for (const node_at& node : nodes)
        {
            component_logic_node_definition* added = made.logic_nodes.emplace_back();
            added->position = node.cell;
            added->type = node.type;
            added->mode = node.mode;
        }
        return made;
    }

    // A component of the definition placed at the voxel of the body, which holds it.
    template <class component_t = c_scene_vehicle_component_base>
    component_t* place(c_scene_vehicle_body& body, const component_definition& definition, const mm_vec3_s32& voxel)
    {
        auto component = make_test_component(definition, voxel);
        component->body_id = body.unique_id;
        EXPECT_TRUE(body.add_component(component.get()));
        return dynamic_cast<component_t*>(component.release());
    }

    // The component's ports of its definition's electric or rope nodes, made and listed in
    // node order.
    void add_node_ports(c_scene_vehicle_component_base& component)
    {
        auto* owner = dynamic_cast<c_scene_vehicle_component_extended_base*>(&component);
        ASSERT_NE(owner, nullptr);
        for (const component_logic_node_definition& node : component.definition->logic_nodes)
        {
            if (node.type == logic_node_type_electric)
            {
                c_vehicle_electric_slot& slot = electric_ports.emplace_back();
                slot.node = &node;
                owner->slots.add_electric_slot(&slot, &component, false);
            }
            else if (node.type == logic_node_type_rope)
            {
                c_vehicle_rope_slot& slot = rope_ports.emplace_back();
                slot.node = &node;
                slot.owner = &component;
                owner->slots.rope.push_back(&slot);
            }
        }
    }

    std::vector<std::unique_ptr<component_definition>> definitions;
    std::deque<c_vehicle_electric_slot> electric_ports;
    std::deque<c_vehicle_rope_slot> rope_ports;
};

inline vehicle_link make_link(const mm_vec3_s32& a, const mm_vec3_s32& b, e_logic_node_type type)
{
    vehicle_link link;
    link.voxel_pos_0 = a;
    link.voxel_pos_1 = b;
    link.type = type;
    return link;
}
