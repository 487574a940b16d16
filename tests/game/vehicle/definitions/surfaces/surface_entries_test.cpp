/*
 * Checks the surface and coupling entries of a component definition: what they answer about
 * direction and connection, the triangles they build and the XML they are stored as. Many cases
 * start from XML text, because reading an entry also derives its rotation matrix, which the file
 * does not hold. The others construct surfaces directly from position, face, turn and kind. The
 * helpers turn entries into text and back, and compare integer vectors with readable failure
 * messages.
 */
#include "game/vehicle/definitions/block_rotation.h"
#include "game/vehicle/definitions/component_coupling_definition.h"
#include "game/vehicle/definitions/surfaces/component_surface_definition.h"
#include "support/document_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

using steps_t = std::vector<mm_vec3_s32>;

bool same(const mm_vec3_s32& a, const mm_vec3_s32& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

std::string show(const mm_vec3_s32& v)
{
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

// get_edge_steps fills the caller's array, which must have room for four steps, and returns how
// many it wrote. EXPECT is used because ASSERT works only in functions returning void.
steps_t steps_of(const component_surface_definition& surface)
{
    mm_vec3_s32 steps[4];
    const uint32_t count = surface.get_edge_steps(steps);
    EXPECT_LE(count, 4u);
    return steps_t(steps, steps + count);
}

// The order of the steps counts, not just the set. The size is asserted first so that the loop
// cannot index past the shorter list.
void expect_steps(const steps_t& got, const steps_t& expected)
{
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_TRUE(same(got[i], expected[i])) << i << ": " << show(got[i]) << " instead of " << show(expected[i]);
}

// The entry as a definition file holds it, without the declaration.
template <class entry_t>
std::string xml_written(entry_t entry, const char* element_name)
{
    // True makes an archive for writing and false one for reading. The entry is taken by value
    // because serialise is one non-const method for both directions.
    mm_xml_archive writer(true);
    mm_xml_node* element = writer.create_element(element_name);
    writer.append_node(element);
    entry.serialise(writer, element);
    mm_string out;
    writer.print(out, false);
    std::string text = text_of(out);
    // The declaration begins with "<?xml", so the first "<" followed by the element's name is
    // where the entry starts.
    return text.substr(text.find('<' + std::string(element_name)));
}

// Starts from a default-built entry, so a key missing from the text shows which value the entry
// ends up with.
template <class entry_t>
entry_t xml_read(const std::string& xml, const char* element_name)
{
    mm_xml_archive reader(false);
    EXPECT_TRUE(reader.parse(mm_string(xml.c_str())));
    entry_t entry;
    entry.serialise(reader, reader.first_node(element_name));
    return entry;
}

TEST(surface_entries, queries_follow_the_kind_the_face_and_the_turn)
{
    struct surface_case
    {
        const char* what;
        const char* xml;
        bool connecting;
        mm_vec3_s32 normal;
        steps_t steps;
    };
    // Normals are integer directions and need not have length 1, as (-2, 4, -1) shows. Kind 0
    // takes its normal from the face, +z for face 4, while kinds 67 and -1 give +y whatever the
    // face. Face 7 has no direction of its own and falls back to +x, although its steps lie in the
    // x-z plane, so normal and steps do not come from the same source.
    const surface_case cases[] = {
        {"no turn, kind or transmission", "<surface orientation=\"4\"><position x=\"1\"/></surface>", true,
         {0, 0, 1}, {}},
        {"kind 67 on face 0", "<surface shape=\"67\"/>", true, {0, 1, 0}, {}},
        {"a negative kind on face 5", "<surface orientation=\"5\" rotation=\"1\" shape=\"-1\"/>", false, {0, 1, 0}, {}},
        {"a face outside 0 to 5", "<surface orientation=\"7\" shape=\"2\"/>", true, {1, 0, 0},
         {{1, 0, 0}, {-1, 0, 0}, {0, 0, -1}, {0, 0, 1}}},
        {"kind 6 on face 2 without a turn", "<surface orientation=\"2\" shape=\"6\"/>", false, {0, 1, 1},
         {{1, 0, 0}, {-1, 0, 0}, {0, -1, 1}, {0, 1, -1}}},
        {"kind 1 on face 0 without a turn", "<surface shape=\"1\"/>", true, {1, 0, 0},
         {{0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}}},
        {"kind 7 on face 3 with a quarter turn", "<surface orientation=\"3\" rotation=\"1\" shape=\"7\"/>", false,
         {-1, -1, 1}, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}},
        {"kind 12 on face 4", "<surface orientation=\"4\" shape=\"12\"/>", true, {0, 0, 1},
         {{1, 0, 0}, {0, 1, 0}}},
        // 53 and 54 keep their own step lists: three and four steps.
        {"kind 53", "<surface orientation=\"2\" shape=\"53\"/>", false, {-1, 2, -1},
         {{-1, 0, 0}, {0, 1, 0}, {0, 0, -1}}},
        {"kind 54 with a half turn", "<surface orientation=\"2\" rotation=\"2\" shape=\"54\"/>", false, {1, 2, 1},
         {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, -1}}},
        {"kind 57", "<surface orientation=\"2\" shape=\"57\"/>", false, {-2, 4, -1},
         {{-1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, -1}}},
    };
    for (const surface_case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const component_surface_definition surface = xml_read<component_surface_definition>(c.xml, "surface");
        EXPECT_EQ(surface.is_connecting(), c.connecting);
        EXPECT_TRUE(same(surface.get_normal(), c.normal)) << show(surface.get_normal());
        expect_steps(steps_of(surface), c.steps);
    }

    // Rows 0 and 3 of the table are used again by index, so a new row belongs behind them. Row 0
    // names neither rotation, shape nor trans_type, and all three must read as 0.
    const component_surface_definition plain = xml_read<component_surface_definition>(cases[0].xml, "surface");
    EXPECT_EQ(plain.rotation, 0);
    EXPECT_EQ(plain.shape, 0);
    EXPECT_EQ(plain.trans_type, 0);
    EXPECT_EQ(plain.position.x, 1);
    const component_surface_definition off_face = xml_read<component_surface_definition>(cases[3].xml, "surface");
    // An unknown face leaves the matrix as a default-built one.
    EXPECT_TRUE(math_mat3_s32_equal(off_face.rotation_matrix, mm_mat3_s32{}));
}

