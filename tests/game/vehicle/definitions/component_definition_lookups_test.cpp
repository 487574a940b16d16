/*
 * Checks the questions asked of a component definition once it exists: finding logic nodes and
 * couplings, voxel bounds, mirror signs, flags and names. Logic node look-ups are tested twice,
 * first against hand-picked answers, then by comparing the grouped index with a plain walk over a
 * wide range of arguments. Two small free functions, for category names and view refreshes, are
 * tested at the edges of their ranges. Definitions come from XML through the shared fixture, or
 * are built by hand where no file is needed.
 */
#include "game/vehicle/definitions/library/component_category.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/components/view_refresh_due.h"

#include "support/definition_files.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using component_definition_lookups = test_definition_files;

// Uses the stored length and not the terminator, so a zero byte inside the string would show up in
// a comparison.
std::string text(const mm_string& s)
{
    return std::string(s.c_str(), s.length);
}

// The look-ups take a count n and return the nth match in list order, counted from 0, or null when
// there are fewer matches.
TEST_F(component_definition_lookups, logic_nodes_are_found_by_type_mode_and_mirrored_direction)
{
    const char* const xml = "<definition><logic_nodes>"
                            "<logic_node label=\"A\" type=\"2\" mode=\"1\"/>"
                            "<logic_node label=\"B\" type=\"2\" mode=\"0\"/>"
                            "<logic_node label=\"F\" type=\"3\" orientation=\"0\"/>"
                            "<logic_node label=\"G\" type=\"3\" orientation=\"9\"/>"
                            "<logic_node label=\"in\" type=\"1\" mode=\"1\" orientation=\"3\"/>"
                            "</logic_nodes></definition>";
    // Turns a missing node into the word "none", so a failure prints readable text and a null
    // result is never dereferenced.
    auto label = [](const component_logic_node_definition* node) {
        return node != nullptr ? text(node->label) : std::string("none");
    };

    std::unique_ptr<component_definition> plain = load(xml);
    // Nodes A and B both have type 2 but modes 1 and 0. Count 1 gives the second of them although
    // B is the sole node with mode 0, so the mode did not filter.
    EXPECT_EQ(label(plain->find_logic_node(1, 0, 2, false, 0)), "B") << "torque ignores the mode";
    EXPECT_EQ(label(plain->find_logic_node_any_direction(0, 1, 2)), "A");
    // Two nodes have type 2, so counts 0 and 1 exist and count 2 finds nothing.
    EXPECT_EQ(label(plain->find_logic_node(2, 0, 2, false, 0)), "none");
    // The 7 does not keep F from being found although just two nodes have type 3, so it does not
    // act as the count here, unlike the first argument of the other two look-ups. Mind the
    // argument order when changing a call.
    EXPECT_EQ(label(plain->find_logic_node_facing(7, 0, 3, 0)), "F");
    // F and G both count as facing +x, so count 1 passes over F and lands on G.
    EXPECT_EQ(label(plain->find_logic_node(1, 0, 3, true, 0)), "G") << "a face outside 0 to 5 counts as +x";
    EXPECT_EQ(label(plain->find_logic_node_facing(0, 0, 3, 1)), "none");
    // Signal nodes match the mode; their direction is never checked.
    EXPECT_EQ(label(plain->find_logic_node(0, 1, 1, true, 4)), "in");
    // The one node of type 1 has mode 1, so asking for mode 0 finds nothing.
    EXPECT_EQ(label(plain->find_logic_node(0, 0, 1, false, 0)), "none");

    // The x-mirrored variant stores the fluid node facing -x; its signs map it back to +x.
    std::unique_ptr<component_definition> mirrored = load(xml, 1);
    // Entry 2 is F, turned from face 0 to face 1 by the x mirror. Callers still ask in unmirrored
    // directions, so the next checks find it under face 0 and not under face 1.
    EXPECT_EQ(mirrored->logic_nodes.at(2)->orientation, 1);
    EXPECT_EQ(label(mirrored->find_logic_node_facing(0, 0, 3, 0)), "F");
    EXPECT_EQ(label(mirrored->find_logic_node_facing(0, 0, 3, 1)), "none");
}

