/*
 * Checks the byte layout and the reading rules of the records for input, transforms, rigid bodies
 * and ropes, and the lifespan lookup for resource kinds. Most records are written, compared at
 * fixed offsets, then read back whole or cut short to see which fields change. In the physics
 * tests, velocities and rope state pass through the scene's queue, so apply_queued_events and then
 * copy_results must run before they are compared.
 */
#include "engine/foundation/math/mm_quat.h"
#include "engine/net/records/c_input_state.h"
#include "engine/net/records/resource_kind.h"
#include "engine/net/records/rigid_body_state.h"
#include "engine/net/records/rope_state.h"
#include "engine/net/records/transform_record.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object.h"

#include "support/document_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace
{

// Copies the bytes out because wire offsets need not be aligned: the first axis value, for one, is
// a float at offset 33. There is no bounds check, so check the buffer's size before calling this.
template <class value_t>
value_t read_at(const std::vector<uint8_t>& bytes, std::size_t offset)
{
    value_t value;
    std::memcpy(&value, bytes.data() + offset, sizeof(value));
    return value;
}

// A quarter turn about y at (1, 2, 3).
mm_mat4_f64 turned_transform()
{
    // A new matrix is the identity, so only the elements that differ are set. Elements 0 to 2 are
    // where the x axis goes, here to minus z; 8 to 10 take z to plus x; 12 to 14 are the
    // translation.
    mm_mat4_f64 m;
    m.m[0] = 0.0;
    m.m[2] = -1.0;
    m.m[8] = 1.0;
    m.m[10] = 0.0;
    m.m[12] = 1.0;
    m.m[13] = 2.0;
    m.m[14] = 3.0;
    return m;
}

// The tolerance is needed because a rotation passes through a quaternion of single-precision
// floats, which cannot return every double exactly.
void expect_matrix_near(const mm_mat4_f64& actual, const mm_mat4_f64& expected)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(actual.m[i], expected.m[i], 1e-6) << i;
}

// A scene whose world exists and whose anchor box is in it.
struct test_scene : mm_physics_scene
{
    test_scene()
    {
        create_world(nullptr, nullptr);
        apply_queued_events();
    }
};

} // namespace

TEST(input_state, fresh_cleared_and_its_65_bytes_in_wire_order)
{
    // A new record reports everything as changed, while clear() further down reports nothing as
    // changed; the two starting states are not interchangeable.
    c_input_state fresh;
    EXPECT_EQ(fresh.buttons_changed, 1);
    EXPECT_EQ(fresh.axes_changed_mask, 255);
    EXPECT_EQ(fresh.move_changed, 1);
    EXPECT_EQ(fresh.state_changed, 1);

    c_input_state input;
    math_bits128_set(input.action_bits, 3, true);
    math_bits128_set(input.action_bits, 100, true);
    input.axis_values[0] = 0.25f;
    input.axis_values[7] = -1.0f;
    input.move = {0.5f, -0.5f};
    input.view_angles = {1.5f, -0.25f};
    input.is_controller = true;
    std::vector<uint8_t> bytes = stream_written([&](mm_stream& s) { input.serialise(s); });
    ASSERT_EQ(bytes.size(), c_input_state::binary_size);
    // Bit 3 lands in the low word as 1 << 3 = 8. Bit 100 belongs to the high word, at 100 - 64 =
    // 36, and that word follows the low one.
    EXPECT_EQ(read_at<uint64_t>(bytes, 0), 8u);
    EXPECT_EQ(read_at<uint64_t>(bytes, 8), uint64_t(1) << 36);
    EXPECT_EQ(read_at<float>(bytes, 16), 0.5f);
    EXPECT_EQ(read_at<float>(bytes, 20), -0.5f);
    EXPECT_EQ(read_at<float>(bytes, 24), 1.5f);
    EXPECT_EQ(read_at<float>(bytes, 28), -0.25f);
    // The controller flag takes a single byte, which pushes the axis values to an odd offset.
    // Eight floats from 33 put the last at 33 + 7 * 4 = 61 and end the record at 65.
    EXPECT_EQ(bytes[32], 1);
    EXPECT_EQ(read_at<float>(bytes, 33), 0.25f);
    EXPECT_EQ(read_at<float>(bytes, 61), -1.0f);

    stream_reading in(bytes);
    c_input_state back;
    // Clearing first sets the change fields to 0, so they would show it if the read below touched
    // them; a fresh record already holds nonzero values there.
    back.clear();
    EXPECT_EQ(back.axes_changed_mask, 0);
    EXPECT_EQ(back.state_changed, 0);
    back.serialise(in.stream);
    EXPECT_TRUE(math_bits128_test(back.action_bits, 100));
    EXPECT_EQ(back.view_angles.y, -0.25f);
    EXPECT_EQ(back.axis_values[7], -1.0f);
    // The change fields never travel.
    EXPECT_EQ(back.buttons_changed, 0);

    input.clear();
    EXPECT_EQ(input.action_bits.high, 0u);
    EXPECT_EQ(input.axis_values[0], 0.0f);
    EXPECT_FALSE(input.is_controller);
    EXPECT_EQ(input.axes_changed_mask, 0);
}

