/*
 * Loads component definitions from small XML texts and checks what ends up in the object: values
 * read, defaults, recomputed bounds, mirror state and collision shape. The first test runs a table
 * in which each row pairs an XML text and mirror flags with a check on the loaded definition. The
 * others compare whole definitions by writing them back to XML, so a round trip, a failed load and
 * a second load are all judged against a newly constructed one. The fixture behind the tests
 * supplies the loading, the file system and the writer.
 */
#include "game/vehicle/definitions/component_definition.h"

#include "support/definition_files.h"
#include "support/kept_log.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{

using component_definition_file = test_definition_files;

// The comparison is exact, with no tolerance, so expected values should be ones a float holds
// exactly, such as 0.125. A failure is reported at a line in this helper, and the caller's
// SCOPED_TRACE tells which fixture it came from.
void expect_vec(const mm_vec3& v, float x, float y, float z)
{
    EXPECT_EQ(v.x, x);
    EXPECT_EQ(v.y, y);
    EXPECT_EQ(v.z, z);
}

// The first argument's type picks the overload, so integer literals also work for float vectors,
// where they are converted.
void expect_vec(const mm_vec3_s32& v, int32_t x, int32_t y, int32_t z)
{
    EXPECT_EQ(v.x, x);
    EXPECT_EQ(v.y, y);
    EXPECT_EQ(v.z, z);
}

// Copies the points out of a convex hull in the order they were added, before any local scaling.
// Any other shape, or no shape, gives an empty vector, so callers assert the size before they
// index; that assertion then also serves as the check of the shape's type.
std::vector<btVector3> hull_points(const component_definition& d)
{
    auto* hull = dynamic_cast<const btConvexHullShape*>(d.collision_shape.get());
    if (hull == nullptr)
        return {};
    return std::vector<btVector3>(hull->getUnscaledPoints(), hull->getUnscaledPoints() + hull->getNumPoints());
}