// The grouped look-up of a loaded definition must answer exactly as walking the nodes
// does, for every kind, mode, count and face, odd saved values included.
TEST_F(component_definition_lookups, grouped_logic_node_lookups_answer_as_the_walk_does)
{
    // Types and modes are interleaved on purpose: a grouping that changed the order of nodes
    // within a type would then give a different nth match.
    const char* const cases[] = {
        "<definition><logic_nodes>"
        "<logic_node type=\"0\" mode=\"1\"/><logic_node type=\"1\" mode=\"0\"/>"
        "<logic_node type=\"0\" mode=\"0\"/><logic_node type=\"2\" mode=\"1\" orientation=\"4\"/>"
        "<logic_node type=\"3\" orientation=\"1\"/><logic_node type=\"0\" mode=\"1\"/>"
        "<logic_node type=\"2\" orientation=\"5\"/><logic_node type=\"8\" mode=\"1\"/>"
        "<logic_node type=\"4\" mode=\"7\"/><logic_node type=\"3\" mode=\"1\" orientation=\"0\"/>"
        "</logic_nodes></definition>",
        // More nodes than the index keeps in place.
        "<definition><logic_nodes>"
        "<logic_node type=\"1\" mode=\"1\"/><logic_node type=\"0\" mode=\"0\"/>"
        "<logic_node type=\"1\" mode=\"0\"/><logic_node type=\"3\" orientation=\"2\"/>"
        "<logic_node type=\"1\" mode=\"1\"/><logic_node type=\"5\" mode=\"1\"/>"
        "<logic_node type=\"0\" mode=\"1\"/><logic_node type=\"2\" orientation=\"3\"/>"
        "<logic_node type=\"1\" mode=\"1\"/><logic_node type=\"6\" mode=\"0\"/>"
        "<logic_node type=\"3\" orientation=\"5\"/><logic_node type=\"1\" mode=\"0\"/>"
        "<logic_node type=\"0\" mode=\"1\"/><logic_node type=\"1\" mode=\"1\"/>"
        "</logic_nodes></definition>",
        // A mode outside 0 and 1 on a signal node, and a type outside the known ones.
        "<definition><logic_nodes><logic_node type=\"1\" mode=\"3\"/><logic_node type=\"1\" mode=\"1\"/>"
        "</logic_nodes></definition>",
        "<definition><logic_nodes><logic_node type=\"12\" mode=\"1\"/><logic_node type=\"1\" mode=\"1\"/>"
        "</logic_nodes></definition>",
        "<definition/>",
    };
    for (const char* xml : cases)
    {
        // Flags 3 mirror x and y, so the directions are also compared on nodes whose stored faces
        // were turned.
        for (uint8_t mirror : {uint8_t(0), uint8_t(3)})
        {
            std::unique_ptr<component_definition> grouped = load(xml, mirror);
            std::unique_ptr<component_definition> walked = load(xml, mirror);
            // With its index emptied, this definition has to answer by walking the list, which
            // makes it the reference for the other one.
            walked->logic_node_index.clear();
            // All four ranges run past the valid values at both ends. The largest group, type 1
            // with mode 1 in the second case, has four nodes, so count 4 also asks for one past
            // its end. This makes 6048 combinations, each tried with and without facing.
            for (int32_t type = -1; type <= 12; ++type)
                for (int32_t mode = -1; mode <= 7; ++mode)
                    for (int32_t n = -1; n <= 4; ++n)
                        for (int32_t face = -1; face <= 6; ++face)
                        {
                            // The two definitions own separate nodes, so pointers cannot be
                            // compared; the position in the list can. No match is -1, and a
                            // pointer that is not in the list is -2.
                            const auto at = [&](const component_definition& d, bool facing) {
                                const component_logic_node_definition* node =
                                    d.find_logic_node(n, mode, type, facing, face);
                                for (uint32_t i = 0; i < d.logic_nodes.size(); ++i)
                                    if (d.logic_nodes.at(i) == node)
                                        return int32_t(i);
                                return node == nullptr ? -1 : -2;
                            };
                            // An ASSERT and not an EXPECT, so that a broken index stops at the
                            // first mismatch instead of reporting thousands.
                            for (bool facing : {false, true})
                                ASSERT_EQ(at(*grouped, facing), at(*walked, facing))
                                    << xml << " mirror " << int(mirror) << " type " << type << " mode " << mode
                                    << " n " << n << " face " << face << " facing " << facing;
                        }
        }
    }

    // Nodes added after loading are found too: the grouping no longer covers the list.
    std::unique_ptr<component_definition> grown = load(cases[4]);
    // The case loaded here has no nodes, so the new one is the sole candidate. Its type and mode
    // are set after it joins the list, so the look-up has to read them at the time of the call.
    component_logic_node_definition* added = grown->logic_nodes.emplace_back();
    added->type = 1;
    added->mode = 1;
    EXPECT_EQ(grown->find_logic_node_any_direction(0, 1, 1), added);
}

