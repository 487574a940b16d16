/*
 * Draws one frame of the mission editor. render clears the window, updates the camera and hands a
 * scene object to the renderer, whose call to fill builds the draw lists through submit_frame and
 * submit_location. The selection's gizmo, the markers from draw_markers and the interface then go
 * over that scene, in this order. The camera must be updated first, because the lists, the frustum
 * and the sky follow its transform. Scene and markers share the filter is_component_shown, so a
 * component hidden by the current view disappears from both.
 */
#include "game/editors/mission/c_game_state_mission_editor.h"

#include "engine/foundation/geometry/mm_geometry_box.h"
#include "engine/foundation/system/mm_clock.h"
#include "engine/platform/mm_gl_state.h"
#include "engine/platform/mm_platform.h"
#include "engine/render/c_resource_object.h"
#include "engine/render/mm_gl.h"
#include "game/editors/mission/drawing/mission_editor_submit_mesh.h"
#include "game/editors/shared/editor_ocean_level.h"
#include "game/editors/mission/drawing/mission_marker_canvas.h"
#include "game/render/resources/c_render_shared_resources.h"
#include "game/session/states/c_game_state_renderer.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/world/addons/addon_component_type.h"
#include "game/world/environment/view_frustum.h"
#include "game/world/environment/weather/color_srgb_to_linear.h"

#include <cmath>