TEST(transform_record, forty_bytes_rebuilt_from_the_quaternion_and_a_cut_record_is_identity_at_the_origin)
{
    mm_mat4_f64 transform = turned_transform();
    std::vector<uint8_t> bytes = stream_written([&](mm_stream& s) { stream_serialise_transform(s, transform); });
    // Three doubles of position make 24 bytes and four floats of quaternion 16 more. So z of the
    // position is at 16, and y of the quaternion, the sine of 45 degrees, at 24 + 4 = 28.
    ASSERT_EQ(bytes.size(), 40u);
    EXPECT_EQ(read_at<double>(bytes, 16), 3.0);
    EXPECT_NEAR(read_at<float>(bytes, 28), std::sqrt(0.5f), 1e-6);

    // Position and rotation each count only when complete. A cut at 39 or 24 keeps the position
    // but drops the rotation; at 23 the z value is incomplete, so x and y are dropped with it.
    for (std::size_t cut : {40u, 39u, 24u, 23u, 0u})
    {
        SCOPED_TRACE(cut);
        stream_reading in(std::vector<uint8_t>(bytes.begin(), bytes.begin() + cut));
        mm_mat4_f64 back = turned_transform();
        back.m[3] = 5.0;
        stream_serialise_transform(in.stream, back);
        mm_mat4_f64 expected;
        if (cut >= 24)
            math_mat4_f64_translation(expected) = {1.0, 2.0, 3.0};
        if (cut == 40)
            expected = turned_transform();
        // The four elements outside the rotation and the translation keep their values.
        expected.m[3] = 5.0;
        expect_matrix_near(back, expected);
    }
}