// A coupling is identified by type, name and gender together. The two in this file differ in
// gender alone, so the third argument decides between them.
TEST_F(component_definition_lookups, couplings_match_byte_for_byte_and_give_their_transform)
{
    std::unique_ptr<component_definition> d =
        load("<definition><couplings>"
             "<coupling coupling_type=\"rope\" coupling_name=\"hook\" orientation=\"2\" alignment=\"3\">"
             "<position x=\"1\"/></coupling>"
             "<coupling coupling_type=\"rope\" coupling_name=\"hook\" coupling_gender=\"1\"/>"
             "</couplings></definition>");
    const mm_string rope("rope"), hook("hook");
    // The first coupling gives no gender in the file and is found under 0, the default.
    ASSERT_EQ(d->find_coupling(rope, hook, 0), d->couplings.at(0));
    EXPECT_EQ(d->find_coupling(rope, hook, 1), d->couplings.at(1));
    EXPECT_EQ(d->find_coupling(rope, hook, 2), nullptr) << "the gender is no wildcard";
    // Case matters, and the next line shows that a mere prefix does not match.
    EXPECT_EQ(d->find_coupling(mm_string("Rope"), hook, 0), nullptr);
    EXPECT_EQ(d->find_coupling(rope, mm_string("hoo"), 0), nullptr);
    // The plain-text lookup answers the same.
    EXPECT_EQ(d->find_coupling("rope", "hook", 1), d->couplings.at(1));
    EXPECT_EQ(d->find_coupling("rope", "hoo", 0), nullptr);
    // The view is five bytes long and includes the zero, so it differs from the four-byte "rope".
    // A comparison that stopped at the terminator would wrongly match.
    EXPECT_EQ(d->find_coupling(std::string_view("rope\0", 5), "hook", 0), nullptr);

    // Elements 12 to 14 are the translation. Position x 1 gives 0.25, one voxel, and orientation
    // 2, the +y face, adds half a voxel, 0.125, so the point lies on the voxel's face and not at
    // its centre.
    const mm_mat4 m = component_coupling_transform(*d->couplings.at(0));
    EXPECT_EQ(m.m[12], 0.25f);
    EXPECT_EQ(m.m[13], 0.125f);
    EXPECT_EQ(m.m[14], 0.0f);
    // The rotation is the alignment's (face 3: a half turn about x), not the orientation's.
    const float expected[16] = {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, -1, 0, 0.25f, 0.125f, 0, 1};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(m.m[i], expected[i]) << i;
}