TEST(surface_entries, float_normals_are_the_unit_forms_of_the_integer_ones)
{
    // The range includes kinds that build no triangles, such as -1, 0 and 67: they need a usable
    // normal too. An integer normal of (0, 0, 0) would divide by zero, and the resulting NaN fails
    // the comparison.
    for (int32_t kind = -1; kind <= 68; ++kind)
    {
        for (int32_t face : {0, 2, 3, 5})
        {
            for (int32_t turn : {0, 1, 3})
            {
                SCOPED_TRACE(std::to_string(kind) + " " + std::to_string(face) + " " + std::to_string(turn));
                const component_surface_definition surface({0, 0, 0}, face, turn, kind);
                const mm_vec3_s32 d = surface.get_normal();
                const float length = std::sqrt(float(d.x * d.x + d.y * d.y + d.z * d.z));
                const mm_vec3 n = surface.get_normal_f32();
                // The tolerance leaves room for the constants that are kept short: 0.7071 is about
                // 0.000007 below the exact 1 / sqrt(2).
                EXPECT_NEAR(n.x, d.x / length, 1e-4f);
                EXPECT_NEAR(n.y, d.y / length, 1e-4f);
                EXPECT_NEAR(n.z, d.z / length, 1e-4f);
            }
        }
    }

    // Kinds 6 to 8 keep their short decimals; the others are the shape normals exactly.
    const mm_vec3 n6 = component_surface_definition({}, 2, 0, 6).get_normal_f32();
    // Exact comparison on purpose: a value computed with more digits passes the loop above but
    // fails here.
    EXPECT_EQ(n6.y, 0.7071f);
    EXPECT_EQ(n6.z, 0.7071f);
    EXPECT_EQ(component_surface_definition({}, 2, 0, 8).get_normal_f32().x, -0.57735f);
    // The direction is (2, 4, -1) with length sqrt(21), about 4.5826: 2 / 4.5826 = 0.4364, 4 /
    // 4.5826 = 0.8729 and -1 / 4.5826 = -0.2182.
    const mm_vec3 n39 = component_surface_definition({}, 2, 0, 39).get_normal_f32();
    EXPECT_EQ(n39.x, 0.43643576f);
    EXPECT_EQ(n39.y, 0.8728715f);
    EXPECT_EQ(n39.z, -0.21821788f);
}

