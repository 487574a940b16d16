/*
 * Places one-cell steam machines and lines on a vehicle body, lets the body join their ports into
 * torque and fluid networks, and checks which ports end up sharing one. The two makers build
 * definitions, a rig places them voxel by voxel, and the build step then fills one queue per kind
 * and points each joined port's island at its network. Every network test places its parts before
 * building. The last test builds no network and checks a line's tooltip instead.
 */
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/c_scene_vehicle_component_transmission_line.h"
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"
#include "game/vehicle/components/steam/c_scene_vehicle_component_steam.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/group/networks/vehicle_networks.h"
#include "tests/support/vehicle_body_fixtures.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

namespace
{

// Faces: 0 +x, 1 -x, 2 +y, 3 -y, 4 +z, 5 -z.
constexpr int32_t torque_kind = 1;
// The kind goes into a surface's trans_type and also picks the machine's logic node type, so a
// port and its surface agree.
constexpr int32_t fluid_kind = 2;

// A one-cell shaft or pipe with transmission surfaces of one kind on the given faces.
std::unique_ptr<component_definition> make_line(int32_t kind, std::initializer_list<int32_t> faces)
{
    auto definition = make_test_definition({{0, 0, 0}}, {}, vehicle_component_type_transmission);
    for (int32_t face : faces)
    {
        auto* surface = new component_surface_definition({0, 0, 0}, face, 0, 3);
        // Lines of both kinds share one component type; this field alone tells a shaft from a
        // pipe.
        surface->trans_type = kind;
        // The list takes ownership of the raw pointer, so nothing here deletes it.
        definition->surfaces.push_back_owned(surface);
    }
    return definition;
}

// A one-cell steam part with a torque or fluid port facing `face`, and its transmission surface.
std::unique_ptr<component_definition> make_machine(int32_t kind, int32_t face)
{
    auto definition = make_test_definition({{0, 0, 0}}, {}, vehicle_component_type_steam);
    auto* surface = new component_surface_definition({0, 0, 0}, face, 0, 3);
    surface->trans_type = kind;
    definition->surfaces.push_back_owned(surface);
    component_logic_node_definition* node = definition->logic_nodes.emplace_back();
    // The port looks out through the same face as the surface. Two neighbours meet through
    // opposite faces: face 0 (+x) of the cell at x = 0 touches face 1 (-x) of the cell at x = 1.
    node->orientation = face;
    node->mode = logic_node_mode_input;
    // Any kind other than torque_kind becomes a fluid port.
    node->type = kind == torque_kind ? logic_node_type_torque : logic_node_type_fluid;
    return definition;
}

// One body with its own result queues, made afresh for each layout so that no network carries
// over. Members are destroyed in reverse order, so the networks go before the body whose ports
// point at them.
struct network_body
{
    c_scene_vehicle_body body;
    mm_queue_owned<torque_network> torque;
    mm_queue_owned<fluid_network> fluid;

