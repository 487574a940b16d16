/*
 * Builds small vehicle bodies from hand-made part definitions and checks how the body sorts
 * coupled parts into manifolds, engines, coal and piston networks, bogie sets and rocket charges.
 * A test usually places parts so that opposite faces touch, calls match_couplings to link the
 * neighbours, then runs an assembly that follows those links. Results are read from both sides:
 * the totals of the group, and the pointers parts keep to their group. Definitions are declared
 * before the body that uses them, so they are destroyed after it. The last test writes the links
 * by hand instead of matching them.
 */
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/modular_engine/c_scene_vehicle_component_modular_engine.h"
#include "game/vehicle/components/solid_rocket/c_scene_vehicle_component_solid_rocket.h"
#include "game/vehicle/components/steam/c_scene_vehicle_component_steam.h"
#include "game/vehicle/components/train/c_scene_vehicle_component_train.h"
#include "game/vehicle/framework/create_vehicle_component.h"
#include "game/vehicle/group/networks/solid_rocket_propellant.h"
#include "game/vehicle/group/networks/vehicle_networks.h"
#include "tests/support/vehicle_body_fixtures.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

namespace
{

// Faces: 0 +x, 1 -x, 2 +y, 3 -y, 4 +z, 5 -z; couplings sit on the origin cell.
struct test_coupling
{
    int32_t face;
    const char* type;
    const char* name = "";
    // Pairs that link in these tests: 0 with 0, 0 with 1, 0 with 2, and 1 with 2.
    uint32_t gender = 0;
};

// Extra cells stack downwards from the origin: cells = 2 gives (0, 0, 0) and (0, -1, 0). Couplings
// keep the order of the list, which the long-chain test relies on when it fetches them by index.
std::unique_ptr<component_definition> make_part(int32_t component_type, std::initializer_list<test_coupling> couplings,
                                                uint32_t cells = 1)
{
    auto definition = make_test_definition({{0, 0, 0}}, {}, component_type);
    for (uint32_t i = 1; i < cells; ++i)
    {
        component_voxel_definition* voxel = definition->voxels.emplace_back();
        voxel->position = {0, -int32_t(i), 0};
        voxel->flags = 1;
    }
    for (const test_coupling& c : couplings)
    {
        component_coupling_definition* coupling = definition->couplings.emplace_back();
        coupling->orientation = c.face;
        coupling->coupling_type = mm_string(c.type);
        coupling->coupling_name = mm_string(c.name);
        coupling->coupling_gender = c.gender;
    }
    return definition;
}

std::unique_ptr<component_definition> make_engine_part(int32_t module_type, std::initializer_list<test_coupling> couplings,
                                                       uint32_t cells = 1)
{
    auto definition = make_part(vehicle_component_type_modular_engine, couplings, cells);
    definition->engine_module_type = module_type;
    return definition;
}

std::unique_ptr<component_definition> make_steam_part(int32_t steam_type, std::initializer_list<test_coupling> couplings,
                                                      uint32_t cells = 1)
{
    auto definition = make_part(vehicle_component_type_steam, couplings, cells);
    definition->steam_component_type = steam_type;
    return definition;
}

using engine_part = c_scene_vehicle_component_modular_engine;

// Keeps a body together with the queues that own its groups. Parts hold plain pointers into those
// queues, so a manifold_island or engine_island may only be read while the rig lives.
struct engine_rig
{
    c_scene_vehicle_body body;
    mm_queue_owned<manifold_network> manifolds;
    mm_queue_owned<engine_network> engines;