namespace
{

// The developer profiler's sections of the scene's submission and of its drawing.
constexpr uint32_t profiler_section_submit = 3;
constexpr uint32_t profiler_section_frame = 7;
constexpr float clear_grey = 100.0f / 255.0f;
constexpr uint32_t white = 0xFFFFFFFFu;

// The views that show only some components, and the one that places a new one.
constexpr uint32_t view_set_vehicle_parent = 25;
// These numbers repeat values of e_mission_editor_view (25, 28 and 31) without naming the enum, so
// renumbering a view there means changing it here too; the compiler will not notice a mismatch.
constexpr uint32_t view_place_component = 28;
constexpr uint32_t view_link_graph_nodes = 31;

constexpr mm_color8 graph_node_cyan = {60, 244, 244, 255};
constexpr mm_color8 sea_floor_sand = {209, 186, 87, 255};
constexpr mm_color8 placement_magenta = {255, 0, 255, 128};
constexpr mm_color8 orbit_centre_orange = {255, 128, 0, 128};
constexpr uint8_t link_alpha = 128;
constexpr uint8_t hidden_link_alpha = 64;
constexpr double small_box_edge = 0.25;
constexpr double sea_floor_cube_edge = 0.5;
constexpr double cargo_beam_length = 5.0;

// The sea: 41 × 41 patches of 208 m round the origin, coarser with distance.
constexpr int32_t sea_patch_reach = 20;
// Patch centres run from -20 × 208 = -4160 m to +4160 m on each axis; with half a patch beyond the
// last centre, the sea ends 4264 m from the origin.
constexpr double sea_patch_size = 208.0;
constexpr double sky_scale = 20000.0;
constexpr float underwater_fog_value = 0.0005f;

// The tile's frame: thin strips along the edges of its 1000 m square, the positive edges
// just outside it and the negative ones just inside.
struct frame_strip
{
    // Edge lengths in metres, since the strip is drawn as a scaled unit cube: 0.5 wide round a
    // centre at 500.25 covers 500.0 to 500.5.
    mm_vec3_f64 scale;
    mm_vec3_f64 centre;
};
// The first entry is a small square that marks the tile's origin; the other four are the edges.
constexpr frame_strip tile_frame[5] = {
    {{0.5, 0.01, 0.5}, {0.0, 0.0, 0.0}},
    {{1000.0, 0.01, 0.5}, {0.0, 0.0, 500.25}},
    {{1000.0, 0.01, 0.5}, {0.0, 0.0, -499.75}},
    {{0.5, 0.01, 1000.0}, {500.25, 0.0, 0.0}},
    {{0.5, 0.01, 1000.0}, {-499.75, 0.0, 0.0}},
};
constexpr uint32_t tile_frame_colour = 0xE6FFFFFFu;

// Takes the translation from elements 12 to 14 of the component's spawn transform and widens it to
// double. Link lines and beams start and end at this point.
mm_vec3_f64 position_of(const c_playlist_location_component& component)
{
    const float* m = component.spawn_transform.m;
    return {double(m[12]), double(m[13]), double(m[14])};
}

// A linear search that returns the first component with the id, or null. Links are stored as ids
// and may name a component that is not in the location, so callers test the result and leave such
// a link undrawn.
const c_playlist_location_component* find_in(const c_playlist_location& location, uint32_t id)
{
    for (const c_playlist_location_component* component : location.components)
        if (component->id == id)
            return component;
    return nullptr;
}

// Writes just the translation, so it counts on a default-constructed matrix being the identity.
mm_mat4_f64 translation(const mm_vec3_f64& at)
{
    mm_mat4_f64 m;
    math_mat4_f64_translation(m) = at;
    return m;
}

// Resting on the point: the box's lowest face at its height, centred on it horizontally.
mm_mat4_f64 resting_on(const mm_vec3_f64& point, const mm_aabb_f64& box)
{
    // For a box from -0.5 to 1.5 in height and a point at height 10, the translation is 10.5,
    // which puts the lowest face back at 10. For a box from -1 to 3 in x and a point at x = 100 it
    // is 99, so the box covers 98 to 102.
    return translation({point.x - (box.min.x + box.max.x) / 2.0, point.y - box.min.y,
                        point.z - (box.min.z + box.max.z) / 2.0});
}

uint8_t ambient_byte(float linear)
{
    // Packs the range 0 to 5 into a byte, rounding down: 1.0 gives 51 and 0.5 gives 25. The input
    // must stay within that range, because a result above 255 does not fit the byte.
    return uint8_t(int32_t(linear / 5.0f * 255.0f));
}

// Returned opaque: the beams in the scene use it as it is, while the marker lines pass it through
// link_colour, which replaces the alpha.
mm_color8 parent_link_blue()
{
    mm_color8 c;
    math_color8_from_hsv(c, 0.6f, 0.75f, 0.95f);
    c.a = 255;
    return c;
}

// Gives a link line its colour for one marker pass; the alpha passed in is ignored. The sand (209,
// 186, 87) keeps its colour at alpha 128 in the visible pass and becomes (105, 93, 44) at alpha 64
// in the hidden one.
mm_color8 link_colour(mm_color8 c, bool hidden)
{
    if (!hidden)
    {
        c.a = link_alpha;
        return c;
    }
    // Subtracting the truncated half rounds odd values up, so 209 becomes 105 and not 104.
    c.r = uint8_t(c.r - c.r / 2);
    c.g = uint8_t(c.g - c.g / 2);
    c.b = uint8_t(c.b - c.b / 2);
    c.a = hidden_link_alpha;
    return c;
}

// The selected zone pulses towards white, all four bytes.
uint32_t pulsed(uint32_t colour, uint32_t frame_counter)
{
    // x swings between 0 and 0.5, one cycle taking about 25 frames (2π / 0.25), so the speed
    // follows the frame rate. A byte of 100 moves between 100 and 177, at most half of the way to
    // 255.
    const float x = (std::sin(float(frame_counter) * 0.25f) * 0.5f + 0.5f) * 0.5f;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
    {
        const uint32_t c = (colour >> shift) & 0xFFu;
        // The sum cannot pass 255, so no byte carries into its neighbour when the four are put
        // together again.
        out |= (c + uint32_t(int32_t(x * float(255 - c)))) << shift;
    }
    return out;
}

// The editor's scene as the renderer asks for it.
class mission_editor_own_scene final : public c_game_state_own_scene
{
public:
    // Keeps references to the editor and the platform, so it must not outlive them; render creates
    // it on the stack for a single frame.
    mission_editor_own_scene(c_game_state_mission_editor& editor, mm_platform& platform)
        : editor(editor), platform(platform)
    {
    }