// Works on a definition built by hand, so the bounds change just when update_voxel_bounds is
// called; each edit of the voxels needs a call after it.
TEST_F(component_definition_lookups, voxel_bounds_and_small_queries)
{
    component_definition d;
    // A stale value that the update must discard: with no voxels the minimum goes back to 0.
    d.voxel_min = {5, 5, 5};
    d.update_voxel_bounds();
    EXPECT_EQ(d.voxel_min.x, 0);

    // A voxel added straight to the list has no physics flag, so it widens the full range to z 4
    // but leaves the physics range at 0.
    d.voxels.emplace_back()->position = {2, 3, 4};
    d.update_voxel_bounds();
    EXPECT_EQ(d.voxel_max.z, 4);
    EXPECT_EQ(d.voxel_physics_max.z, 0);

    // Unlike emplace_back, add_voxel sets flag 1 and a rotation whose middle element is 1, so the
    // new voxel counts for physics at once.
    d.add_voxel();
    ASSERT_EQ(d.voxels.size(), 2u);
    EXPECT_EQ(d.voxels.at(1)->flags, 1u);
    EXPECT_EQ(d.voxels.at(1)->physics_shape_rotation.m[4], 1);
    // The flagged voxel moves to x -1 and takes the physics minimum with it.
    d.voxels.at(1)->position = {-1, 0, 0};
    d.update_voxel_bounds();
    EXPECT_EQ(d.voxel_physics_min.x, -1);

    // 5 is 1 plus 4, so x and z change sign and y does not.
    EXPECT_EQ(mirror_signs_from_flags(5).x, -1);
    EXPECT_EQ(mirror_signs_from_flags(5).y, 1);
    EXPECT_EQ(mirror_signs_from_flags(5).z, -1);
    // The signs are worked out from the current flags, so setting the field is enough and no
    // reload is needed.
    d.mirror_flags = 2;
    EXPECT_EQ(d.get_mirror_signs().y, -1);

    EXPECT_FALSE(component_definition_is_microprocessor(d));
    // The match is on the exact file name, and a capital letter is enough to miss it.
    d.file_name = mm_string("microprocessor");
    EXPECT_TRUE(component_definition_is_microprocessor(d));
    d.file_name = mm_string("Microprocessor");
    EXPECT_FALSE(component_definition_is_microprocessor(d));

    // A child counts as a part but not as a parent, while the parent flag below satisfies both
    // queries.
    d.flags = component_definition::flag_multibody_child;
    EXPECT_TRUE(d.is_multibody_part());
    EXPECT_FALSE(d.is_multibody_parent());
    d.flags = component_definition::flag_multibody_parent;
    EXPECT_TRUE(d.is_multibody_part() && d.is_multibody_parent());
}

// Index 15 still has a name of its own and 16 does not; the largest 32-bit value checks that a
// huge index is caught and not used to read past the names.
TEST(component_category, names_and_uncategorised)
{
    EXPECT_EQ(text(component_category_name(0)), "Blocks");
    EXPECT_EQ(text(component_category_name(4)), "Specialist Equipment");
    EXPECT_EQ(text(component_category_name(15)), "Windows");
    EXPECT_EQ(text(component_category_name(16)), "Uncategorised");
    EXPECT_EQ(text(component_category_name(4294967295u)), "Uncategorised");
}

TEST(view_refresh_due, every_frame_at_first_then_ever_more_seldom)
{
    // Up to 100 the tested values are all due. Beyond that they thin out: 105 is due, but 107, 300
    // and 301 are not, and neither is the largest 32-bit value.
    const std::pair<uint32_t, bool> cases[] = {{0, true},    {1, true},    {99, true},   {100, true},  {105, true},
                                               {107, false}, {300, false}, {301, false}, {4294967295u, false}};
    for (const auto& [n, due] : cases)
        EXPECT_EQ(view_refresh_due(n), due) << n;
}

} // namespace