TEST(transform_record, a_quaternion_read_is_scaled_to_unit_length_or_taken_as_the_identity)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const float h = std::sqrt(0.5f);
    // Of unit length within single-precision rounding, as a sender's matrix gives it.
    const mm_quat unit = {0.1f, 0.2f, 0.3f, std::sqrt(1.0f - 0.14f)};
    // An empty expected value is the identity quaternion. The huge and tiny rows are there for the
    // length: 3e34 squared overflows a float and 1e-30 squared becomes 0 in one, though both
    // quaternions have a usable direction. Rows with a NaN, an infinity or no length at all have
    // no direction to keep and must give the identity.
    struct row
    {
        const char* name;
        mm_quat sent;
        mm_quat expected;
    } rows[] = {
        {"unit", unit, unit},
        {"quarter turn", {0.0f, h, 0.0f, h}, {0.0f, h, 0.0f, h}},
        {"twice the identity", {0.0f, 0.0f, 0.0f, 2.0f}, {}},
        {"non-unit", {0.0f, 0.0f, 3.0f, 4.0f}, {0.0f, 0.0f, 0.6f, 0.8f}},
        {"huge", {0.0f, 3e34f, 0.0f, 3e34f}, {0.0f, h, 0.0f, h}},
        {"tiny", {0.0f, 0.0f, 1e-30f, 1e-30f}, {0.0f, 0.0f, h, h}},
        {"largest floats", {3.4e38f, 3.4e38f, 3.4e38f, 3.4e38f}, {0.5f, 0.5f, 0.5f, 0.5f}},
        {"NaN", {nan, 0.0f, 0.0f, 1.0f}, {}},
        {"infinite", {0.0f, -inf, 0.0f, 1.0f}, {}},
        {"all infinite", {inf, inf, inf, inf}, {}},
        {"zero", {0.0f, 0.0f, 0.0f, 0.0f}, {}},
    };
    // Builds a record by hand, so that values no rotation matrix would produce can be read: 24
    // zero bytes for a position at the origin, then x, y, z and w.
    auto record_of = [](const mm_quat& q) {
        std::vector<uint8_t> bytes(24, 0);
        for (float f : {q.x, q.y, q.z, q.w})
        {
            uint8_t b[4];
            std::memcpy(b, &f, 4);
            bytes.insert(bytes.end(), b, b + 4);
        }
        return bytes;
    };
    for (const row& r : rows)
    {
        SCOPED_TRACE(r.name);
        std::vector<uint8_t> bytes = record_of(r.sent);
        mm_mat4_f64 expected;
        math_quat_to_mat4_f64_rotation(r.expected, expected);
        mm_mat4_f64 first;
        // Only pass 0 reads the row's own quaternion; each later pass reads what the one before
        // wrote. Ten rounds would expose an error that grows with every trip between matrix and
        // quaternion.
        for (int pass = 0; pass < 10; ++pass)
        {
            SCOPED_TRACE(pass);
            stream_reading in(bytes);
            mm_mat4_f64 back;
            stream_serialise_transform(in.stream, back);
            if (pass == 0)
                first = back;
            for (int i = 0; i < 16; ++i)
            {
                ASSERT_TRUE(std::isfinite(back.m[i])) << i;
                EXPECT_NEAR(back.m[i], expected.m[i], 1e-5) << i;
                // Later passes read what the matrix wrote: they stay where the first put it.
                EXPECT_NEAR(back.m[i], first.m[i], 1e-5) << i;
            }
            bytes = stream_written([&](mm_stream& s) { stream_serialise_transform(s, back); });
            const float x = read_at<float>(bytes, 24), y = read_at<float>(bytes, 28), z = read_at<float>(bytes, 32),
                        w = read_at<float>(bytes, 36);
            EXPECT_NEAR(double(x) * x + double(y) * y + double(z) * z + double(w) * w, 1.0, 1e-5);
        }
    }

    // What an honest peer sends reads exactly as before: a unit quaternion is not rescaled.
    mm_mat4_f64 as_sent;
    math_quat_to_mat4_f64_rotation(unit, as_sent);
    stream_reading in(record_of(unit));
    mm_mat4_f64 back;
    stream_serialise_transform(in.stream, back);
    // Exact comparison is deliberate here: rescaling an almost unit quaternion would shift the
    // last digits, which the tolerance used above would hide.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(back.m[i], as_sent.m[i]) << i;
}