    // Runs inside render_own_scene. The pointer must be null or point to a
    // c_render_shared_resources, as the cast cannot check it; with null, submit_frame receives a
    // null tree mesh.
    void fill(c_render_draw_lists& lists, const void* shared_resources) override
    {
        const auto* shared = static_cast<const c_render_shared_resources*>(shared_resources);
        // Set before submit_frame, because submit_location reads the phase for its moving dashes.
        editor.dash_phase = float(get_time_ms()) * c_game_state_mission_editor::dash_phase_per_ms;
        // The normal tree at its coarsest level.
        editor.submit_frame(lists, platform.aspect, shared != nullptr ? shared->tree_meshes[2].get() : nullptr);
        // Closes the submission section that render opened and opens the drawing one, so the time
        // the renderer spends after this call is counted as drawing.
        profiler_section_end(platform.profiler);
        profiler_section_begin(platform.profiler, profiler_section_frame);
        filled = true;
    }

    // Tells render that the profiler sections were already switched, so that it does not switch
    // them a second time.
    bool filled = false;

private:
    c_game_state_mission_editor& editor;
    mm_platform& platform;
};

} // namespace

// While a vehicle parent is being chosen, the vehicles stay visible together with the selected
// component, whatever its type; while graph nodes are linked, just the nodes do. Other views show
// everything.
bool c_game_state_mission_editor::is_component_shown(const c_playlist_location_component& component) const
{
    if (current_view == view_set_vehicle_parent)
        return component.component_type == addon_component_type_vehicle || &component == selected_component;
    if (current_view == view_link_graph_nodes)
        return component.component_type == addon_component_type_graph_node;
    return true;
}