    c_scene_vehicle_component_steam* machine(const component_definition& definition, const mm_vec3_s32& voxel)
    {
        return place_test_component<c_scene_vehicle_component_steam>(body, definition, voxel);
    }
    void line(const component_definition& definition, const mm_vec3_s32& voxel)
    {
        EXPECT_NE(place_test_component(body, definition, voxel), nullptr);
    }
    // One call fills both queues, which lets a test check that the other kind stayed empty.
    void build() { body.build_transmission_networks(torque, fluid); }
};

TEST(transmission_networks, torque_ports_join_directly_and_through_shafts)
{
    // Definitions are declared ahead of the rigs, so they outlive the blocks placed from them.
    auto east = make_machine(torque_kind, 0);
    auto west = make_machine(torque_kind, 1);
    auto shaft = make_line(torque_kind, {0, 1});
    {
        // Facing each other with nothing between them.
        network_body rig;
        c_scene_vehicle_component_steam* a = rig.machine(*east, {0, 0, 0});
        c_scene_vehicle_component_steam* b = rig.machine(*west, {1, 0, 0});
        rig.build();
        // An ASSERT, because get(0) below needs an entry to exist.
        ASSERT_EQ(rig.torque.size(), 1u);
        EXPECT_EQ(rig.torque.get(0)->members.size(), 2u);
        EXPECT_EQ(a->torque_ports[0].island, rig.torque.get(0));
        EXPECT_EQ(b->torque_ports[0].island, rig.torque.get(0));
    }
    {
        // Three shafts between them.
        network_body rig;
        c_scene_vehicle_component_steam* a = rig.machine(*east, {0, 0, 0});
        // The shafts fill x = 1 to 3, so the second machine at x = 4 touches the last one's +x
        // face.
        for (int32_t x = 1; x <= 3; ++x)
            rig.line(*shaft, {x, 0, 0});
        c_scene_vehicle_component_steam* b = rig.machine(*west, {4, 0, 0});
        rig.build();
        ASSERT_EQ(rig.torque.size(), 1u);
        EXPECT_EQ(a->torque_ports[0].island, b->torque_ports[0].island);
        EXPECT_TRUE(rig.fluid.empty());
    }
}

TEST(transmission_networks, a_branch_joins_every_port_it_reaches)
{
    auto east = make_machine(torque_kind, 0);
    auto west = make_machine(torque_kind, 1);
    // Face 5 is -z, so placed at z = 1 this machine looks back at the tee's +z face.
    auto down = make_machine(torque_kind, 5);
    auto tee = make_line(torque_kind, {0, 1, 4});
    network_body rig;
    c_scene_vehicle_component_steam* a = rig.machine(*east, {0, 0, 0});
    rig.line(*tee, {1, 0, 0});
    c_scene_vehicle_component_steam* b = rig.machine(*west, {2, 0, 0});
    c_scene_vehicle_component_steam* c = rig.machine(*down, {1, 0, 1});
    rig.build();
    ASSERT_EQ(rig.torque.size(), 1u);
    // Four blocks are placed but three members are expected: the machines' ports count, the tee
    // does not.
    EXPECT_EQ(rig.torque.get(0)->members.size(), 3u);
    EXPECT_EQ(b->torque_ports[0].island, a->torque_ports[0].island);
    EXPECT_EQ(c->torque_ports[0].island, a->torque_ports[0].island);
}

TEST(transmission_networks, dead_ends_and_loops_leave_no_network)
{
    auto east = make_machine(torque_kind, 0);
    auto shaft = make_line(torque_kind, {0, 1});
    {
        network_body rig;
        c_scene_vehicle_component_steam* a = rig.machine(*east, {0, 0, 0});
        rig.line(*shaft, {1, 0, 0});
        rig.line(*shaft, {2, 0, 0});
        rig.build();
        // The run reaches no second port: the last shaft's +x face opens on the empty cell at x =
        // 3. A single port makes no network, and its island stays null.
        EXPECT_TRUE(rig.torque.empty());
        EXPECT_EQ(a->torque_ports[0].island, nullptr);
    }
    {
        // A closed square of shafts: every block is walked once and the search ends.
        auto tee = make_line(torque_kind, {1, 0, 4});
        auto corner_a = make_line(torque_kind, {1, 4});
        auto corner_b = make_line(torque_kind, {5, 1});
        auto corner_c = make_line(torque_kind, {0, 5});
        network_body rig;
        c_scene_vehicle_component_steam* a = rig.machine(*east, {-1, 0, 0});
        // The ring, cell by cell in (x, z): the tee at (0, 0) leads by +x to (1, 0), by +z to (1,
        // 1), by -x to (0, 1) and by -z back to the tee. The tee's -x face is the way in from the
        // machine, the one port on the ring.
        rig.line(*tee, {0, 0, 0});
        rig.line(*corner_a, {1, 0, 0});
        rig.line(*corner_b, {1, 0, 1});
        rig.line(*corner_c, {0, 0, 1});
        rig.build();
        EXPECT_TRUE(rig.torque.empty());
        EXPECT_EQ(a->torque_ports[0].island, nullptr);
    }
}

TEST(transmission_networks, a_pipe_run_joins_fluid_ports_only)
{
    auto east_tank = make_machine(fluid_kind, 0);
    auto west_tank = make_machine(fluid_kind, 1);
    auto pipe = make_line(fluid_kind, {0, 1});
    auto shaft = make_line(torque_kind, {0, 1});
    {
        network_body rig;
        c_scene_vehicle_component_steam* a = rig.machine(*east_tank, {0, 0, 0});
        rig.line(*pipe, {1, 0, 0});
        rig.line(*pipe, {2, 0, 0});
        c_scene_vehicle_component_steam* b = rig.machine(*west_tank, {3, 0, 0});
        rig.build();
        ASSERT_EQ(rig.fluid.size(), 1u);
        EXPECT_EQ(a->fluid_ports[0].island, rig.fluid.get(0));
        EXPECT_EQ(b->fluid_ports[0].island, rig.fluid.get(0));
        EXPECT_TRUE(rig.torque.empty());
    }
    {
        // A shaft carries no fluid.
        network_body rig;
        c_scene_vehicle_component_steam* a = rig.machine(*east_tank, {0, 0, 0});
        // The shaft's faces line up with both tanks just as a pipe's would, so the differing
        // trans_type is what keeps them apart.
        rig.line(*shaft, {1, 0, 0});
        rig.machine(*west_tank, {2, 0, 0});
        rig.build();
        EXPECT_TRUE(rig.fluid.empty());
        EXPECT_EQ(a->fluid_ports[0].island, nullptr);
    }
}

TEST(transmission_networks, a_line_never_shows_a_tooltip)
{
    auto shaft = make_line(torque_kind, {0, 1});
    c_scene_vehicle_body body;
    auto* line = place_test_component<c_scene_vehicle_component_transmission_line>(body, *shaft, {0, 0, 0});
    ASSERT_NE(line, nullptr);
    for (int32_t detail : {0, 1, 2, 3})
    {
        // The text starts non-empty, so the check passes only if the call itself clears it, at
        // each detail value from 0 to 3.
        mm_string text("stale");
        line->get_tooltip(text, {}, detail);
        EXPECT_TRUE(text.empty()) << detail;
    }
}

} // namespace