TEST(surface_entries, only_slanted_kinds_keep_surfaces_apart)
{
    const component_surface_definition k2({}, 0, 0, 2), k9({}, 0, 0, 9), k1({}, 0, 0, 1), k6({}, 0, 0, 6),
        k66({}, 0, 0, 66), k67({}, 0, 0, 67), negative({}, 0, 0, -1);
    // A missing surface on either side means no connection.
    EXPECT_FALSE(component_surfaces_can_connect(nullptr, &k2));
    EXPECT_FALSE(component_surfaces_can_connect(&k2, nullptr));
    EXPECT_TRUE(component_surfaces_can_connect(&k2, &k9));
    // One slanted surface is enough to prevent the connection, whichever side it is on; here kind
    // 6 stands second, and below kind 66 stands first.
    EXPECT_FALSE(component_surfaces_can_connect(&k1, &k6));
    EXPECT_FALSE(component_surfaces_can_connect(&k66, &k1));
    // Kind -1 answers false to is_connecting in the table above, yet it does not keep two surfaces
    // apart here. The two checks are therefore not interchangeable.
    EXPECT_TRUE(component_surfaces_can_connect(&k67, &negative));
}

TEST(surface_entries, geometry_sits_on_its_voxel_face_in_the_component_frame)
{
    // Kind 1 fills the +x face of voxel (4, 0, -2): x = 1 + 0.125, y and z within the cell.
    component_surface_definition square({4, 0, -2}, 0, 1, 1);
    square.build_geometry(false);
    // Without this the loop below would pass on empty buffers. The outlined version must have more
    // vertices, not just as many.
    ASSERT_GT(square.triangles.vertices.size(), 0u);
    ASSERT_GT(square.triangles_outlined.vertices.size(), square.triangles.vertices.size());
    for (const c_triangle_buffer* buffer : {&square.triangles, &square.triangles_outlined})
    {
        for (const mm_vf_pos_clr_normal& v : buffer->vertices)
        {
            EXPECT_FLOAT_EQ(v.x, 1.125f);
            EXPECT_LE(std::fabs(v.y), 0.125f + 1e-6f);
            // A voxel is 0.25 wide, so z = -2 puts the centre at -0.5 and the vertices between
            // -0.625 and -0.375.
            EXPECT_LE(std::fabs(v.z + 0.5f), 0.125f + 1e-6f);
            // The quarter turn goes around the normal, so it leaves the normal at +x.
            EXPECT_NEAR(v.nx, 1.0f, 1e-6f);
        }
    }
    // Taken before the rebuild, because build_geometry replaces the buffers' content. If it
    // appended, the second build would end at three times this count instead of two.
    const uint32_t single = square.triangles.vertices.size();
    square.build_geometry(true);
    EXPECT_EQ(square.triangles.vertices.size(), 2 * single) << "a second, backward copy of every vertex";

    // The transmission colours its ring; a kind without geometry builds nothing.
    component_surface_definition torque({}, 2, 0, 3), water({}, 2, 0, 3);
    torque.trans_type = 1;
    water.trans_type = 2;
    torque.build_geometry(false);
    water.build_geometry(false);
    // Equal sizes have to be certain before the loop reads both buffers with the same index.
    ASSERT_EQ(torque.triangles.vertices.size(), water.triangles.vertices.size());
    bool differ = false;
    for (uint32_t i = 0; i < torque.triangles.vertices.size(); ++i)
        differ |= torque.triangles.vertices.get(i).color != water.triangles.vertices.get(i).color;
    EXPECT_TRUE(differ);
    // Even with the backward copy requested, nothing may be built for these kinds, neither
    // vertices nor indices.
    for (int32_t kind : {0, 67, -1})
    {
        component_surface_definition none({1, 1, 1}, 2, 0, kind);
        none.build_geometry(true);
        EXPECT_TRUE(none.triangles.vertices.empty()) << kind;
        EXPECT_TRUE(none.triangles_outlined.indices.empty()) << kind;
    }
}