TEST(transform_record, its_element_form_leaves_out_the_origin_and_the_identity)
{
    mm_mat4_f64 identity;
    mm_mat4_f64 turned = turned_transform();
    mm_document xml(mm_document_xml, 1);
    mm_xml_node* root = xml.node(xml.archive, mm_string("o"));
    serialise_transform(xml, root, "a", identity);
    serialise_transform(xml, root, "b", turned);
    std::string text = xml_of(xml);
    // The identity leaves an empty element, not a missing one. The compared text stops inside the
    // position, and the rotation is only searched for by its start, so the printed digits of its
    // values are not fixed by this test.
    EXPECT_EQ(text.substr(0, 31), "<o><a/><b><pos x=\"1\" y=\"2\" z=\"3");
    EXPECT_NE(text.find("<rot y=\""), std::string::npos);

    mm_document reader(mm_document_xml, 0);
    ASSERT_TRUE(reader.from_string(mm_string(text.c_str())));
    mm_xml_node* read_root = reader.archive->child_element(reader.archive, "o");
    // Both this matrix and the one called missing start turned, to tell two cases apart: an
    // element that is present but empty resets the matrix to the identity, while an absent element
    // leaves it alone.
    mm_mat4_f64 a = turned_transform();
    mm_mat4_f64 b;
    mm_mat4_f64 missing = turned_transform();
    serialise_transform(reader, read_root, "a", a);
    serialise_transform(reader, read_root, "b", b);
    serialise_transform(reader, read_root, "c", missing);
    expect_matrix_near(a, identity);
    expect_matrix_near(b, turned);
    expect_matrix_near(missing, turned);

    mm_document packed(mm_document_binary, 1);
    serialise_transform(packed, nullptr, "b", turned);
    // In a binary document the name is not stored: the bytes equal those of the plain stream form.
    EXPECT_EQ(bytes_of(packed), stream_written([&](mm_stream& s) { stream_serialise_transform(s, turned); }));
}

TEST(rigid_body_state, sixty_four_bytes_taken_from_one_object_and_given_to_another)
{
    test_scene scene;
    auto* source = scene.create_box({0.0, 0.0, 0.0}, {0.5f, 0.5f, 0.5f}, 1.0f, 0, 0, false, false);
    auto* target = scene.create_box({9.0, 9.0, 9.0}, {0.5f, 0.5f, 0.5f}, 1.0f, 0, 0, false, false);
    scene.set_transform(source, turned_transform());
    scene.set_linear_velocity(source, {1.0f, 2.0f, 3.0f});
    scene.set_angular_velocity(source, {0.0f, -1.0f, 0.0f});
    // The setters above are queued, so without these two calls the source's velocities would not
    // yet be there to write.
    scene.apply_queued_events();
    scene.copy_results();

    std::vector<uint8_t> bytes =
        stream_written([&](mm_stream& s) { stream_serialise_rigid_body_state(scene, s, source); });
    // The 40 bytes of the transform are followed by two vectors of three floats, 40 + 12 + 12 =
    // 64. The linear velocity comes first, so its z is at 40 + 8 = 48.
    ASSERT_EQ(bytes.size(), 64u);
    EXPECT_EQ(read_at<float>(bytes, 48), 3.0f);

    stream_reading in(bytes);
    stream_serialise_rigid_body_state(scene, in.stream, target);
    // The transform at once, the velocities once the scene has applied them.
    expect_matrix_near(target->transform, turned_transform());
    scene.apply_queued_events();
    scene.copy_results();
    EXPECT_NEAR(target->linear_velocity.z, 3.0f, 1e-5);
    EXPECT_NEAR(target->angular_velocity.y, -1.0f, 1e-5);

    // The element form applies only when its element is there.
    mm_document xml(mm_document_xml, 1);
    mm_xml_node* root = xml.node(xml.archive, mm_string("o"));
    serialise_rigid_body_state(scene, xml, root, "state", source);
    std::string text = xml_of(xml);
    EXPECT_NE(text.find("<lin_vel x=\"1\" y=\"2\" z=\"3\"/>"), std::string::npos) << text;
    mm_document reader(mm_document_xml, 0);
    ASSERT_TRUE(reader.from_string(mm_string(text.c_str())));
    mm_xml_node* read_root = reader.archive->child_element(reader.archive, "o");
    // Moving the target back to the identity makes both outcomes visible: it must stay there for
    // the absent name and turn again for the one that exists.
    scene.set_transform(target, mm_mat4_f64{});
    serialise_rigid_body_state(scene, reader, read_root, "other", target);
    expect_matrix_near(target->transform, mm_mat4_f64{});
    serialise_rigid_body_state(scene, reader, read_root, "state", target);
    expect_matrix_near(target->transform, turned_transform());
}