// The rows are independent: each is loaded into its own definition, so a new key or shape can be
// covered by adding a row anywhere in the table.
TEST_F(component_definition_file, keys_read_from_attributes_child_texts_and_defaults)
{
    struct fixture
    {
        const char* what;
        const char* xml;
        // A bit set: 1 mirrors x, 2 mirrors y and 4 mirrors z, so 3 is x and y together and 7 is
        // all three axes.
        uint8_t mirror_flags;
        std::function<void(component_definition&)> check;
    };
    const fixture fixtures[] = {
        {"the weapon kind alone reads the weapon defaults", "<definition type=\"44\"/>", 0,
         [](component_definition& d) {
             // The weapon fields below are absent from the XML, so the expected numbers are the
             // reader's defaults for this type.
             EXPECT_EQ(d.type, 44);
             EXPECT_EQ(d.weapon_class, 1);
             EXPECT_EQ(d.weapon_barrel_length_voxels, 8u);
             expect_vec(d.weapon_breech_normal, 0, 0, -1);
             expect_vec(d.weapon_cart_velocity, 4.0f, 0.0f, 0.0f);
             // Missing keys take the file's defaults, not a new definition's values.
             EXPECT_EQ(d.mass, 0.0f);
             EXPECT_EQ(d.value, 0u);
         }},
        {"weapon keys of another kind are neither read nor written",
         "<definition type=\"5\" weapon_type=\"2\" weapon_class=\"4\"/>", 0,
         [](component_definition& d) {
             // The file asks for weapon type 2 and class 4, but with type 5 the fields stay at 0
             // and 1. The writer is held to the same rule, so the output must not contain even the
             // word "weapon".
             EXPECT_EQ(d.weapon_type, 0);
             EXPECT_EQ(d.weapon_class, 1);
             EXPECT_EQ(definition_xml(d).find("weapon"), std::string::npos) << definition_xml(d);
         }},
        {"a scalar key may be a child element's text", "<definition value=\"7x\"><mass>3</mass></definition>", 0,
         [](component_definition& d) {
             // Mass comes from a child element and value from an attribute of the same root, so
             // both forms can be mixed in one file.
             EXPECT_EQ(d.mass, 3.0f);
             EXPECT_EQ(d.value, 7u) << "trailing characters are ignored";
         }},
        {"missing vector components take the default's", "<definition><seat_front x=\"1\"/></definition>", 0,
         [](component_definition& d) { expect_vec(d.seat_front, 1.0f, 0.0f, 1.0f); }},
        {"the bounds are recomputed from the voxels, whatever the file says",
         "<definition><voxels><voxel><position x=\"2\" y=\"3\" z=\"4\"/></voxel></voxels>"
         "<voxel_min x=\"9\"/><voxel_physics_max x=\"9\"/></definition>",
         0,
         [](component_definition& d) {
             // The range starts from the origin and grows to take in each voxel, so one voxel at
             // (2, 3, 4) gives 0 to (2, 3, 4) and not a single point. That voxel lacks flag 1, so
             // the physics range and the physics centre stay at zero.
             expect_vec(d.voxel_min, 0, 0, 0);
             expect_vec(d.voxel_max, 2, 3, 4);
             expect_vec(d.voxel_physics_min, 0, 0, 0);
             expect_vec(d.voxel_physics_max, 0, 0, 0);
             expect_vec(d.physics_centre, 0.0f, 0.0f, 0.0f);
         }},
        {"the physics centre is the mean of the physics voxels",
         "<definition><voxels><voxel flags=\"1\"/><voxel flags=\"1\"><position x=\"1\"/></voxel>"
         "<voxel><position x=\"5\" y=\"5\"/></voxel></voxels></definition>",
         0,
         [](component_definition& d) {
             // The two voxels with flag 1 lie at x 0 and 1, so their mean is 0.5 voxels, and at
             // 0.25 units a voxel this is 0.125. The third voxel, at (5, 5, 0), has no flag and
             // must move neither the centre nor the physics range.
             expect_vec(d.physics_centre, 0.125f, 0.0f, 0.0f);
             expect_vec(d.voxel_physics_max, 1, 0, 0);
         }},
        {"a mirrored variant takes its centre from the mirrored voxels",
         "<definition><voxels><voxel flags=\"1\"/><voxel flags=\"1\"><position x=\"1\"/></voxel></voxels>"
         "</definition>",
         1, [](component_definition& d) { expect_vec(d.physics_centre, -0.125f, 0.0f, 0.0f); }},
        {"mirror flags 3", "<definition/>", 3,
         [](component_definition& d) {
             // Flags 3 negate x and y, which are elements 0 and 5 of the 4 by 4 matrix; the z
             // element 10 stays 1.
             const float diagonal[16] = {-1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
             for (int i = 0; i < 16; ++i)
                 EXPECT_EQ(d.mirror_matrix.m[i], diagonal[i]) << i;
             // Parity is 1 for an odd number of mirrored axes. Two reflections amount to a
             // rotation and keep handedness, hence 0 here and 1 for flags 7.
             EXPECT_EQ(d.mirror_parity, 0);
             EXPECT_EQ(d.mirror_flags, 3);
         }},
        {"mirror flags 7", "<definition/>", 7,
         [](component_definition& d) {
             // Each of the three diagonal elements is -1, so the sum is -3; one axis left
             // unmirrored would give -1.
             EXPECT_EQ(d.mirror_matrix.m[0] + d.mirror_matrix.m[5] + d.mirror_matrix.m[10], -3.0f);
             EXPECT_EQ(d.mirror_parity, 1);
         }},
        {"flag bit 10 makes a box around the origin",
         "<definition type=\"9\" flags=\"1024\"><bb_physics_min x=\"-0.125\" y=\"-0.125\" z=\"-0.125\"/>"
         "<bb_physics_max x=\"0.125\" y=\"0.375\" z=\"0.125\"/></definition>",
         0,
         [](component_definition& d) {
             // A btBoxShape has no offset of its own, so just the size of the bounds survives. In
             // y they run from -0.125 to 0.375, a length of 0.5 and a half extent of 0.25,
             // although their middle is at 0.125.
             auto* box = dynamic_cast<const btBoxShape*>(d.collision_shape.get());
             ASSERT_NE(box, nullptr);
             // Bullet stores the box shrunk by its collision margin; this getter adds the margin
             // back, so the result can be compared with the size asked for.
             const btVector3 half = box->getHalfExtentsWithMargin();
             EXPECT_DOUBLE_EQ(half.x(), 0.125);
             EXPECT_DOUBLE_EQ(half.y(), 0.25);
             EXPECT_DOUBLE_EQ(half.z(), 0.125);
         }},
        {"corners given the wrong way round or not finite make a box all the same",
         "<definition type=\"9\" flags=\"1024\"><bb_physics_min x=\"0.5\" y=\"nan\"/>"
         "<bb_physics_max x=\"-0.5\" z=\"inf\"/></definition>",
         0,
         [](component_definition& d) {
             // In x the corners are swapped, 0.5 to -0.5, and the half extent is still a positive
             // 0.5. An axis with a NaN or infinite corner falls to 0, so no such number reaches
             // the physics engine.
             auto* box = dynamic_cast<const btBoxShape*>(d.collision_shape.get());
             ASSERT_NE(box, nullptr);
             const btVector3 half = box->getHalfExtentsWithMargin();
             EXPECT_DOUBLE_EQ(half.x(), 0.5);
             EXPECT_DOUBLE_EQ(half.y(), 0.0);
             EXPECT_DOUBLE_EQ(half.z(), 0.0);
         }},
        {"a cube block is a box", "<definition/>", 0,
         [](component_definition& d) {
             // Half of one voxel's edge of 0.25.
             auto* box = dynamic_cast<const btBoxShape*>(d.collision_shape.get());
             ASSERT_NE(box, nullptr);
             EXPECT_DOUBLE_EQ(box->getHalfExtentsWithMargin().z(), 0.125);
         }},
        {"a four-voxel wedge reaches back along -z", "<definition block_type=\"7\"/>", 0,
         [](component_definition& d) {
             // The checks go by index, so they fix the order in which the hull's points are added
             // as well as their positions.
             const std::vector<btVector3> points = hull_points(d);
             ASSERT_EQ(points.size(), 6u);
             // From 0.125 to -0.875 is a length of 1, which is four voxels of 0.25. The near face
             // stays on the origin voxel, so the wedge is not centred on it.
             EXPECT_DOUBLE_EQ(points[0].z(), 0.125);
             EXPECT_DOUBLE_EQ(points[4].z(), -0.875);
             EXPECT_DOUBLE_EQ(points[5].z(), -0.875);
             EXPECT_DOUBLE_EQ(points[5].x(), 0.125);
         }},
        {"and along +z when mirrored in z", "<definition block_type=\"7\"/>", 4,
         [](component_definition& d) {
             const std::vector<btVector3> points = hull_points(d);
             ASSERT_EQ(points.size(), 6u);
             // Both ends change sign against the unmirrored wedge: 0.125 becomes -0.125 and -0.875
             // becomes 0.875.
             EXPECT_DOUBLE_EQ(points[0].z(), -0.125);
             EXPECT_DOUBLE_EQ(points[4].z(), 0.875);
         }},
        {"the pyramid and inverted pyramid hulls", "<definition block_type=\"6\"/>", 3,
         [](component_definition& d) {
             // Flags 3 mirror x and y and leave z, so this row covers a hull mirrored on two axes
             // at once.
             const std::vector<btVector3> points = hull_points(d);
             ASSERT_EQ(points.size(), 7u);
             EXPECT_EQ(points[6], btVector3(0.125, -0.125, -0.375));
         }},
        {"block type 12 keeps the empty compound", "<definition block_type=\"12\"/>", 0,
         [](component_definition& d) {
             // The shape is present but holds no children, so code that uses collision_shape gets
             // a valid pointer even for a block without a hull.
             auto* compound = dynamic_cast<const btCompoundShape*>(d.collision_shape.get());
             ASSERT_NE(compound, nullptr);
             EXPECT_EQ(compound->getNumChildShapes(), 0);
         }},
        {"other kinds keep the empty compound", "<definition type=\"59\" block_type=\"0\"/>", 0,
         [](component_definition& d) {
             // Block type 0 alone is not enough for a box: with type 59 the block type does not
             // lead to one.
             ASSERT_NE(dynamic_cast<const btCompoundShape*>(d.collision_shape.get()), nullptr);
         }},
        {"surfaces and couplings get their derived data",
         "<definition><surfaces><surface orientation=\"0\" shape=\"1\"/></surfaces>"
         "<buoyancy_surfaces><surface shape=\"1\"/></buoyancy_surfaces>"
         "<couplings><coupling orientation=\"3\"/></couplings></definition>",
         0,
         [](component_definition& d) {
             // The list holds pointers, which is why an entry is dereferenced twice. The triangles
             // are not in the XML; the load builds them from the orientation and shape.
             ASSERT_EQ(d.surfaces.size(), 1u);
             EXPECT_FALSE((*d.surfaces.at(0))->triangles.vertices.empty());
             ASSERT_EQ(d.buoyancy_surfaces.size(), 1u);
             EXPECT_FALSE((*d.buoyancy_surfaces.at(0))->triangles.vertices.empty());
             ASSERT_EQ(d.couplings.size(), 1u);
             // Element 4 is the middle of the 3 by 3 matrix, the y axis mapped onto itself, and a
             // half turn about x negates it.
             EXPECT_EQ(d.couplings.at(0)->rotation_matrix.m[4], -1) << "the half turn about x";
         }},
    };
    // A failed ASSERT inside a check returns from that lambda alone, so the remaining rows still
    // run.
    for (const fixture& f : fixtures)
    {
        SCOPED_TRACE(f.what);
        std::unique_ptr<component_definition> d = load(f.xml, f.mirror_flags);
        f.check(*d);
    }
}

TEST_F(component_definition_file, a_new_definition_writes_its_initial_values_and_reads_them_back)
{
    // This definition never goes through a load, so it holds the constructor's values. These
    // differ from the reader's defaults: mass starts at 1 here, whereas a file without the key
    // gives 0.
    component_definition fresh;
    const std::string written = definition_xml(fresh);
    // Spot checks on the text itself. The round trip below would still pass if the writer left out
    // a key whose default happened to equal the initial value.
    for (const char* key : {"mass=\"1\"", "value=\"100\"", "constraint_axis=\"1\"", "button_type=\"1\"",
                            "light_ies_map=\"graphics/ies/ies_default.txtr\"", "pump_pressure=\"0.01\"",
                            "<door_size x=\"1\" y=\"1\" z=\"1\"/>", "<tooltip_properties/>", "<voxels/>"})
        EXPECT_NE(written.find(key), std::string::npos) << key << " in " << written;

    // The writer emits no XML declaration, so one is put in front to show that the reader accepts
    // it.
    std::unique_ptr<component_definition> read = load("<?xml version=\"1.0\"?>" + written);
    // Comparing the second writing with the first covers all written keys at once, without listing
    // them.
    EXPECT_EQ(definition_xml(*read), written);
    EXPECT_EQ(read->mass, 1.0f);
    EXPECT_EQ(read->door_lower_limit, -1.0f);
    EXPECT_EQ(read->light_color.z, 1.0f);
    // The file keeps every bit: pi comes back as the very float it was written from.
    EXPECT_EQ(std::bit_cast<uint32_t>(read->dynamic_max_rotation), std::bit_cast<uint32_t>(fresh.dynamic_max_rotation));
}

// Covers the ways a load can fail: no file, a path that is a directory, text that does not parse
// and a wrong root element.
TEST_F(component_definition_file, files_that_give_no_definition_leave_the_initial_state_and_say_why)
{
    struct fixture
    {
        const char* name;
        const char* xml;
        const char* cause;
    };
    // Putting a file below folder.xml makes folder.xml itself a directory, so the path exists but
    // cannot be read as a file.
    put("rom/data/definitions/folder.xml/inside", "");
    // The last two rows carry a mass of 3, which must not show up in the result: a file that is
    // rejected leaves no partly read values behind. A null XML text means that nothing is written
    // before loading.
    const fixture fixtures[] = {
        {"missing", nullptr, "cannot be read"},
        {"folder", nullptr, "cannot be read"},
        {"broken", "<definition mass=\"3\"", "not well-formed"},
        {"other", "<component mass=\"3\"/>", "no \"definition\" element"},
    };
    component_definition fresh;
    for (const fixture& f : fixtures)
    {
        SCOPED_TRACE(f.name);
        // Created before the load so that it catches the message; a new one for each row keeps the
        // count at one line.
        test_kept_log log;
        std::unique_ptr<component_definition> d = f.xml != nullptr ? load(f.xml, 0, f.name) : load_existing(f.name);
        EXPECT_EQ(definition_xml(*d), definition_xml(fresh));
        ASSERT_EQ(log.lines.size(), 1u);
        // The line has to name both the file and the cause, so that a bad file can be found from
        // the log alone.
        EXPECT_NE(log.lines[0].find(f.name), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find(f.cause), std::string::npos) << log.lines[0];
        // Loading goes on: a type 0 definition is a cube.
        EXPECT_NE(dynamic_cast<const btBoxShape*>(d->collision_shape.get()), nullptr);
    }
}

// Fills as many kinds of state as it can, including lists, nested properties and mirror flags,
// then loads a missing file into the same object. Anything load_file fails to reset would survive
// and show up below.
TEST_F(component_definition_file, loading_again_starts_from_the_initial_state)
{
    std::unique_ptr<component_definition> d =
        load("<definition name=\"Lamp\" mass=\"3\" tags=\"a,b\"><tooltip_properties description=\"Bright\"/>"
             "<voxels><voxel flags=\"1\"/></voxels><logic_nodes><logic_node/></logic_nodes>"
             "<jet_engine_connections_next><j/></jet_engine_connections_next></definition>",
             5);
    // Makes sure the first load took effect; otherwise the comparison below would prove nothing.
    ASSERT_EQ(d->voxels.size(), 1u);
    // Called directly because the load helper returns a new definition, while this test needs the
    // old one to be reused.
    d->load_file(m_files, mm_string("data/definitions/missing.xml"), resources, 0, sounds);
    component_definition fresh;
    EXPECT_EQ(definition_xml(*d), definition_xml(fresh));
    // The first load used flags 5, x and z, so the matrix began with -1. Flags 0 on the second
    // load must bring back the identity and an unflipped door even though the file could not be
    // read.
    EXPECT_EQ(d->mirror_flags, 0);
    EXPECT_EQ(d->mirror_matrix.m[0], 1.0f);
    EXPECT_EQ(d->door_flipped, false);
}

} // namespace