// Fills the lists for one frame from the camera and the preview world. Sky and lighting are set
// even when no tile is loaded; terrain, sea, vehicles, components and the tile's frame wait for
// tile_loaded.
void c_game_state_mission_editor::submit_frame(c_render_draw_lists& lists, float aspect,
                                               const c_resource_mesh* tree_mesh)
{
    const mm_vec3_f64 eye = math_mat4_f64_translation(camera.transform);
    // The surface height is asked for just when the ocean is shown, so with the sea switched off
    // the view never counts as underwater, however low the camera is.
    const bool underwater = show_ocean && eye.y < preview_world.ocean.get_surface_height(eye);

    lists.view.view_transform = camera.transform;
    // The previous view equals the current one, and the meshes submitted below likewise pass one
    // transform twice, so the lists describe a scene without movement between frames.
    lists.view.previous_view_transform = camera.transform;
    lists.view.zoom_factor = camera.field_of_view;
    lists.set_origin(eye);

    lists.sky_color_horizon = color_srgb_to_linear(0.0f, 0.17f, 0.5f);
    lists.sky_color_zenith = color_srgb_to_linear(0.73f, 0.93f, 1.0f);
    lists.light_color = color_srgb_to_linear(1.0f, 0.99f, 0.89f);
    lists.light_intensity = 1.0f;
    lists.underwater_color = preview_world.ocean.water_colors[1];
    lists.fog_density = underwater_fog_value;
    const mm_vec3& zenith = lists.sky_color_zenith;
    const mm_vec3& horizon = lists.sky_color_horizon;
    // The colours are already linear here. The zenith's blue of 1.0 becomes 51 and the horizon's
    // red of 0.0 stays 0, so these bytes use the lower fifth of their range.
    lists.ambient_color_low = math_color8_to_u32(
        mm_color8{ambient_byte(zenith.x), ambient_byte(zenith.y), ambient_byte(zenith.z), 255});
    lists.ambient_color_high = math_color8_to_u32(
        mm_color8{ambient_byte(horizon.x), ambient_byte(horizon.y), ambient_byte(horizon.z), 255});
    lists.backdrop_color_horizon = color_srgb_to_linear(118.0f / 255.0f, 188.0f / 255.0f, 184.0f / 255.0f);
    lists.backdrop_color_zenith = color_srgb_to_linear(0.0f, 69.0f / 255.0f, 153.0f / 255.0f);
    lists.is_underwater = underwater ? 1 : 0;
    lists.is_below_sea_surface = underwater ? 1 : 0;
    // The replacements stay unused: the tile is shown under the sky above.
    lists.is_editor_scene = 0;
    lists.render_flags = 0;

    if (preview_world.tile_loaded)
    {
        // Built once from the updated camera and then shared by the submissions below, so they
        // cull against the same view.
        view_frustum frustum;
        frustum_from_camera(frustum, aspect, camera);

        for (const c_scene_object_static_mesh* object : preview_world.tile_definition.meshes)
            mission_editor_submit_mesh(lists, eye, frustum, object->mesh.get(), object->transform, object->transform,
                                       1.0f, 1.0f, white, 0);
        for (const mm_mat4_f64& tree : preview_world.tree_transforms)
            mission_editor_submit_mesh(lists, eye, frustum, tree_mesh, tree, tree, 1.0f, 1.0f, white, 0);
        for (const c_terrain_physics_mesh& floor : preview_world.sea_floor)
        {
            // The mesh reaches one grid spacing to each side of its origin, so the box is two
            // spacings wide, with the height range stored with the floor.
            const double half = c_terrain_physics_mesh::grid_spacing;
            const mm_aabb_f64 local{{-half, floor.height_min, -half}, {half, floor.height_max, half}};
            const auto* geometry = static_cast<const c_resource_object_geometry*>(floor.render_geometry.object);
            // Goes straight into the opaque list without a frustum test here, unlike the sea
            // patches; the local box is moved into world space by the same transform as the mesh.
            c_render_mesh_instance& r = lists.add_opaque_mesh(geometry, 0, 0, floor.transform, floor.transform,
                                                              math_aabb_f64_transform(floor.transform, local));
            r.light_factor = 1.0f;
        }

        if (show_ocean)
            for (int32_t i = -sea_patch_reach; i <= sea_patch_reach; ++i)
                for (int32_t j = -sea_patch_reach; j <= sea_patch_reach; ++j)
                {
                    const mm_vec3_f64 centre = {i * sea_patch_size, 0.0, j * sea_patch_size};
                    const double half = sea_patch_size / 2.0;
                    // A flat box at height 0: waves are not counted in the visibility test. The
                    // patch with i = 1, j = 0 has its centre at x = 208 and covers x from 104 to
                    // 312.
                    const mm_aabb_f64 box{{centre.x - half, 0.0, centre.z - half},
                                          {centre.x + half, 0.0, centre.z + half}};
                    // The patch under the origin always, so the tile never stands in a hole.
                    if ((i != 0 || j != 0) && !frustum_overlaps_box(frustum, box))
                        continue;
                    // The detail level comes from the squared distance between the eye and the
                    // patch's centre, height included, which saves a square root. An eye at (0,
                    // 10, 0) and the patch centred at x = 208 give 43264 + 100 = 43364.
                    const double dx = eye.x - centre.x, dy = eye.y - centre.y, dz = eye.z - centre.z;
                    const uint32_t level = editor_ocean_level(dx * dx + dy * dy + dz * dz);
                    lists.add_ocean_tile(
                        static_cast<const c_resource_object_geometry*>(preview_world.ocean.geometry[level].object),
                        translation(centre), box, level);
                }

        // Entries without a vehicle are skipped; the others are drawn at the vehicle's own
        // transform.
        for (const mission_editor_preview_vehicle& debris : preview_world.static_vehicles)
            if (debris.vehicle != nullptr)
                submit_vehicle_group(*debris.vehicle, debris.vehicle->transform, frustum, lists);

        if (current_location != nullptr)
            submit_location(lists, frustum);

        // Previews what is about to be placed. A pending vehicle takes precedence, then the object
        // kind; other kinds add no mesh here and are visible through the marker from draw_markers.
        if (current_view == view_place_component)
        {
            if (pending_vehicle != nullptr)
            {
                // The bounds are refreshed before they are read, since the vehicle's height above
                // the point is worked out from them. draw_markers does the same, which keeps its
                // box round the vehicle.
                pending_vehicle->refresh_body_bounds();
                mm_aabb_f64 bounds{};
                pending_vehicle->get_bounds(bounds);
                submit_vehicle_group(*pending_vehicle, resting_on(placement_point, bounds), frustum, lists);
            }
            else if (placing_kind == addon_component_type_object)
            {
                const mm_mat4_f64 at =
                    resting_on(placement_point, addon_component_type_default_bounds(addon_component_type_object));
                // Index 2 is the crate, the mesh submit_location also falls back on.
                mission_editor_submit_mesh(lists, eye, frustum, object_type_meshes[2].get(), at, at, 1.0f, 1.0f,
                                           white, 0);
            }
        }

        for (const frame_strip& strip : tile_frame)
        {
            mm_mat4_f64 world;
            math_mat4_f64_set_scale(world, strip.scale.x, strip.scale.y, strip.scale.z);
            math_mat4_f64_translation(world) = strip.centre;
            mission_editor_submit_mesh(lists, eye, frustum, unit_cube_mesh.get(), world, world, 1.0f, 1.0f,
                                       tile_frame_colour, 1);
        }
    }

    // Outside the tile check, so a sky is drawn while no tile is loaded, provided its mesh is
    // there.
    if (const c_resource_mesh* sky = preview_world.sky_mesh.get())
    {
        mm_mat4_f64 world;
        math_mat4_f64_set_scale_uniform(world, sky_scale);
        // Centred on the eye, so the sky moves along with the camera and its distance never
        // changes.
        math_mat4_f64_translation(world) = eye;
        for (uint32_t i = 0; i < sky->parts.count; ++i)
            lists.add_sky_mesh(static_cast<const c_resource_object_geometry*>(sky->parts.at(i)->geometry.object),
                               world, world, 0.0f, white);
    }

    // Comes last, so that the transparent entries added above are all in the list when it is
    // sorted.
    lists.sort_transparent();
}

