/*
 * Runs the logic overlay against a sink that records draws instead of rendering them, then checks
 * what was drawn, where, in which colour and under which depth state. Each test places blocks,
 * pushes links straight into the vehicle and sets the editor's drag, hover or filter fields first,
 * because a recording shows the editor as it stood when the draw ran. Node markers are recognised
 * as two neighbouring mesh draws at one point, ring then core, so the order of the recording
 * matters as much as its content. Expected positions are in render space, which is the voxel
 * position in metres plus a fixed origin.
 */
#include "game/editors/vehicle_render/overlays/vehicle_editor_logic_overlay.h"
#include "game/editors/vehicle_render/overlays/vehicle_editor_overlay_sink.h"
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/definitions/logic/logic_kind.h"

#include "support/vehicle_editor_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

// Every draw the overlay hands on, in order, with the depth state it was made in.
class recording_sink : public vehicle_editor_overlay_sink
{
public:
    // One record serves both kinds of draw: a mesh fills `world` and leaves `a` and `b` at their
    // defaults, a wire does the reverse. The sink fills it by position, so the order of the fields
    // must match the two `push_back` calls.
    struct draw
    {
        bool is_wire = false;
        mm_mat4_f64 world;
        mm_color8 color{};
        bool fade = false;
        float near_distance = 0.0f;
        float far_distance = 0.0f;
        float thickness = 0.0f;
        mm_vec3_f64 a, b;
        bool depth_test = true;
    };
    std::vector<draw> draws;
    uint32_t depth_clears = 0;

    // The mesh pointer is dropped, so tests tell a ring, a core and the drag line apart by place
    // and order alone.
    void mesh(const c_resource_mesh*, const mm_mat4_f64& world, mm_color8 color, bool fade, float n,
              float f) override
    {
        draws.push_back({false, world, color, fade, n, f, 0.0f, {}, {}, depth_test});
    }
    // The call carries no fade flag, so the `true` stored here is the recorder's own and proves
    // nothing about the overlay.
    void wire(const mm_vec3_f64& a, const mm_vec3_f64& b, mm_color8 color, float thickness, float n,
              float f) override
    {
        draws.push_back({true, {}, color, true, n, f, thickness, a, b, depth_test});
    }
    // The state sticks until the next call and is copied into each later draw, which is how a test
    // sees what was drawn on top. The second argument is not recorded.
    void depth(bool test, bool) override { depth_test = test; }
    void clear_depth() override { ++depth_clears; }

    // The markers' cores (every second mesh draw of a node) at a point: their sizes.
    std::vector<const draw*> cores_at(const mm_vec3_f64& p) const
    {
        std::vector<const draw*> out;
        // Writing the bound as `i + 1 < size` keeps an empty recording from wrapping below zero.
        for (size_t i = 0; i + 1 < draws.size(); ++i)
            if (!draws[i].is_wire && !draws[i + 1].is_wire && near_point(draws[i + 1].world, p) &&
                near_point(draws[i].world, p))
            {
                // The pointers lead into `draws`, so they hold only while the sink lives and
                // records nothing more. The extra step past the core stops it from being taken as
                // the ring of another marker at the same point.
                out.push_back(&draws[i + 1]);
                ++i;
            }
        return out;
    }
    std::vector<const draw*> wires() const
    {
        std::vector<const draw*> out;
        for (const draw& d : draws)
            if (d.is_wire)
                out.push_back(&d);
        return out;
    }

private:
    bool depth_test = true;
    static bool near_point(const mm_mat4_f64& m, const mm_vec3_f64& p)
    {
        // The tolerance of 0.0001 is far below the 0.25 between neighbouring voxels, so a marker
        // cannot match the wrong block.
        const mm_vec3_f64& t = math_mat4_f64_translation(m);
        return std::abs(t.x - p.x) < 1e-4 && std::abs(t.y - p.y) < 1e-4 && std::abs(t.z - p.z) < 1e-4;
    }
};

// The marker's size from its core's scale (the core is 0.01 smaller).
float size_of(const recording_sink::draw& core)
{
    // The length of the first basis vector is the scale along that axis: a core scaled to 0.06
    // gives a marker size of 0.07.
    const double* c = core.world.m;
    return float(std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]) + 0.01);
}

mm_color8 kind_color(int32_t kind)
{
    return math_color8_from_u32(logic_kind_get_color(kind));
}

