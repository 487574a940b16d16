#include "../drawn_editor_fixture.h"

#include "engine/render/c_resource_object.h"
#include "game/render/submission/renderer_submit_mesh.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/world/addons/addon_component_type.h"
#include "game/world/addons/c_playlist.h"

#include <numbers>

namespace
{

constexpr double quarter_turn = std::numbers::pi / 2.0;
const uint32_t graph_cyan = math_color8_to_u32(mm_color8{60, 244, 244, 255});

// The editor with a tile shown and an open location; the camera a few metres from the
// components, which stand in front of it.
class mission_editor_frame : public drawn_mission_editor
{
protected:
    void SetUp() override
    {
        drawn_mission_editor::SetUp();
        editor->preview_world.tile_loaded = true;
        location.id = 1;
        editor->current_location = &location;
    }

    c_playlist_location_component& add(uint32_t kind, const mm_vec3_f64& at)
    {
        return add_location_component(location, kind, ++last_id, at, {{-0.5, -0.5, -0.5}, {0.5, 0.5, 0.5}});
    }

    void submit()
    {
        lists = std::make_unique<c_render_draw_lists>();
        editor->submit_frame(*lists, aspect, nullptr);
    }

    // The ocean patches entered, by their world centre.
    struct patch
    {
        double x, z;
        uint32_t level;
    };
    std::vector<patch> patches() const
    {
        std::vector<patch> out;
        for (const c_render_single_transform_mesh_record& r : lists->ocean_tiles)
            out.push_back({r.transform.m[12] - lists->origin.x, r.transform.m[14] - lists->origin.z, r.word});
        return out;
    }

    // The opaque records entered in a colour (the tile frame is white at alpha 230, objects
    // plain white); `small` leaves out what is wider than 10 m: the terrain, which is white
    // too, and the frame's long strips.
    uint32_t opaque_in(uint32_t colour, bool small = true) const
    {
        uint32_t n = 0;
        for (const c_render_mesh_instance& r : lists->opaque_meshes)
            if (r.override_colors[0] == colour && (!small || r.bounds.max.x - r.bounds.min.x < 10.0))
                ++n;
        return n;
    }