// Adds the current location's visible components and their links to the lists. current_location
// must not be null, which submit_frame checks before the call, and dash_phase must already hold
// this frame's value.
void c_game_state_mission_editor::submit_location(c_render_draw_lists& lists, const view_frustum& frustum)
{
    const float phase = dash_phase;
    const uint32_t cyan = math_color8_to_u32(graph_node_cyan);
    const uint32_t sand = math_color8_to_u32(sea_floor_sand);
    const uint32_t blue = math_color8_to_u32(parent_link_blue());
    const mm_vec3_f64 eye = math_mat4_f64_translation(camera.transform);
    const c_playlist_location& location = *current_location;
    for (c_playlist_location_component* component : location.components)
    {
        if (!is_component_shown(*component))
            continue;
        const mm_mat4_f64 transform = component->get_local_transform();
        const mm_vec3_f64 position = position_of(*component);
        switch (component->component_type)
        {
        case addon_component_type_zone:
        case addon_component_type_cargo_zone:
        {
            uint32_t colour = math_color8_to_u32(addon_component_type_color(component->component_type));
            if (component == selected_component)
                colour = pulsed(colour, frame_counter);
            // Zone type 2 is a ring drawn from the radius; other zones use the box of their spawn
            // bounds. A cargo zone gets the box whatever its zone_type says.
            if (component->component_type == addon_component_type_zone && component->zone_type == 2)
                submit_dashed_ring(camera, frustum, transform, component->zone_radius, lists, colour, phase);
            else
                submit_dashed_box(lists, camera, frustum, transform, component->spawn_bounds, colour, phase);
            if (component->component_type == addon_component_type_cargo_zone)
            {
                const mm_vec3_f64& t = math_mat4_f64_translation(transform);
                // Rotates a 5 m vector along the zone's own z axis without moving it; the
                // translation is added afterwards. An unrotated zone at (10, 2, 0) gets a beam
                // that ends at (10, 2, 5).
                const mm_vec3_f64 up = math_mat4_f64_rotate_vec3(transform, {0.0, 0.0, cargo_beam_length});
                submit_dashed_beam(lists, camera, frustum, t, {t.x + up.x, t.y + up.y, t.z + up.z}, colour, phase);
            }
            break;
        }
        case addon_component_type_object:
        {
            // Types come from addon files and the clipboard: one without a mesh of its own,
            // or outside the table, shows the crate.
            const uint32_t type = component->dynamic_object_type;
            const c_resource_mesh* mesh = type < object_type_count ? object_type_meshes[type].get() : nullptr;
            if (mesh == nullptr)
                mesh = object_type_meshes[2].get();
            mission_editor_submit_mesh(lists, eye, frustum, mesh, transform, transform, 1.0f, 1.0f, white, 0);
            break;
        }
        case addon_component_type_vehicle:
            // The preview vehicle is matched by component id and drawn at its own transform, not
            // the component's, so moving a component shows here once the preview has been moved
            // too. Without a matching vehicle the scene gets no mesh for it.
            for (const mission_editor_preview_vehicle& preview : preview_world.placed_vehicles)
                if (preview.key == component->id && preview.vehicle != nullptr)
                {
                    submit_vehicle_group(*preview.vehicle, preview.vehicle->transform, frustum, lists);
                    break;
                }
            break;
        case addon_component_type_graph_node:
        {
            submit_dashed_box(lists, camera, frustum, transform, component->spawn_bounds, cyan, 0.0f);
            // A fixed 2 m cube beside the node's own bounds, so a node with tiny bounds can still
            // be seen. The phase of 0 keeps a node's dashes still, unlike those of zones.
            submit_dashed_box(lists, camera, frustum, transform, {{-1.0, -1.0, -1.0}, {1.0, 1.0, 1.0}}, cyan, 0.0f);
            // Each node draws its own list of links, so two nodes that name each other get two
            // beams, one in each direction.
            for (uint32_t id : component->graph_links)
                if (const c_playlist_location_component* linked = find_in(location, id))
                    submit_dashed_beam(lists, camera, frustum, position, position_of(*linked), cyan, 0.0f);
            break;
        }
        default:
            break;
        }

        // Id 0 means no parent. The parent is looked up in the whole location, so the beam is
        // drawn even when the current view hides the parent itself.
        if (component->vehicle_parent_id != 0)
            if (const c_playlist_location_component* parent = find_in(location, component->vehicle_parent_id))
                submit_dashed_beam(lists, camera, frustum, position, position_of(*parent), blue, phase);
        if (component->is_sea_floor_object)
        {
            // The point straight above or below the component at height 0, the level of the sea
            // patches: a component at (5, -30, 8) is joined to (5, 0, 8).
            const mm_vec3_f64 floor = {position.x, 0.0, position.z};
            submit_dashed_beam(lists, camera, frustum, floor, position, sand, phase);
            submit_cube_marker(lists, camera, frustum, translation(floor), float(sea_floor_cube_edge), sand);
        }
    }
}