TEST(surface_entries, entries_write_their_keys_and_read_back_with_the_same_matrices)
{
    component_surface_definition surface({0, 2, -1}, 3, 2, 9);
    surface.trans_type = 1;
    const std::string surface_xml = xml_written(surface, "surface");
    // Zero values are left out, here the position's x, but the position element itself is written
    // even when it has no attributes, as the default entry below shows.
    EXPECT_EQ(surface_xml, "<surface orientation=\"3\" rotation=\"2\" shape=\"9\" trans_type=\"1\">"
                           "<position y=\"2\" z=\"-1\"/></surface>");
    const auto surface_back = xml_read<component_surface_definition>(surface_xml, "surface");
    EXPECT_TRUE(math_mat3_s32_equal(surface_back.rotation_matrix, surface.rotation_matrix));
    // The matrix is not in the XML. Reading computes it again from face 3 and turn 2, and it must
    // equal what the constructor made of the same numbers.
    EXPECT_TRUE(math_mat3_s32_equal(surface_back.rotation_matrix, block_rotation_matrix_from_face_and_turn(3, 2)));
    EXPECT_EQ(surface_back.trans_type, 1);
    EXPECT_EQ(xml_written(component_surface_definition{}, "surface"), "<surface><position/></surface>");

    // A coupling on face 3 takes the half turn about x; a surface there the one about z.
    component_coupling_definition coupling;
    coupling.position = {1, 0, 0};
    coupling.orientation = 3;
    coupling.alignment = 5;
    coupling.coupling_type = mm_string("trailer");
    coupling.coupling_name = mm_string("hitch");
    coupling.coupling_gender = 2;
    coupling.allow_bipolar_alignment = true;
    const std::string coupling_xml = xml_written(coupling, "coupling");
    // alignment_required was left false and is missing from the text, while the flag that is set
    // appears as the word "true". Reading has to bring the missing one back as false.
    EXPECT_EQ(coupling_xml, "<coupling orientation=\"3\" alignment=\"5\" coupling_type=\"trailer\" "
                            "coupling_name=\"hitch\" coupling_gender=\"2\" allow_bipolar_alignment=\"true\">"
                            "<position x=\"1\"/></coupling>");
    const auto coupling_back = xml_read<component_coupling_definition>(coupling_xml, "coupling");
    // Maps (x, y, z) to (x, -y, -z). A half turn about z gives (-x, -y, z): both send +y to -y,
    // but they differ in the signs of x and z, so the matrix of one entry type must not be used
    // for the other.
    const mm_mat3_s32 half_turn_about_x{{1, 0, 0, 0, -1, 0, 0, 0, -1}};
    EXPECT_TRUE(math_mat3_s32_equal(coupling_back.rotation_matrix, half_turn_about_x));
    EXPECT_FALSE(math_mat3_s32_equal(component_surface_definition({}, 3, 0, 1).rotation_matrix, half_turn_about_x));
    EXPECT_EQ(text_of(coupling_back.coupling_type), "trailer");
    EXPECT_EQ(text_of(coupling_back.coupling_name), "hitch");
    EXPECT_EQ(coupling_back.coupling_gender, 2u);
    EXPECT_EQ(coupling_back.alignment, 5);
    EXPECT_FALSE(coupling_back.alignment_required);
    EXPECT_TRUE(coupling_back.allow_bipolar_alignment);

    // Neither the keys nor the position element need be present. The matrix is still set, to the
    // one for orientation 0.
    const auto bare = xml_read<component_coupling_definition>("<coupling/>", "coupling");
    EXPECT_TRUE(math_mat3_s32_equal(bare.rotation_matrix, coupling_orientation_matrix(0)));
    EXPECT_EQ(bare.coupling_gender, 0u);
    EXPECT_TRUE(bare.coupling_type.empty());
}

} // namespace