    c_playlist_location location;
    uint32_t last_id = 0;
    std::unique_ptr<c_render_draw_lists> lists;
};

TEST_F(mission_editor_frame, the_sea_is_entered_by_distance_with_the_patch_under_the_origin_always)
{
    // Looking straight down from 500 m: the patch under the camera is exactly 500 m away.
    look({0.0, 500.0, 0.0}, quarter_turn);
    ASSERT_NEAR(editor->camera.forward.y, -1.0f, 1e-6f);
    submit();
    bool origin_seen = false, next_seen = false;
    for (const patch& p : patches())
    {
        if (p.x == 0.0 && p.z == 0.0)
        {
            origin_seen = true;
            EXPECT_EQ(p.level, 0u);
        }
        if (p.x == 208.0 && p.z == 0.0)
        {
            next_seen = true;
            EXPECT_EQ(p.level, 1u);
        }
        EXPECT_LE(p.level, 5u);
    }
    EXPECT_TRUE(origin_seen);
    EXPECT_TRUE(next_seen);
    EXPECT_LT(patches().size(), 41u * 41u);
    EXPECT_EQ(lists->is_underwater, 0);

    // Looking straight up, no patch is in view but the one under the origin.
    look({0.0, 10.0, 0.0}, -quarter_turn);
    submit();
    ASSERT_EQ(patches().size(), 1u);
    EXPECT_EQ(patches()[0].x, 0.0);
    EXPECT_EQ(patches()[0].z, 0.0);

    // Below the surface the camera is under water only while the sea is shown.
    for (const bool shown : {true, false})
    {
        editor->show_ocean = shown;
        look({0.0, -10.0, 0.0}, quarter_turn);
        submit();
        EXPECT_EQ(lists->is_underwater, shown ? 1 : 0);
        EXPECT_EQ(lists->is_below_sea_surface, shown ? 1 : 0);
        EXPECT_EQ(patches().empty(), !shown);
    }
}

TEST_F(mission_editor_frame, the_frame_has_its_environment_sky_and_tile_edges)
{
    auto sky = unit_cube_of_kinds({0, 0});
    editor->preview_world.sky_mesh.reset(sky.release());
    editor->preview_world.ocean.water_colors[1] = {0.1f, 0.2f, 0.3f};
    submit();
    EXPECT_NEAR(lists->sky_color_horizon.z, std::pow(0.5f, 2.2f), 1e-6f);
    EXPECT_NEAR(lists->sky_color_zenith.x, std::pow(0.73f, 2.2f), 1e-6f);
    EXPECT_FLOAT_EQ(lists->underwater_color.z, 0.3f);
    EXPECT_FLOAT_EQ(lists->fog_density, 0.0005f);
    // trunc(linear / 5 × 255): the first from the second sky colour, alpha 255.
    const mm_color8 low = math_color8_from_u32(lists->ambient_color_low);
    EXPECT_EQ(low.r, uint8_t(std::pow(0.73f, 2.2f) / 5.0f * 255.0f));
    EXPECT_EQ(low.b, 51);
    EXPECT_EQ(low.a, 255);
    EXPECT_EQ(math_color8_from_u32(lists->ambient_color_high).r, 0);

    // The sky follows the camera at 20 km, every sub-mesh.
    ASSERT_EQ(lists->sky_meshes.size(), 2u);
    const float* m = lists->sky_meshes.get(0).transform.m;
    EXPECT_FLOAT_EQ(m[0], 20000.0f);
    EXPECT_NEAR(m[14] - lists->origin.z, -10.0, 1e-4);

    // Five strips of the tile's edges, the centre mark among them; four terrain meshes.
    look({0.0, 1500.0, 0.0}, quarter_turn);
    submit();
    EXPECT_EQ(opaque_in(0xE6FFFFFFu, false), 5u);
    uint32_t strips = 0;
    for (const c_render_shadow_caster& r : lists->shadow_casters)
    {
        const double x = r.transform.m[12] - lists->origin.x, z = r.transform.m[14] - lists->origin.z;
        if ((x == 0.0 && z == 500.25) || (x == 0.0 && z == -499.75) || (x == 500.25 && z == 0.0) ||
            (x == -499.75 && z == 0.0) || (x == 0.0 && z == 0.0))
            ++strips;
    }
    EXPECT_EQ(strips, 5u);
    EXPECT_EQ(lists->opaque_meshes.size(), 5u + 4u);

    // Without a tile: only the sky.
    editor->preview_world.tile_loaded = false;
    submit();
    EXPECT_TRUE(lists->opaque_meshes.empty());
    EXPECT_TRUE(lists->ocean_tiles.empty());
    EXPECT_EQ(lists->sky_meshes.size(), 2u);
}

TEST_F(mission_editor_frame, views_25_and_31_enter_only_their_components)
{
    c_playlist_location_component& zone = add(addon_component_type_zone, {-3.0, 0.0, 5.0});
    c_playlist_location_component& object = add(addon_component_type_object, {0.0, 0.0, 5.0});
    c_playlist_location_component& vehicle = add(addon_component_type_vehicle, {3.0, 0.0, 5.0});
    c_playlist_location_component& node = add(addon_component_type_graph_node, {0.0, 2.0, 5.0});
    c_playlist_location_component& other_node = add(addon_component_type_graph_node, {0.0, 2.0, 8.0});
    node.graph_links.push_back(other_node.id);
    // The zone hangs off the vehicle.
    zone.vehicle_parent_id = vehicle.id;
    const uint32_t zone_colour = math_color8_to_u32(addon_component_type_color(addon_component_type_zone));
    const uint32_t white = 0xFFFFFFFFu;

    struct row
    {
        const char* name;
        uint32_t view;
        c_playlist_location_component* selected;
        bool zone, object, nodes;
    };
    const row rows[] = {
        {"the location view", 26, nullptr, true, true, true},
        {"choosing a parent for the object", 25, &object, false, true, false},
        {"choosing a parent, nothing selected", 25, nullptr, false, false, false},
        {"linking nodes", 31, &zone, false, false, true},
    };
    for (const row& r : rows)
    {
        SCOPED_TRACE(r.name);
        editor->current_view = r.view;
        editor->selected_component = r.selected;
        submit();
        EXPECT_EQ(opaque_in(zone_colour) > 0, r.zone);
        EXPECT_EQ(opaque_in(white) > 0, r.object);
        EXPECT_EQ(opaque_in(graph_cyan) > 0, r.nodes);

        // The markers follow the same choice; vehicles always show in view 25.
        recording_marker_canvas canvas;
        editor->draw_markers(canvas);
        uint32_t vehicle_boxes = 0, node_boxes = 0, zone_boxes = 0;
        for (const recording_marker_canvas::shape& s : canvas.shapes)
        {
            const mm_vec3_f64& t = math_mat4_f64_translation(s.transform);
            if (s.kind == recording_marker_canvas::shape_box_wire && t.x == 3.0)
                ++vehicle_boxes;
            if (s.kind == recording_marker_canvas::shape_box_solid && t.y == 2.0)
                ++node_boxes;
            if (t.x == -3.0)
                ++zone_boxes;
        }
        // Two passes each.
        EXPECT_EQ(vehicle_boxes, r.view == 31 ? 0u : 2u);
        EXPECT_EQ(node_boxes, r.nodes ? 4u : 0u);
        EXPECT_EQ(zone_boxes > 0, r.zone);
    }
    EXPECT_FALSE(editor->marker_dim_pass);
}

TEST_F(mission_editor_frame, zones_pulse_when_selected_and_a_cargo_zone_points_along_its_z_axis)
{
    c_playlist_location_component& zone = add(addon_component_type_zone, {-3.0, 0.0, 5.0});
    c_playlist_location_component& cargo = add(addon_component_type_cargo_zone, {3.0, 0.0, 5.0});
    // The cargo zone turned a quarter about y: its z axis points along +x.
    mm_mat4_f64 turn;
    math_mat4_f64_set_rotation_y(turn, quarter_turn);
    for (int i = 0; i < 12; ++i)
        cargo.spawn_transform.m[i] = float(turn.m[i]);
    // Both kinds share one colour; they stand either side of x = 0.
    const uint32_t zone_colour = math_color8_to_u32(addon_component_type_color(addon_component_type_zone));
    ASSERT_EQ(zone_colour, math_color8_to_u32(addon_component_type_color(addon_component_type_cargo_zone)));
    const auto dashes_in = [&](uint32_t colour, bool cargo_side, double* farthest = nullptr) {
        uint32_t n = 0;
        for (const c_render_mesh_instance& r : lists->opaque_meshes)
        {
            const double x = r.transform.m[12] - lists->origin.x;
            if (r.override_colors[0] != colour || (x > 0.0) != cargo_side || r.bounds.max.x - r.bounds.min.x > 10.0)
                continue;
            ++n;
            if (farthest != nullptr)
                *farthest = std::max(*farthest, x);
        }
        return n;
    };

    submit();
    // Twelve 1 m edges each; the cargo zone's beam 5 m along its own z axis: four dashes.
    double farthest = 0.0;
    EXPECT_EQ(dashes_in(zone_colour, false), 12u);
    EXPECT_EQ(dashes_in(zone_colour, true, &farthest), 12u + 4u);
    EXPECT_GT(farthest, 3.0 + 4.0);
    EXPECT_LT(farthest, 3.0 + 5.0);

    // Selected, every byte moves a quarter of the way to 255 at frame 0.
    editor->selected_component = &zone;
    editor->frame_counter = 0;
    submit();
    const mm_color8 c = math_color8_from_u32(zone_colour);
    const auto quarter = [](uint8_t v) { return uint8_t(v + int32_t(0.25f * float(255 - v))); };
    const uint32_t pulsed_colour = math_color8_to_u32(mm_color8{quarter(c.r), quarter(c.g), quarter(c.b), 255});
    EXPECT_EQ(dashes_in(zone_colour, false), 0u);
    EXPECT_EQ(dashes_in(pulsed_colour, false), 12u);
    EXPECT_EQ(dashes_in(zone_colour, true), 16u);
}

TEST_F(mission_editor_frame, the_markers_show_links_dimmed_behind_and_the_parent_highlighted_while_choosing)
{
    c_playlist_location_component& vehicle = add(addon_component_type_vehicle, {3.0, 0.0, 5.0});
    c_playlist_location_component& zone = add(addon_component_type_zone, {-3.0, 1.0, 5.0});
    zone.vehicle_parent_id = vehicle.id;
    zone.is_sea_floor_object = true;
    editor->selected_component = &zone;
    editor->current_view = 25;
    editor->placement_point = {1.0, 2.0, 3.0};

    recording_marker_canvas canvas;
    editor->draw_markers(canvas);
    const mm_color8 blue = [] {
        mm_color8 c;
        math_color8_from_hsv(c, 0.6f, 0.75f, 0.95f);
        return c;
    }();
    std::vector<recording_marker_canvas::shape> parent_lines, floor_lines, vehicle_boxes;
    for (const recording_marker_canvas::shape& s : canvas.shapes)
    {
        if (s.kind == recording_marker_canvas::shape_line && s.to.x == 3.0)
            parent_lines.push_back(s);
        if (s.kind == recording_marker_canvas::shape_line && s.to.y == 0.0 && s.to.x == -3.0)
            floor_lines.push_back(s);
        if (s.kind == recording_marker_canvas::shape_box_wire && math_mat4_f64_translation(s.transform).x == 3.0)
            vehicle_boxes.push_back(s);
    }
    // Hidden pass first, dimmed; then the visible pass at alpha 128.
    ASSERT_EQ(parent_lines.size(), 2u);
    EXPECT_EQ(parent_lines[0].pass, 1);
    EXPECT_EQ(parent_lines[0].colour.a, 64);
    EXPECT_EQ(parent_lines[0].colour.b, uint8_t(blue.b - blue.b / 2));
    EXPECT_EQ(parent_lines[1].pass, 2);
    EXPECT_EQ(parent_lines[1].colour.a, 128);
    EXPECT_EQ(parent_lines[1].colour.b, blue.b);
    ASSERT_EQ(floor_lines.size(), 2u);
    EXPECT_EQ(floor_lines[1].colour.r, 209);
    // The current parent is highlighted: its visible box pulses above alpha 128.
    ASSERT_EQ(vehicle_boxes.size(), 2u);
    EXPECT_GT(vehicle_boxes[1].colour.a, 128);

    // Last, over everything: the placement point and the orbit centre.
    ASSERT_GE(canvas.shapes.size(), 2u);
    const recording_marker_canvas::shape& point = canvas.shapes[canvas.shapes.size() - 2];
    EXPECT_EQ(point.pass, 3);
    EXPECT_EQ(point.kind, recording_marker_canvas::shape_box_solid_centered);
    EXPECT_EQ(math_mat4_f64_translation(point.transform).z, 3.0);
    EXPECT_EQ(point.colour.r, 255);
    EXPECT_EQ(point.colour.g, 0);
    EXPECT_EQ(canvas.shapes.back().colour.g, 128);

    // No open location: only those two.
    editor->current_location = nullptr;
    recording_marker_canvas bare;
    editor->draw_markers(bare);
    EXPECT_EQ(bare.shapes.size(), 2u);
}

TEST_F(mission_editor_frame, an_object_without_a_mesh_of_its_type_is_drawn_as_the_crate)
{
    // The crate alone has a glass part.
    editor->object_type_meshes[2].reset(unit_cube_of_kinds({render_material_opaque, render_material_glass}).release());
    editor->object_type_meshes[3].reset(unit_cube_of_kinds({render_material_opaque}).release());
    c_playlist_location_component& object = add(addon_component_type_object, {0.0, 0.0, 5.0});
    struct row
    {
        uint32_t type;
        bool crate;
    };
    for (const row& r : {row{99, true}, {74, true}, {24, true}, {0xFFFFFFFFu, true}, {3, false}, {2, true}})
    {
        object.dynamic_object_type = r.type;
        submit();
        EXPECT_EQ(lists->glass_meshes.size(), r.crate ? 1u : 0u) << r.type;
        EXPECT_EQ(opaque_in(0xFFFFFFFFu), 1u) << r.type;
    }
}

TEST_F(mission_editor_frame, a_placement_preview_rests_centred_on_the_placement_point)
{
    editor->current_view = 28;
    editor->placement_point = {2.0, 1.0, 6.0};

    // A vehicle of one body whose box is (-1, -0.5, 0) to (3, 1.5, 2): its box's bottom
    // centre lands on the point.
    editor->pending_vehicle = std::make_unique<c_scene_vehicle_group>();
    auto* body = new c_scene_vehicle_body(1);
    editor->pending_vehicle->bodies.push_back_owned(body);
    body->local_bounds = {{-1.0, -0.5, 0.0}, {3.0, 1.5, 2.0}};
    auto* chunk = new body_mesh_chunk();
    body->surface_chunks.chunks.push_back_owned(chunk);
    auto* part = new body_mesh_part();
    chunk->parts.push_back_owned(part);
    part->bounds = body->local_bounds;
    c_resource_object_geometry opaque, glass, glow;
    part->geometry[0].object = &opaque;
    part->geometry[1].object = &glass;
    part->geometry[2].object = &glow;

    editor->placing_kind = addon_component_type_vehicle;
    submit();
    ASSERT_EQ(lists->depth_meshes.size(), 1u);
    const float* m = lists->depth_meshes.get(0).transform.m;
    EXPECT_NEAR(m[12] - lists->origin.x, 2.0 - 1.0, 1e-5);
    EXPECT_NEAR(m[13] - lists->origin.y, 1.0 + 0.5, 1e-5);
    EXPECT_NEAR(m[14] - lists->origin.z, 6.0 - 1.0, 1e-5);
    // In view, so drawn as well as casting its shadow.
    EXPECT_EQ(lists->damageable_meshes.size(), 1u);
    EXPECT_EQ(lists->shadow_casters.size(), 1u + 5u);
    ASSERT_EQ(lists->glass_meshes.size(), 1u);
    EXPECT_EQ(lists->glass_meshes.get(0).override_colors[0], 0x7F000000u);
    ASSERT_EQ(lists->additive_meshes.size(), 1u);
    EXPECT_FLOAT_EQ(lists->additive_meshes.get(0).intensity, 5.0f);
    EXPECT_EQ(lists->additive_meshes.get(0).front_face, 0);
    EXPECT_EQ(lists->additive_meshes.get(0).force_color, 0);

    // Its marker: the vehicle's box highlighted at the same place.
    recording_marker_canvas canvas;
    editor->draw_markers(canvas);
    ASSERT_GE(canvas.shapes.size(), 3u);
    const recording_marker_canvas::shape& marker = canvas.shapes[canvas.shapes.size() - 3];
    EXPECT_EQ(marker.kind, recording_marker_canvas::shape_box_wire);
    EXPECT_EQ(math_mat4_f64_translation(marker.transform).y, 1.5);
    EXPECT_EQ(marker.from.x, -1.0);
    for (c_resource_handle& h : part->geometry)
        h.object = nullptr;

    // An object without a pending vehicle: the crate by the object's own box.
    editor->pending_vehicle.reset();
    editor->placing_kind = addon_component_type_object;
    submit();
    const mm_aabb_f64 box = addon_component_type_default_bounds(addon_component_type_object);
    uint32_t crates = 0;
    for (const c_render_mesh_instance& r : lists->opaque_meshes)
        if (r.override_colors[0] == 0xFFFFFFFFu && r.bounds.max.x - r.bounds.min.x < 10.0)
        {
            ++crates;
            EXPECT_NEAR(r.transform.m[13] - lists->origin.y, 1.0 - box.min.y, 1e-5);
            EXPECT_NEAR(r.transform.m[12] - lists->origin.x, 2.0 - (box.min.x + box.max.x) / 2.0, 1e-5);
        }
    EXPECT_EQ(crates, 1u);

    // Placing other kinds shows nothing in the scene.
    editor->placing_kind = addon_component_type_fire;
    submit();
    EXPECT_EQ(opaque_in(0xFFFFFFFFu), 0u);
}

} // namespace