// Draws the same components as lines and boxes, first in a dim pass for hidden parts and then in a
// normal one, followed by two overlay boxes that appear even without a tile or location.
void c_game_state_mission_editor::draw_markers(mission_marker_canvas& canvas)
{
    if (preview_world.tile_loaded && current_location != nullptr)
    {
        const c_playlist_location& location = *current_location;
        const mm_color8 blue = parent_link_blue();
        for (const bool hidden : {true, false})
        {
            canvas.begin_pass(hidden);
            // Mirrors the pass in a member while markers are drawn. It is reset after the loop, so
            // that later marker drawing does not start out dimmed.
            marker_dim_pass = hidden;
            for (const c_playlist_location_component* component : location.components)
            {
                if (!is_component_shown(*component))
                    continue;
                // The current parent shows while a new one is chosen.
                const bool highlighted =
                    component == selected_component ||
                    (current_view == view_set_vehicle_parent && selected_component != nullptr &&
                     component->id == selected_component->vehicle_parent_id);
                // Passes the component itself along; the placement previews below pass null,
                // because what they show is not in the location yet.
                draw_component_marker(canvas, component->component_type, component->get_local_transform(),
                                      component->spawn_bounds, highlighted, component);
                const mm_vec3_f64 position = position_of(*component);
                if (component->vehicle_parent_id != 0)
                    if (const c_playlist_location_component* parent = find_in(location, component->vehicle_parent_id))
                        canvas.line(position, position_of(*parent), link_colour(blue, hidden));
                if (component->is_sea_floor_object)
                {
                    const mm_vec3_f64 floor = {position.x, 0.0, position.z};
                    const mm_color8 sand = link_colour(sea_floor_sand, hidden);
                    canvas.line(position, floor, sand);
                    canvas.box_wire_centered(translation(floor), {sea_floor_cube_edge, sea_floor_cube_edge,
                                                                  sea_floor_cube_edge},
                                             sand);
                }
            }
            if (current_view == view_place_component)
            {
                if (placing_kind == addon_component_type_vehicle && pending_vehicle != nullptr)
                {
                    pending_vehicle->refresh_body_bounds();
                    mm_aabb_f64 bounds{};
                    pending_vehicle->get_bounds(bounds);
                    draw_component_marker(canvas, placing_kind, resting_on(placement_point, bounds), bounds, true,
                                          nullptr);
                }
                else
                {
                    const mm_aabb_f64 box = addon_component_type_default_bounds(placing_kind);
                    // Corrects just the height, so that the box stands on the point: with its
                    // lowest face at -0.5 and the point at height 10, the origin goes to 10.5. Its
                    // x and z are the point's own.
                    const mm_mat4_f64 at =
                        translation({placement_point.x, placement_point.y - box.min.y, placement_point.z});
                    draw_component_marker(canvas, placing_kind, at, box, true, nullptr);
                }
            }
        }
        marker_dim_pass = false;
    }

    canvas.begin_overlay();
    const mm_vec3_f64 edge = {small_box_edge, small_box_edge, small_box_edge};
    canvas.box_solid_centered(translation(placement_point), edge, placement_magenta);
    canvas.box_solid_centered(translation(camera_target.get()), edge, orbit_centre_orange);
}