class vehicle_editor_logic_overlay : public vehicle_editor_test
{
protected:
    void SetUp() override
    {
        vehicle_editor_test::SetUp();
        editor->mode = mode_logic;
        for (uint8_t& toggle : editor->logic_filter_toggles)
            toggle = 1;
        // The camera is placed in world coordinates, without the render origin that `at` adds.
        math_mat4_f64_translation(editor->camera.transform) = {0.0, 0.0, -4.0};
    }

    // An ASSERT cannot be used in a function that returns a value, so a failed placement is
    // recorded as a failure and null is returned.
    c_scene_vehicle_component_base* put(const char* name, const mm_vec3_s32& voxel)
    {
        c_scene_vehicle_component_base* c = test_place_block(scene().components, body(), name, voxel);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    c_scene_vehicle_body& body() { return *vehicle().bodies.get(0); }
    // Render space sits off the world so that every draw must carry the origin.
    static constexpr mm_vec3_f64 origin = {1.0, 2.0, 3.0};
    // A voxel is 0.25 m wide: {1, 0, 0} becomes {1.25, 2, 3}.
    static mm_vec3_f64 at(const mm_vec3_s32& v)
    {
        return {v.x * 0.25 + origin.x, v.y * 0.25 + origin.y, v.z * 0.25 + origin.z};
    }
    // The link goes in with no check that either voxel has a node of that type, so a test may join
    // any two positions.
    void link(const mm_vec3_s32& a, const mm_vec3_s32& b, e_logic_node_type type)
    {
        vehicle_link l;
        l.voxel_pos_0 = a;
        l.voxel_pos_1 = b;
        l.type = type;
        vehicle().links.push_back(l);
    }
    // Each call starts a new recording, so counts never add up across draws.
    recording_sink draw()
    {
        recording_sink sink;
        vehicle_editor_draw_logic_overlay(*editor, origin, 1.0f, sink);
        return sink;
    }
    // Sets the start node and voxel that put the overlay in its dragging state. A later call
    // replaces both, so one test can drag from several blocks in turn.
    void drag_from(c_scene_vehicle_component_base& c, uint32_t node = 0)
    {
        editor->link_start_node = c.definition->logic_nodes.at(node);
        editor->link_start_voxel = {c.voxel_position, &body()};
    }
};

TEST_F(vehicle_editor_logic_overlay, the_kind_toggles_filter_and_torque_and_fluid_never_show)
{
    put("gate_float_constant", {1, 0, 0});
    put("torque_crank", {2, 0, 0});
    put("water_inlet", {3, 0, 0});
    put("solar", {4, 0, 0});
    link({1, 0, 0}, {4, 0, 0}, logic_node_type_number);
    link({2, 0, 0}, {3, 0, 0}, logic_node_type_torque);
    link({3, 0, 0}, {2, 0, 0}, logic_node_type_fluid);

    recording_sink all = draw();
    EXPECT_EQ(all.cores_at(at({1, 0, 0})).size(), 1u);
    EXPECT_EQ(all.cores_at(at({4, 0, 0})).size(), 1u);
    EXPECT_TRUE(all.cores_at(at({2, 0, 0})).empty());
    EXPECT_TRUE(all.cores_at(at({3, 0, 0})).empty());
    // Of the three links just the number one may draw; the torque and fluid links stay hidden
    // although all toggles are on.
    ASSERT_EQ(all.wires().size(), 1u);
    EXPECT_EQ(all.wires()[0]->color.r, kind_color(logic_node_type_number).r);
    EXPECT_EQ(all.depth_clears, 1u);

    // All toggles off: nothing at all, yet the fade range still spans the nodes.
    for (uint8_t& toggle : editor->logic_filter_toggles)
        toggle = 0;
    EXPECT_TRUE(draw().draws.empty());

    // Only electric: the solar alone.
    editor->logic_filter_toggles[2] = 1;
    recording_sink electric = draw();
    EXPECT_EQ(electric.cores_at(at({4, 0, 0})).size(), 1u);
    EXPECT_TRUE(electric.cores_at(at({1, 0, 0})).empty());
    // The number link ends at the solar, which is still shown: a wire follows the toggle of its
    // own kind, not the visibility of its ends.
    EXPECT_TRUE(electric.wires().empty());
}

TEST_F(vehicle_editor_logic_overlay, dragging_pulses_the_joinable_shrinks_the_rest_and_hides_other_kinds)
{
    // Blocks 1 and 2 are both number outputs and cannot join, while the flap at 3 takes a number.
    // Both links end at the flap, so the wire left over shows that links are filtered by kind.
    c_scene_vehicle_component_base* source = put("gate_float_constant", {1, 0, 0});
    put("gate_float_constant", {2, 0, 0});
    put("basic_dynamic_flap", {3, 0, 0});
    put("gate_bool_constant", {4, 0, 0});
    put("solar", {5, 0, 0});
    put("inventory_small", {6, 0, 0});
    link({2, 0, 0}, {3, 0, 0}, logic_node_type_number);
    link({4, 0, 0}, {3, 0, 0}, logic_node_type_on_off);
    editor->highlight_pulse = 0.0f; // pulse 0.5: halfway to white

    drag_from(*source);
    recording_sink s = draw();
    // The other number output is shrunk, the number input pulses white at full size.
    ASSERT_EQ(s.cores_at(at({2, 0, 0})).size(), 1u);
    EXPECT_NEAR(size_of(*s.cores_at(at({2, 0, 0}))[0]), 0.02f, 1e-4f);
    ASSERT_EQ(s.cores_at(at({3, 0, 0})).size(), 1u);
    EXPECT_NEAR(size_of(*s.cores_at(at({3, 0, 0}))[0]), 0.07f, 1e-4f);
    // Finds the ring as the draw just before the core, comparing addresses, which works because
    // `cores_at` points into `s.draws`. It reads the first core unasked, so the point must be
    // known to have one.
    const auto ring_of = [&](const mm_vec3_f64& p) {
        for (size_t i = 0; i + 1 < s.draws.size(); ++i)
            if (&s.draws[i + 1] == s.cores_at(p)[0])
                return s.draws[i].color;
        return mm_color8{};
    };
    // A ring has half the kind's colour, and the pulse moves it halfway to 255: a channel of 200
    // would give 100 at rest and 177 when pulsing.
    const uint8_t half = uint8_t(kind_color(logic_node_type_number).r >> 1);
    EXPECT_EQ(ring_of(at({3, 0, 0})).r, uint8_t(half + (255 - half) * 0.5f));
    EXPECT_EQ(ring_of(at({2, 0, 0})).r, half);
    // Other kinds vanish, and only the number wire stays.
    EXPECT_TRUE(s.cores_at(at({4, 0, 0})).empty());
    EXPECT_TRUE(s.cores_at(at({5, 0, 0})).empty());
    // The line being dragged is a mesh, so it does not count here; this is the link from 2 to 3.
    ASSERT_EQ(s.wires().size(), 1u);
    // The wire from the source runs along the prism's length toward the cursor's ray.
    mm_ray ray;
    mm_camera_perspective view = editor->camera;
    view.screen_to_ray({editor->mouse_x, editor->mouse_y}, ray, 1.0f);
    // The source's place in world space, without the origin, because the cursor's ray is in world
    // space too.
    const mm_vec3_f64 w = {0.25, 0.0, 0.0};
    // The free end lies on the ray as far from its start as the source is. A ray starting at the
    // camera's {0, 0, -4} would give sqrt(0.0625 + 16), about 4.008.
    const double reach = std::sqrt((ray.origin.x - w.x) * (ray.origin.x - w.x) + (ray.origin.y - w.y) * (ray.origin.y - w.y) +
                                   (ray.origin.z - w.z) * (ray.origin.z - w.z));
    const mm_vec3_f64 toward = {ray.origin.x + ray.direction.x * reach - w.x, ray.origin.y + ray.direction.y * reach - w.y,
                                ray.origin.z + ray.direction.z * reach - w.z};
    // The drag line is expected before any marker, so the first mesh recorded is the prism.
    const recording_sink::draw* first_mesh = nullptr;
    for (const recording_sink::draw& d : s.draws)
        if (!d.is_wire && first_mesh == nullptr)
            first_mesh = &d;
    ASSERT_NE(first_mesh, nullptr);
    // Elements 4 to 6 are the second basis vector. It is compared unnormalised, so this checks the
    // prism's length as well as its direction.
    const double* along = &first_mesh->world.m[4];
    EXPECT_NEAR(along[0], toward.x, 1e-4);
    EXPECT_NEAR(along[1], toward.y, 1e-4);
    EXPECT_NEAR(along[2], toward.z, 1e-4);
    // The source is set aside and drawn white after the depth test went off.
    ASSERT_EQ(s.cores_at(at({1, 0, 0})).size(), 1u);
    EXPECT_EQ(s.cores_at(at({1, 0, 0}))[0]->color.r, 255);
    EXPECT_FALSE(s.cores_at(at({1, 0, 0}))[0]->depth_test);

    // From an electric output, the other electric output is joinable at full size.
    c_scene_vehicle_component_base* solar = body().find_component_at_voxel({5, 0, 0});
    // Electric nodes differ from number nodes here: an output may join another output, so the
    // inventory block keeps its full size.
    drag_from(*solar);
    recording_sink e = draw();
    ASSERT_EQ(e.cores_at(at({6, 0, 0})).size(), 1u);
    EXPECT_NEAR(size_of(*e.cores_at(at({6, 0, 0}))[0]), 0.07f, 1e-4f);
    EXPECT_TRUE(e.cores_at(at({3, 0, 0})).empty());
}

TEST_F(vehicle_editor_logic_overlay, a_hook_of_another_rope_kind_hides_and_a_winch_hook_takes_any)
{
    c_scene_vehicle_component_base* plain = put("rope_hook", {1, 0, 0});
    put("rope_hook_composite", {3, 0, 0});
    put("rope_hook_winch", {5, 0, 0});
    // A hook's rope node need not be its first, so it is searched for by type; the assertion after
    // the loop keeps a failed search from indexing past the end.
    uint32_t rope_node = 0;
    while (rope_node < plain->definition->logic_nodes.size() &&
           plain->definition->logic_nodes.at(rope_node)->type != logic_node_type_rope)
        ++rope_node;
    ASSERT_LT(rope_node, plain->definition->logic_nodes.size());
    drag_from(*plain, rope_node);
    recording_sink s = draw();
    EXPECT_TRUE(s.cores_at(at({3, 0, 0})).empty());
    EXPECT_FALSE(s.cores_at(at({5, 0, 0})).empty());
}

TEST_F(vehicle_editor_logic_overlay, the_hovered_node_and_its_wires_draw_white_and_thicker_on_top)
{
    put("gate_float_constant", {1, 0, 0});
    c_scene_vehicle_component_base* flap = put("basic_dynamic_flap", {3, 0, 0});
    put("basic_dynamic_flap", {5, 0, 0});
    link({1, 0, 0}, {3, 0, 0}, logic_node_type_number);
    link({1, 0, 0}, {5, 0, 0}, logic_node_type_number);
    // Hover is given as the node's definition plus its voxel and body, since two flaps here share
    // the same definition and only the voxel tells them apart.
    editor->hovered_logic_node = flap->definition->logic_nodes.at(0);
    editor->hovered_logic_voxel = {flap->voxel_position, &body()};

    recording_sink s = draw();
    const auto wires = s.wires();
    ASSERT_EQ(wires.size(), 2u);
    // The other wire first, in its colour; the hovered one last, white, thick, on top.
    EXPECT_TRUE(wires[0]->depth_test);
    EXPECT_NEAR(wires[0]->thickness, 0.4f, 1e-6f);
    EXPECT_FALSE(wires[1]->depth_test);
    EXPECT_EQ(wires[1]->color.r, 255);
    EXPECT_EQ(wires[1]->color.g, 255);
    EXPECT_NEAR(wires[1]->thickness, 1.0f, 1e-6f);
    // Both wires start at the constant, so the far end is what proves that this is the hovered
    // one.
    EXPECT_NEAR(wires[1]->b.x, at({3, 0, 0}).x, 1e-9);
    // The flap and the constant on the set-aside wire are white, without fading.
    for (const mm_vec3_s32& v : {mm_vec3_s32{3, 0, 0}, mm_vec3_s32{1, 0, 0}})
    {
        // The constant belongs to both wires, yet a count of one shows that it is drawn just once,
        // in the white pass.
        ASSERT_EQ(s.cores_at(at(v)).size(), 1u);
        const recording_sink::draw& core = *s.cores_at(at(v))[0];
        EXPECT_EQ(core.color.b, 255);
        EXPECT_FALSE(core.fade);
        EXPECT_FALSE(core.depth_test);
    }
    EXPECT_TRUE(s.cores_at(at({5, 0, 0}))[0]->fade);
}

TEST_F(vehicle_editor_logic_overlay, the_fade_range_keeps_far_between_five_and_fifty_metres_past_near)
{
    // Two nodes 59.75 m apart, seen from three places.
    put("gate_float_constant", {1, 0, 0});
    // Voxel 240 lies at 60 m and voxel 1 at 0.25 m.
    put("gate_float_constant", {240, 0, 0});
    struct fade_case
    {
        mm_vec3_f64 camera;
        float near_distance;
        float far_distance;
    };
    // From x = 20 the nodes are about 44.6 and 56.6 m away. That gap of 12 m is within the limits,
    // so far stays the true distance.
    const float between_near = std::sqrt(19.75f * 19.75f + 1600.0f);
    // From the midpoint, x = 30.125, both nodes are about 42.3 m away, so far is pushed out to
    // near plus 5.
    const float equal = std::sqrt(29.875f * 29.875f + 900.0f);
    // In the first case the far node is about 59.9 m away, which is cut to 4 + 50 = 54.
    const fade_case cases[] = {
        {{0.25, 0.0, -4.0}, 4.0f, 54.0f},
        {{30.125, 0.0, -30.0}, equal, equal + 5.0f},
        {{20.0, 0.0, -40.0}, between_near, std::sqrt(1600.0f + 1600.0f)},
    };
    for (const fade_case& c : cases)
    {
        math_mat4_f64_translation(editor->camera.transform) = c.camera;
        recording_sink s = draw();
        ASSERT_FALSE(s.draws.empty());
        EXPECT_NEAR(s.draws[0].near_distance, c.near_distance, 1e-3f) << c.camera.x;
        EXPECT_NEAR(s.draws[0].far_distance, c.far_distance, 1e-3f) << c.camera.x;
    }
}

TEST_F(vehicle_editor_logic_overlay, the_clipboard_blinks_while_severed_links_stay_opaque)
{
    editor->mode = mode_selection;
    editor->clipboard_vehicle = std::make_unique<c_scene_vehicle_group>();
    c_scene_vehicle_body& held = *editor->clipboard_vehicle->add_body(1);
    test_place_block(scene().components, held, "gate_float_constant", {0, 0, 0});
    test_place_block(scene().components, held, "basic_dynamic_flap", {1, 0, 0});
    vehicle_link inside;
    inside.voxel_pos_0 = {0, 0, 0};
    inside.voxel_pos_1 = {1, 0, 0};
    inside.type = logic_node_type_number;
    editor->clipboard_vehicle->links.push_back(inside);
    vehicle_editor_external_link severed;
    // This test puts no block at the outside end, so its marker must come from the link alone.
    severed.outside_end = {4, 0, 0};
    severed.inside_end = {1, 0, 0};
    severed.type = logic_node_type_number;
    editor->clipboard_external_links.push_back(severed);

    // sin(0) >= 0 blinks on; sin(40 × 0.1) < 0 off.
    for (const auto& [frame, alpha] : {std::pair<uint32_t, uint8_t>{0, 100}, std::pair<uint32_t, uint8_t>{40, 32}})
    {
        // Frame 40 gives sin(4), about -0.76, hence the dimmer alpha of 32.
        editor->animation_frame = frame;
        recording_sink s;
        vehicle_editor_draw_clipboard_network(*editor, origin, s);
        const auto wires = s.wires();
        // The clipboard's own wire comes first and the severed link second; the alpha checks rely
        // on that order.
        ASSERT_EQ(wires.size(), 2u);
        EXPECT_EQ(wires[0]->color.a, alpha);
        EXPECT_NEAR(wires[0]->thickness, 0.4f, 1e-6f);
        EXPECT_EQ(wires[1]->color.a, 255);
        for (const mm_vec3_s32& v : {mm_vec3_s32{0, 0, 0}, mm_vec3_s32{1, 0, 0}})
        {
            // The severed link also ends at {1, 0, 0}, but a count of one shows that it adds no
            // second marker on the held block.
            ASSERT_EQ(s.cores_at(at(v)).size(), 1u) << frame;
            EXPECT_EQ(s.cores_at(at(v))[0]->color.a, alpha) << frame;
        }
        // The severed link's marker on the vehicle's side, small and opaque.
        ASSERT_EQ(s.cores_at(at({4, 0, 0})).size(), 1u);
        EXPECT_EQ(s.cores_at(at({4, 0, 0}))[0]->color.a, 255);
        EXPECT_NEAR(size_of(*s.cores_at(at({4, 0, 0}))[0]), 0.02f, 1e-4f);
    }
}

} // namespace