    engine_part* place(const component_definition& definition, const mm_vec3_s32& voxel)
    {
        return place_test_component<engine_part>(body, definition, voxel);
    }
    void assemble()
    {
        // Matching has to come first: assembly walks from part to part through the partners that
        // it sets, and unmatched parts would each look isolated.
        body.match_couplings();
        body.assemble_modular_engines(manifolds, engines);
    }
};

TEST(machine_assembly, cylinder_groups_gather_volume_coolant_and_part_lists)
{
    {
        // A lone two-cell cylinder.
        auto cylinder = make_engine_part(1, {}, 2);
        engine_rig rig;
        engine_part* part = rig.place(*cylinder, {3, 4, 5});
        rig.assemble();
        // A cylinder without any coupling still founds a manifold group of its own.
        ASSERT_EQ(rig.manifolds.size(), 1u);
        const manifold_network& group = *rig.manifolds.get(0);
        EXPECT_EQ(part->manifold_island, &group);
        EXPECT_EQ(group.member_count, 1u);
        // Both cylinder volumes in this test fit 1 + 40 per cell: 1 + 2 * 40 = 81 here, 41 for the
        // single cell below. The coolant starts with a hundredth of that volume, 0.81, all in slot
        // 0.
        EXPECT_FLOAT_EQ(group.cylinder_volume, 81.0f);
        EXPECT_FLOAT_EQ(group.coolant.vol[0], 0.81f);
        EXPECT_FLOAT_EQ(group.coolant.vol_total, 0.81f);
        EXPECT_FLOAT_EQ(group.coolant.temp, 20.0f);
        EXPECT_EQ(group.body, &rig.body);
        EXPECT_DOUBLE_EQ(group.center.x, 3.0);
        // The centre is taken from the part's own voxel, not from its cells: these lie at y = 4
        // and y = 3, whose mean would be 3.5.
        EXPECT_DOUBLE_EQ(group.center.y, 4.0);
        EXPECT_DOUBLE_EQ(group.center.z, 5.0);
        // Without a crankshaft no engine is made, however many cylinders there are.
        EXPECT_TRUE(rig.engines.empty());
    }
    {
        // Cylinder, coolant manifold (8) and fuel intake (9) on one manifold; a crankshaft
        // coupling is not a manifold and leaves the crankshaft out.
        auto cylinder = make_engine_part(
            1, {{0, "manifold", "manifold_a"}, {4, "manifold", "manifold_b"}, {1, "cylinder", "cylinder_straight", 1}});
        auto radiator = make_engine_part(8, {{1, "manifold", "coolant_manifold"}});
        auto sensor = make_engine_part(9, {{5, "manifold", "intake_manifold"}});
        auto crank = make_engine_part(0, {{0, "crankshaft", "crankshaft_a"}});
        engine_rig rig;
        engine_part* c = rig.place(*cylinder, {0, 0, 0});
        engine_part* r = rig.place(*radiator, {1, 0, 0});
        engine_part* s = rig.place(*sensor, {0, 0, 1});
        // The crankshaft touches the cylinder, but a crankshaft coupling faces a cylinder coupling
        // there.
        engine_part* k = rig.place(*crank, {-1, 0, 0});
        rig.assemble();
        ASSERT_EQ(rig.manifolds.size(), 1u);
        const manifold_network& group = *rig.manifolds.get(0);
        EXPECT_EQ(group.member_count, 3u);
        EXPECT_EQ(r->manifold_island, c->manifold_island);
        EXPECT_EQ(s->manifold_island, c->manifold_island);
        EXPECT_EQ(k->manifold_island, nullptr);
        ASSERT_EQ(group.parts_type_8.size(), 1u);
        EXPECT_EQ(group.parts_type_8.get(0), r);
        ASSERT_EQ(group.parts_type_9.size(), 1u);
        EXPECT_EQ(group.parts_type_9.get(0), s);
        EXPECT_FLOAT_EQ(group.cylinder_volume, 41.0f);
        // The cylinder brings 41 / 100 = 0.41 and the other two parts bring 1.0 between them,
        // although they add nothing to cylinder_volume.
        EXPECT_FLOAT_EQ(group.coolant.vol[0], 1.0f + 0.41f);
        // Mean of the three member voxels: x is (0 + 1 + 0) / 3 and z is (0 + 0 + 1) / 3. The
        // crankshaft at x = -1 would pull x to 0 if it were counted.
        EXPECT_DOUBLE_EQ(group.center.x, 1.0 / 3.0);
        EXPECT_DOUBLE_EQ(group.center.z, 1.0 / 3.0);
    }
}

TEST(machine_assembly, engines_sum_forces_and_list_each_cylinder_group_once)
{
    {
        auto crank_a = make_engine_part(0, {{0, "crankshaft", "crankshaft_a"}});
        auto crank_b = make_engine_part(0, {{1, "crankshaft", "crankshaft_b"}});
        crank_a->engine_max_force = 100.0f;
        crank_b->engine_max_force = 250.0f;
        crank_a->engine_frictionless_force = 3.0f;
        crank_b->engine_frictionless_force = 4.0f;
        engine_rig rig;
        engine_part* a = rig.place(*crank_a, {0, 0, 0});
        engine_part* b = rig.place(*crank_b, {1, 0, 0});
        rig.assemble();
        ASSERT_EQ(rig.engines.size(), 1u);
        const engine_network& engine = *rig.engines.get(0);
        EXPECT_EQ(engine.member_count, 2u);
        // The sum starts from 1, so 1 + 100 + 250 = 351. The frictionless force has no such base:
        // 3 + 4 = 7.
        EXPECT_FLOAT_EQ(engine.max_force, 351.0f);
        EXPECT_FLOAT_EQ(engine.frictionless_force, 7.0f);
        EXPECT_EQ(a->engine_island, b->engine_island);
        EXPECT_DOUBLE_EQ(engine.center.x, 0.5);
    }
    {
        // Crankshaft A reaches cylinders C1 and C2 (one manifold through the pipe M) and
        // crankshaft B: B joins A's engine and starts none of its own.
        auto crank_a = make_engine_part(0, {{0, "cylinder", "cylinder_a", 2},
                                            {4, "cylinder", "cylinder_b", 2},
                                            {1, "crankshaft", "crankshaft_a"}});
        auto cyl_1 = make_engine_part(1, {{1, "cylinder", "cylinder_straight", 1}, {4, "manifold", "manifold_a"}});
        auto cyl_2 = make_engine_part(1, {{5, "cylinder", "cylinder_straight", 1}, {0, "manifold", "manifold_a"}});
        auto manifold = make_engine_part(13, {{5, "manifold", "manifold_a"}, {1, "manifold", "manifold_b"}});
        auto crank_b = make_engine_part(0, {{0, "crankshaft", "crankshaft_b"}});
        // The four parts around the origin form a square in x and z. The two cylinders only meet
        // at a corner, so M at (1, 0, 1) is their sole link: its face 5 meets C1 and its face 1
        // meets C2.
        engine_rig rig;
        engine_part* a = rig.place(*crank_a, {0, 0, 0});
        engine_part* c1 = rig.place(*cyl_1, {1, 0, 0});
        engine_part* c2 = rig.place(*cyl_2, {0, 0, 1});
        engine_part* m = rig.place(*manifold, {1, 0, 1});
        engine_part* b = rig.place(*crank_b, {-1, 0, 0});
        rig.assemble();
        ASSERT_EQ(rig.manifolds.size(), 1u);
        ASSERT_EQ(rig.engines.size(), 1u);
        const engine_network& engine = *rig.engines.get(0);
        EXPECT_EQ(b->engine_island, a->engine_island);
        // The pipe belongs to the manifold group alone. It is reached through the cylinders'
        // manifold couplings, which do not carry engine membership, so the engine counts A, B, C1
        // and C2.
        EXPECT_EQ(m->engine_island, nullptr);
        EXPECT_EQ(engine.member_count, 4u);
        EXPECT_EQ(engine.cylinder_count, 2u);
        // Both cylinders point to the same manifold group. Listing it per cylinder would give two
        // entries and make the engine read that group twice.
        ASSERT_EQ(engine.cylinder_groups.size(), 1u);
        EXPECT_EQ(engine.cylinder_groups.get(0), c1->manifold_island);
        EXPECT_EQ(c2->manifold_island, c1->manifold_island);
        EXPECT_EQ(m->manifold_island, c1->manifold_island);
        // Two crankshafts and two cylinders at the default 1000 each.
        EXPECT_FLOAT_EQ(engine.max_force, 4001.0f);
    }
}

TEST(machine_assembly, steam_coal_capacity_by_part_type_and_piston_sets)
{
    // A coal chain through the couplings each kind builds: hopper 5 (two cells), duct 7,
    // smelter 8, dispenser 6 (in, then out), furnace 4, and a drill 9 on the duct's top.
    // Only 5, 7 and 4 add capacity.
    struct placed
    {
        int32_t type;
        // The struct has to stay an aggregate: aggregate initialization keeps the arrays behind
        // these lists alive as long as chain itself. With a constructor they would be gone before
        // the loop below reads them.
        std::initializer_list<test_coupling> couplings;
        mm_vec3_s32 voxel;
    };
    const placed chain[] = {
        {5, {{0, "coal", "x+"}}, {0, 0, 0}},
        {7, {{1, "coal", "x-"}, {0, "coal", "x+"}, {2, "coal", "y+"}}, {1, 0, 0}},
        {8, {{1, "coal", "x-"}, {0, "coal", "x+"}}, {2, 0, 0}},
        {6, {{1, "coal", "in", 2}, {0, "coal", "out", 1}}, {3, 0, 0}},
        {4, {{1, "coal", "in", 2}}, {4, 0, 0}},
        {9, {{3, "coal", "out", 1}}, {1, 1, 0}},
    };
    // Holding the definitions by unique_ptr keeps their addresses stable while the vector grows,
    // so parts placed earlier are unaffected by later ones.
    std::vector<std::unique_ptr<component_definition>> definitions;
    c_scene_vehicle_body body;
    std::vector<c_scene_vehicle_component_steam*> parts;
    for (const placed& p : chain)
    {
        // Only the hopper gets a second cell, to show that its capacity counts cells.
        definitions.push_back(make_steam_part(p.type, p.couplings, p.type == 5 ? 2 : 1));
        parts.push_back(place_test_component<c_scene_vehicle_component_steam>(body, *definitions.back(), p.voxel));
    }
    // The two pistons face each other along z at 3 and 4, away from the coal chain. Their coupling
    // names differ, "a" and "b", and they still form one set, unlike the bogies of the next test.
    auto piston = make_steam_part(3, {{4, "steam_piston", "a"}});
    auto follower = make_steam_part(3, {{5, "steam_piston", "b"}});
    auto* p1 = place_test_component<c_scene_vehicle_component_steam>(body, *piston, {0, 0, 3});
    auto* p2 = place_test_component<c_scene_vehicle_component_steam>(body, *follower, {0, 0, 4});
    body.match_couplings();
    mm_queue_owned<coal_network> coal;
    mm_queue_owned<piston_network> pistons;
    body.assemble_steam_machines(coal, pistons);
    ASSERT_EQ(coal.size(), 1u);
    // Two for the two-cell hopper, one for the duct and ten for the furnace: 13. The smelter,
    // dispenser and drill join the network without changing it.
    EXPECT_EQ(coal.get(0)->capacity, 2u + 1u + 10u);
    for (c_scene_vehicle_component_steam* part : parts)
        EXPECT_EQ(part->coal_island, coal.get(0));
    ASSERT_EQ(pistons.size(), 1u);
    EXPECT_EQ(p1->piston_island, pistons.get(0));
    EXPECT_EQ(p2->piston_island, pistons.get(0));
    // Membership is kept apart by kind: a piston gets a piston set and no coal network.
    EXPECT_EQ(p1->coal_island, nullptr);
}

TEST(machine_assembly, bogies_form_wheel_sets_by_coupling_name)
{
    {
        // b0 and b1 share a name; b1 and b2 are coupled under different names; an engine
        // coupled to b2 under b2's name drives b2's set.
        auto d0 = make_part(vehicle_component_type_train, {{4, "train", "a"}});
        // Going along +z, the pairs that meet are a with a, b with c, and c with c. The middle
        // pair links b1 and b2 as neighbours but splits the wheel sets, which gives {b0, b1} and
        // {b2}.
        auto d1 = make_part(vehicle_component_type_train, {{5, "train", "a"}, {4, "train", "b"}});
        auto d2 = make_part(vehicle_component_type_train, {{5, "train", "c"}, {4, "train", "c"}});
        auto engine = make_steam_part(10, {{5, "train", "c"}});
        c_scene_vehicle_body body;
        auto* b0 = place_test_component<c_scene_vehicle_component_train>(body, *d0, {0, 0, 0});
        auto* b1 = place_test_component<c_scene_vehicle_component_train>(body, *d1, {0, 0, 1});
        auto* b2 = place_test_component<c_scene_vehicle_component_train>(body, *d2, {0, 0, 2});
        auto* drive = place_test_component<c_scene_vehicle_component_steam>(body, *engine, {0, 0, 3});
        body.match_couplings();
        body.assemble_trains();
        ASSERT_EQ(body.phase_wheels.size(), 2u);
        const train_group* first = body.phase_wheels.get(0);
        const train_group* second = body.phase_wheels.get(1);
        EXPECT_EQ(first->member_count, 2u);
        EXPECT_EQ(first->lead, b0);
        EXPECT_EQ(b1->train_group, first);
        // The engine takes b2's set as its train_group but is no member of it, so the count stays
        // at 1.
        EXPECT_EQ(second->member_count, 1u);
        EXPECT_EQ(second->lead, b2);
        EXPECT_EQ(drive->train_group, second);
        // There are two different leads here. A set's lead is one of its own bogies, b0 or b2,
        // while a bogie's lead is shared by the whole coupled train, across the break between the
        // sets.
        for (auto* bogie : {b0, b1, b2})
            EXPECT_EQ(bogie->lead, b2);
        // One bogie per set has physics, the set's lead: b1 follows b0 and gets 0.
        EXPECT_EQ(b0->has_physics, 1);
        EXPECT_EQ(b1->has_physics, 0);
        EXPECT_EQ(b2->has_physics, 1);
        // Assembled again (the sets are the body's): the same sets, made anew.
        body.assemble_trains();
        // Read the sets from phase_wheels again here: first and second belong to the earlier
        // assembly. The counts must not pile up either, so two sets with two members in the first,
        // not four.
        ASSERT_EQ(body.phase_wheels.size(), 2u);
        EXPECT_EQ(b1->train_group, body.phase_wheels.get(0));
        EXPECT_EQ(drive->train_group, body.phase_wheels.get(1));
        EXPECT_EQ(body.phase_wheels.get(0)->member_count, 2u);
    }
    {
        auto lone = make_part(vehicle_component_type_train, {});
        c_scene_vehicle_body body;
        auto* b = place_test_component<c_scene_vehicle_component_train>(body, *lone, {0, 0, 0});
        // No matching is needed for a bogie without couplings. It leads itself and forms a set of
        // one.
        body.assemble_trains();
        EXPECT_EQ(b->lead, b);
        EXPECT_EQ(b->has_physics, 1);
        ASSERT_EQ(body.phase_wheels.size(), 1u);
        EXPECT_EQ(body.phase_wheels.get(0)->member_count, 1u);
    }
}

// How the vehicle reader starts a charge at a type-0 segment.
void start_rocket_group(c_scene_vehicle_component_solid_rocket* first, rocket_fuel_network& group, bool fill)
{
    first->main_nozzle = 1;
    // The first segment's propellant is added here and once more by join_rocket_group, which
    // counts the segments it reaches including the first. That is the double count the tests below
    // expect.
    if (fill)
        group.fuel_capacity += solid_rocket_propellant(first->definition);
    c_scene_vehicle_body::join_rocket_group(first, &group, fill);
}

TEST(machine_assembly, rocket_charges_count_the_first_segment_twice)
{
    auto booster = make_part(vehicle_component_type_solid_rocket, {{4, "rocket"}, {5, "rocket"}});
    booster->rocket_type = 0;
    booster->door_side_dist = 2;
    booster->door_up_dist = 3;
    auto nose = make_part(vehicle_component_type_solid_rocket, {{5, "rocket"}});
    nose->rocket_type = 7;
    c_scene_vehicle_body body;
    auto* r0 = place_test_component<c_scene_vehicle_component_solid_rocket>(body, *booster, {0, 0, 0});
    auto* r1 = place_test_component<c_scene_vehicle_component_solid_rocket>(body, *booster, {0, 0, 1});
    auto* r2 = place_test_component<c_scene_vehicle_component_solid_rocket>(body, *nose, {0, 0, 2});
    body.match_couplings();
    rocket_fuel_network filled;
    start_rocket_group(r0, filled, true);
    // A booster's propellant fits (2 + 1) * (3 + 1) cells at 5000 each, 60000. The charge holds r0
    // twice and r1 once, so 180000. The type 7 nose is joined to the group but adds no fuel.
    EXPECT_EQ(filled.fuel_capacity, 3u * 4u * 3u * 5000u);
    EXPECT_EQ(r1->rocket_island, &filled);
    EXPECT_EQ(r2->rocket_island, &filled);
    // Already charged segments join nothing else.
    rocket_fuel_network other;
    // r1 already points to the first charge, so the join must stop at once and leave other at 0.
    // The null call after it has to return without touching anything.
    c_scene_vehicle_body::join_rocket_group(r1, &other, true);
    EXPECT_EQ(other.fuel_capacity, 0u);
    c_scene_vehicle_body::join_rocket_group(nullptr, &other, true);
}

// A walk that recursed once per part would need 100,000 nested frames and could exhaust the stack,
// so finishing at all is part of what is tested.
TEST(machine_assembly, long_chains_walk_without_deep_recursion)
{
    // 100,000 segments coupled end to end, linked directly as a file could link them.
    constexpr int32_t count = 100000;
    // Order matters: in both definitions coupling 0 faces -x, towards the previous part, and
    // coupling 1 faces +x, towards the next.
    auto cylinder = make_engine_part(1, {{1, "cylinder", "cylinder_straight", 1}, {0, "manifold", "manifold_a"}});
    auto segment = make_part(vehicle_component_type_solid_rocket, {{1, "rocket"}, {0, "rocket"}});
    segment->rocket_type = 0;
    c_scene_vehicle_body body;
    std::vector<c_scene_vehicle_component_dynamic_base*> engines;
    std::vector<c_scene_vehicle_component_dynamic_base*> rockets;
    for (int32_t i = 0; i < count; ++i)
    {
        for (auto* list : {&engines, &rockets})
        {
            const component_definition& definition = list == &engines ? *cylinder : *segment;
            // Cylinder i and segment i share the cell (i, 0, 0). The chains stay separate because
            // the links are written by hand below, and match_couplings is not called.
            c_scene_vehicle_component_base* made = create_vehicle_component(definition, {{i, 0, 0}, &body}, 0).release();
            body.components.push_back(made);
            body.dynamic_components.push_back(made->as_dynamic());
            list->push_back(made->as_dynamic());
        }
    }
    for (auto* list : {&engines, &rockets})
        for (int32_t i = 0; i + 1 < count; ++i)
        {
            // Both directions are filled in, each side with the partner part and the definition of
            // the partner's coupling. The loop stops one short, so the outer couplings of the
            // first and last part stay unlinked and end the chain.
            c_vehicle_component_coupling* next = (*list)[i]->get_coupling(1);
            c_vehicle_component_coupling* previous = (*list)[i + 1]->get_coupling(0);
            next->partner = (*list)[i + 1];
            next->partner_definition = previous->definition;
            previous->partner = (*list)[i];
            previous->partner_definition = next->definition;
        }
    mm_queue_owned<manifold_network> manifolds;
    mm_queue_owned<engine_network> engine_groups;
    body.assemble_modular_engines(manifolds, engine_groups);
    ASSERT_EQ(manifolds.size(), 1u);
    EXPECT_EQ(manifolds.get(0)->member_count, uint32_t(count));
    rocket_fuel_network charge;
    start_rocket_group(rockets.front()->as_solid_rocket(), charge, true);
    // One-cell segments hold 5000 each and the first counts twice: 100001 * 5000 = 500005000,
    // which still fits in 32 bits.
    EXPECT_EQ(charge.fuel_capacity, uint32_t(count + 1) * 5000u);
    EXPECT_EQ(rockets.back()->as_solid_rocket()->rocket_island, &charge);
}

} // namespace