// Without a renderer the scene is left out and the grey background stays, while the gizmo, markers
// and interface are still drawn.
void c_game_state_mission_editor::render(mm_platform& platform, c_application_data&, c_game_state_switch&,
                                         c_game_state_renderer* renderer, c_event_game_to_logic_queue&)
{
    profiler_section_begin(platform.profiler, profiler_section_submit);
    glViewport(0, 0, platform.window_width, platform.window_height);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // glClear obeys the colour and depth write masks, so both states are set before it; otherwise
    // the clear would depend on what the previous frame left behind.
    gl_set_depth_state(true, true);
    glClearColor(clear_grey, clear_grey, clear_grey, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Must precede the scene, the gizmo and the markers, which all read the camera.
    camera.update(platform.aspect);

    // The scene, drawn by the renderer into the window with its depth.
    mission_editor_own_scene scene(*this, platform);
    if (renderer != nullptr)
        renderer->render_own_scene(platform, scene, camera);
    // The renderer may return without having asked for the scene. The sections are then switched
    // here, so exactly one is open for the call to profiler_section_end further down.
    if (!scene.filled)
    {
        profiler_section_end(platform.profiler);
        profiler_section_begin(platform.profiler, profiler_section_frame);
    }
    // Binds the window again and restores its viewport, so what follows does not depend on the
    // target the renderer used last.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, platform.window_width, platform.window_height);

    // The selection's gizmo over the scene.
    if (selected_component != nullptr)
    {
        const mm_mat4_f64 parent;
        if (gizmo_mode == 0)
            move_gizmo.render(platform, camera, parent, selected_transform);
        else if (gizmo_mode == 1)
            rotate_gizmo.render(platform, camera, selected_transform);
        else if (gizmo_mode == 2)
        {
            // The six numbers are the minimum corner followed by the maximum: {-1, 0, -1, 1, 2, 1}
            // is a box 2 m along each edge that stands on its origin.
            const mm_aabb_f64 box{{selected_bounds[0], selected_bounds[1], selected_bounds[2]},
                                  {selected_bounds[3], selected_bounds[4], selected_bounds[5]}};
            scale_gizmo.render(platform, camera, selected_transform, box);
        }
    }
    // Changed before the markers and set back at the start of the next frame, ahead of its clear.
    gl_set_depth_state(true, false);

    mission_platform_marker_canvas canvas(platform, camera);
    draw_markers(canvas);

    profiler_section_end(platform.profiler);
    // The interface is drawn last, over everything else, and outside the profiler's sections.
    if (ui_root != nullptr)
        ui.render(platform);
}