TEST(rope_state, a_short_buffer_changes_only_what_it_carries)
{
    test_scene scene;
    mm_queue<mm_physics_rope_attachment> none;
    mm_physics_rope* rope = scene.create_rope({0.0, 5.0, 0.0}, {}, {4.0, 5.0, 0.0}, {}, 2, 4.0f, none, 4.0f);
    scene.apply_queued_events();
    ASSERT_EQ(rope->nodes.size(), 4u);
    ASSERT_EQ(rope->links.size(), 3u);
    const mm_physics_rope_node first = rope->nodes[0];
    const mm_physics_rope_link last = rope->links[2];

    // Another state of the same rope, its bytes cut after the last link's first two values.
    rope->nodes[0].position = {-1.0, -2.0, -3.0};
    rope->links[2].rest_length = 9.5f;
    rope->links[2].c2 = 0.75f;
    mm_document packed(mm_document_binary, 1);
    serialise_rope_state(scene, packed, nullptr, "rope", rope);
    std::vector<uint8_t> bytes = bytes_of(packed);
    // A node takes 72 bytes and a link 28, so this rope needs 288 + 84 = 372.
    ASSERT_EQ(bytes.size(), 4u * 72 + 3 * 28);
    // With the old values back in place, any difference seen after the read must have come from
    // the bytes.
    rope->nodes[0] = first;
    rope->links[2] = last;
    // Of the 372 bytes 352 remain. The last link starts at 288 + 56 = 344, so it keeps 8 bytes,
    // enough for two four-byte values: rest_length arrives and c2 does not.
    bytes.resize(bytes.size() - 20);

    mm_document reader(mm_document_binary, 0);
    reader.from_buffer(buffer_of(bytes));
    serialise_rope_state(scene, reader, nullptr, "rope", rope);
    EXPECT_TRUE(reader.failed());
    EXPECT_EQ(rope->nodes[0].position.x, first.position.x) << "applied by the scene, not at once";
    scene.apply_queued_events();
    scene.copy_results();
    EXPECT_EQ(rope->nodes[0].position.z, -3.0);
    EXPECT_EQ(rope->links[2].rest_length, 9.5f);
    EXPECT_EQ(rope->links[2].c2, last.c2);

    // In XML every key sits in the one element: vectors as children, numbers as attributes.
    mm_document xml(mm_document_xml, 1);
    mm_xml_node* root = xml.node(xml.archive, mm_string("o"));
    serialise_rope_state(scene, xml, root, "rope", rope);
    std::string text = xml_of(xml);
    EXPECT_NE(text.find("<node_0_x x=\"-1\" y=\"-2\" z=\"-3\"/>"), std::string::npos) << text;
    EXPECT_NE(text.find("link_2_rl=\"9.5\""), std::string::npos) << text;
    // The first node goes back to its old position, so the final check passes only if the XML
    // really supplies the new one.
    rope->nodes[0] = first;
    mm_document xml_reader(mm_document_xml, 0);
    ASSERT_TRUE(xml_reader.from_string(mm_string(text.c_str())));
    mm_xml_node* read_root = xml_reader.archive->child_element(xml_reader.archive, "o");
    serialise_rope_state(scene, xml_reader, read_root, "missing", rope);
    serialise_rope_state(scene, xml_reader, read_root, "rope", rope);
    scene.apply_queued_events();
    scene.copy_results();
    EXPECT_EQ(rope->nodes[0].position.y, -2.0);
}

TEST(resource_kind, lifespans_and_kinds_past_the_table_count_as_coal)
{
    struct lifespan_case
    {
        uint32_t kind;
        uint32_t lifespan;
    };
    // The last kind, 0xFFFFFFFF, would be -1 as a signed number and could slip under an upper
    // limit, so the lookup has to treat kinds as unsigned.
    const lifespan_case cases[] = {{0, 3600},  {1, 3600},     {3, 14400},  {4, 3600},
                                   {5, 3600},  {6, 14400},    {11, 14400}, {12, 3600},
                                   {99, 3600}, {0xFFFFFFFFu, 3600}};
    for (const lifespan_case& c : cases)
        EXPECT_EQ(resource_kind_lifespan(c.kind), c.lifespan) << c.kind;
}
