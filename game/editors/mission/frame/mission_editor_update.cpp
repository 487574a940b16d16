/*
 * Runs one frame of the mission editor: physics and camera steps, the interface, queued commands,
 * then the selected component, the placement point and the previews. The part of
 * `selected_transform` or `selected_bounds` that belongs to the active gizmo is copied into the
 * selected component, after which kinds with a fixed box get theirs written over it. Later steps
 * read the component as it then stands, so a drag reaches the vehicle preview and the
 * parent-relative transform in the same frame. An autosave runs on a frame count, whatever view is
 * open.
 */
#include "game/editors/mission/c_game_state_mission_editor.h"

#include "engine/physics/mm_physics_finite.h"
#include "engine/platform/mm_platform.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/popups/c_ui_help_popup_container.h"
#include "engine/ui/widgets/properties/c_ui_component_properties_drawer.h"
#include "game/editors/mission/commands/mission_editor_commands.h"
#include "game/editors/mission/frame/mission_editor_command_drain.h"
#include "game/editors/mission/views/e_mission_editor_view.h"
#include "game/editors/mission_ui/c_ui_mission_editor_interface.h"
#include "game/editors/mission_ui/playlist/c_ui_mission_editor_playlist_view.h"
#include "game/editors/mission_ui/playlist/c_ui_mission_editor_warning_button.h"
#include "game/editors/mission_ui/toolbars/c_ui_mission_editor_object_bars.h"
#include "game/editors/mission_ui/toolbars/c_ui_mission_editor_toolbars.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/world/addons/addon_component_type.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/objects/movables/movable_kind.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace
{

// The key hints in the order create added them.
enum e_help_popup : uint32_t
{
    help_focus_hovered,
    help_focus_selected,
    help_place,
    help_place_multiple,
    help_cancel_placing,
    help_delete,
    help_copy_paste,
};

constexpr uint32_t zone_type_sphere = 2;
// What the preview's tile and the sea are cast against.
constexpr uint32_t placement_ray_group = 127;
constexpr uint32_t placement_ray_mask = 255;
// Edge of one voxel in world units: a hit at voxel coordinate 8 lies 2.0 from the body's origin.
constexpr double voxel_size = 0.25;
// Also where a location test spawns from; the load view lists it.
constexpr const char* autosave_folder = "data/missions_tmp/autosave";

bool is_zone(uint32_t kind)
{
    return kind == addon_component_type_zone || kind == addon_component_type_cargo_zone;
}

// The base box of a walking animal grows with its species.
double animal_scale(uint32_t species)
{
    switch (species)
    {
    case 1: return 5.0;
    case 4: return 11.0;
    case 5: return 10.0;
    default: return 1.0;
    }
}

// Left squared because callers only compare distances, which spares the root. A value compared
// with it must be squared as well.
double squared_distance(const mm_vec3_f64& a, const mm_vec3_f64& b)
{
    const double x = b.x - a.x;
    const double y = b.y - a.y;
    const double z = b.z - a.z;
    return x * x + y * y + z * z;
}

} // namespace

void c_game_state_mission_editor::update(mm_platform& platform, c_application_data& data,
                                         c_game_state_switch& game_state_switch,
                                         c_event_game_to_logic_queue& game_to_logic, c_event_logic_to_game_queue&)
{
    // The preview's waves run on its own clock, one tick a frame.
    preview_world.ocean.update(*resource_manager_deferred, preview_world.ocean.ocean_time + 1);
    preview_world.physics.apply_queued_events();

    ++frame_counter;
    if (ui_root != nullptr && ui_root->top_toolbar != nullptr && ui_root->top_toolbar->location_button != nullptr)
        ui_root->top_toolbar->location_button->set_enabled(ui.ctx, current_location_id != 0);
    update_help_popups();

    // The camera matrix follows in update_after_logic.
    camera_target.step();
    camera_distance.step();
    camera_yaw.step();
    camera_pitch.step();

    // The interface runs first and property edits are committed before the queued commands, so a
    // command started this frame acts on the values just entered.
    ui.update(platform);
    property_panel.commit_all(platform, ui.ctx, ui.ctx.audio_player);
    mission_editor_drain_ui_commands(ui.commands, [&](uint32_t code) {
        mission_editor_handle_ui_command(*this, platform, data, game_state_switch, code, game_to_logic);
    });

    // Follows the commands because they may change the selection or the gizmo mode. The previews
    // below then read what this call has written into the component.
    update_selected_component();
    if (preview_world.tile_loaded)
    {
        update_placement_point(platform);
        update_component_previews();
    }

    // Acts only in the upload view.
    update_workshop_upload(platform);

    // Whatever the view; a failed autosave is tried again an interval later.
    if (++autosave_timer > autosave_interval)
    {
        autosave_timer = 0;
        save_addon(platform.file_system, mm_string(autosave_folder), addon_store_user, false);
    }

    update_location_names();
}

void c_game_state_mission_editor::update_help_popups()
{
    if (ui_root == nullptr || ui_root->help_popups == nullptr)
        return;
    const bool selected = selected_component != nullptr;
    const bool placing = current_view == mission_editor_view_place_component;
    // The entries stand in e_help_popup order, as one index picks both the popup and its flag. A
    // new hint needs its place in the enum, here and where the popups are created.
    const bool shown[help_popup_count] = {
        home_view == mission_editor_view_location && !selected,
        selected,
        placing,
        placing && !shift_held && placing_kind != addon_component_type_vehicle,
        placing,
        selected,
        selected,
    };
    for (uint32_t i = 0; i < help_popup_count; ++i)
        if (help_popups[i] != nullptr)
            ui_root->help_popups->set_popup_open(ui.ctx, help_popups[i], shown[i]);

    // The property drawer slides out over the lower left with a selection; the hints stand
    // beside it rather than over its rows, and go back to the edge as it slides in.
    constexpr float hint_margin = 0.01f;
    // Follows the drawer's right edge: at x 0 with width 0.3 the hints stand at 0.31. With the
    // drawer at -0.3 or further left, the maximum holds them at the 0.01 margin.
    if (const c_ui_component_properties_drawer* drawer = property_panel.drawer)
        ui_root->help_popups->x = std::max(hint_margin, drawer->x + drawer->width + hint_margin);
}

// Works in a fixed order: which handles are allowed, how large they are, what the active gizmo
// writes back, and last the boxes that a kind dictates.
void c_game_state_mission_editor::update_selected_component()
{
    c_ui_mission_editor_toolbar_selected_object* bar = ui_root != nullptr ? ui_root->selected_object_bar : nullptr;
    c_playlist_location_component* selected = selected_component;
    // Set before the early return, so the warning also goes out when the selection is dropped. It
    // lights only for a vehicle button whose parent id is still 0.
    if (bar != nullptr && bar->parent_button != nullptr)
        bar->parent_button->warning_active = selected != nullptr &&
                                             selected->component_type == addon_component_type_vehicle_button &&
                                             selected->vehicle_parent_id == 0;
    if (selected == nullptr)
        return;

    // A character turns only about the vertical; a button and a ball not at all.
    const uint32_t kind = selected->component_type;
    const bool sphere = selected->zone_type == zone_type_sphere;
    const bool turns = kind != addon_component_type_vehicle_button && !(kind == addon_component_type_zone && sphere);
    bool any_ring = false;
    bool any_axis = false;
    for (uint32_t axis = 0; axis < 3; ++axis)
    {
        // A character keeps axis 1, the vertical, as its only ring. A spherical zone stretches
        // along axis 0 alone, because its radius is taken from the x extent further down.
        rotate_gizmo.axis_enabled[axis] = turns && (kind != addon_component_type_character || axis == 1);
        scale_gizmo.axis_enabled[axis] = is_zone(kind) && (axis == 0 || !sphere);
        any_ring = any_ring || rotate_gizmo.axis_enabled[axis];
        any_axis = any_axis || scale_gizmo.axis_enabled[axis];
    }
    // A button stays enabled as long as at least one axis of its gizmo is usable for this kind.
    if (bar != nullptr && bar->resize_button != nullptr)
        bar->resize_button->set_enabled(ui.ctx, any_axis);
    if (bar != nullptr && bar->rotate_button != nullptr)
        bar->rotate_button->set_enabled(ui.ctx, any_ring);

    // Handles grow a tenth of every metre the box reaches beyond one.
    const mm_aabb_f64& box = selected->spawn_bounds;
    const mm_vec3_f64 extent{box.max.x - box.min.x, box.max.y - box.min.y, box.max.z - box.min.z};
    // The largest side sets the size: a box of 2 by 4 by 11 gives (11 - 1) * 0.1 + 1 = 2, while
    // one of 1 or less keeps scale 1. The box is read before this frame's write, so handles follow
    // a stretch one frame later.
    const double largest = std::max({std::fabs(extent.x), std::fabs(extent.y), std::fabs(extent.z)});
    const float size = float(std::max(largest - 1.0, 0.0) * 0.1 + 1.0);
    move_gizmo.set_scale(size);
    rotate_gizmo.set_scale(size);
    scale_gizmo.scale = size;

    // Only what the active gizmo edits is written, so the others keep the file's values.
    float* spawn = selected->spawn_transform.m;
    switch (gizmo_mode)
    {
    case 0:
        // Elements 12 to 14 hold the translation; the rotation stays as the component had it.
        for (uint32_t i = 12; i < 15; ++i)
            spawn[i] = float(selected_transform.m[i]);
        break;
    case 1:
        // Copies the upper 3 by 3 part only, for example element 9 for column 2 and row 1.
        // Elements 3, 7, 11 and the translation are left alone.
        for (uint32_t column = 0; column < 3; ++column)
            for (uint32_t row = 0; row < 3; ++row)
                spawn[column * 4 + row] = float(selected_transform.m[column * 4 + row]);
        break;
    case 2:
        // The six values are the minimum corner followed by the maximum corner, each as x, y, z.
        selected->spawn_bounds = {{selected_bounds[0], selected_bounds[1], selected_bounds[2]},
                                  {selected_bounds[3], selected_bounds[4], selected_bounds[5]}};
        break;
    default: break;
    }

    // Kinds whose box is not the author's.
    mm_aabb_f64& bounds = selected->spawn_bounds;
    if (kind == addon_component_type_object)
    {
        // The box is centred on the component's origin, half the size to each side, so a size of 2
        // spans -1 to 1.
        const mm_vec3 s = movable_kind_size(dynamic_object_type_to_movable_kind(int32_t(selected->dynamic_object_type)));
        bounds = {{-0.5 * s.x, -0.5 * s.y, -0.5 * s.z}, {0.5 * s.x, 0.5 * s.y, 0.5 * s.z}};
    }
    else if (kind == addon_component_type_animal)
    {
        const double f = animal_scale(selected->animal_type);
        // With a factor of 11 the box reaches 19.25 up and down and 2.09 to each side; a species
        // without its own factor uses 1.
        bounds = {{-0.19 * f, -1.75 * f, -0.19 * f}, {0.19 * f, 1.75 * f, 0.19 * f}};
    }
    else if (kind == addon_component_type_graph_node)
        bounds = {{-10.0, -10.0, -10.0}, {10.0, 10.0, 10.0}};
    else if (is_zone(kind) && sphere)
    {
        // A ball has no direction, so its rotation part is put back to identity. The radius is
        // half the x extent: a box from -3 to 3 gives 3, and the absolute value keeps it positive
        // if the corners have crossed.
        for (uint32_t column = 0; column < 3; ++column)
            for (uint32_t row = 0; row < 3; ++row)
                spawn[column * 4 + row] = column == row ? 1.0f : 0.0f;
        // From the box as written this frame, so a stretch shows at once.
        selected->zone_radius = float(std::fabs(bounds.max.x - bounds.min.x) * 0.5);
    }
}

mm_segment_f64 c_game_state_mission_editor::cursor_segment(const mm_platform& platform, double length)
{
    // The ray's axes come from the transform as it stands now.
    const float aspect = platform.aspect > 0.0f ? platform.aspect : 1.0f;
    camera.update(aspect);
    mm_ray ray;
    camera.screen_to_ray(cursor_position, ray, aspect);
    const mm_vec3_f64 direction{double(ray.direction.x), double(ray.direction.y), double(ray.direction.z)};
    return {ray.origin,
            {ray.origin.x + direction.x * length, ray.origin.y + direction.y * length,
             ray.origin.z + direction.z * length}};
}

// Picks the nearest of three candidates under the cursor: the physics scene, the sea and the
// placed vehicles. When none is hit, `placement_point` keeps its last value.
void c_game_state_mission_editor::update_placement_point(mm_platform& platform)
{
    const mm_segment_f64 segment = cursor_segment(platform, placement_ray_length);
    const mm_vec3_f64& origin = segment.start;
    // Squared distance of the best hit so far, starting large enough for a first hit to win. Each
    // later candidate must be strictly nearer to replace it.
    double best = double(FLT_MAX);

    mm_vec3_f64 point;
    mm_physics_scene_object* object = nullptr;
    if (preview_world.physics.ray_cast_closest(segment, point, object, placement_ray_group, placement_ray_mask))
    {
        placement_point = point;
        best = squared_distance(origin, point);
    }

    if (show_ocean)
    {
        // The sea is the plane y = 0, and a height of exactly 0 counts as not above it.
        const double from = segment.start.y;
        const double to = segment.end.y;
        // Only a segment that crosses the surface meets it.
        if ((from > 0.0) != (to > 0.0) && from != to)
        {
            // Share of the segment covered at the surface: from height 30 down to -70 it is 30 /
            // 100 = 0.3. Ends on different sides of the plane keep the divisor from being 0.
            const double t = from / (from - to);
            const mm_vec3_f64 sea{origin.x + (segment.end.x - origin.x) * t, 0.0,
                                  origin.z + (segment.end.z - origin.z) * t};
            const double distance = squared_distance(origin, sea);
            if (distance < best)
            {
                placement_point = sea;
                best = distance;
            }
        }
    }

    mm_queue<vehicle_raycast_hit> hits;
    for (const mission_editor_preview_vehicle& preview : preview_world.placed_vehicles)
    {
        if (preview.vehicle == nullptr)
            continue;
        // One queue serves all vehicles, so hits of the previous one must go before the next cast.
        hits.clear();
        if (!preview.vehicle->raycast(segment, hits, 0) || hits.empty())
            continue;
        // Relies on the raycast putting its nearest hit first; the others are not compared.
        const vehicle_raycast_hit& nearest = hits.get(0);
        const mm_vec3_f64 in_body{nearest.hit_voxel.x * voxel_size, nearest.hit_voxel.y * voxel_size,
                                  nearest.hit_voxel.z * voxel_size};
        // A sub-body stands at its own place within the vehicle.
        mm_mat4_f64 placement = preview.vehicle->transform;
        // The second matrix applies first, as with the parent transforms below: from the body into
        // the vehicle, then from the vehicle into the world.
        if (nearest.hit_body != nullptr)
            placement = math_mat4_f64_mul(placement, math_mat4_f64_from_mat4(nearest.hit_body->local_transform));
        const mm_vec3_f64 hit = math_mat4_f64_transform_point(placement, in_body);
        const double distance = squared_distance(origin, hit);
        if (distance < best)
        {
            placement_point = hit;
            best = distance;
        }
    }
}

// Keeps two things in step with the components of the open location: the placed vehicle previews,
// and the transform of each attached component relative to its parent.
void c_game_state_mission_editor::update_component_previews()
{
    if (current_location == nullptr)
        return;
    for (c_playlist_location_component* component : current_location->components)
    {
        if (component->component_type == addon_component_type_vehicle)
            for (mission_editor_preview_vehicle& preview : preview_world.placed_vehicles)
            {
                // Previews are found by component id. A vehicle whose preview was not loaded
                // matches nothing and is simply not moved.
                if (preview.key != component->id || preview.vehicle == nullptr)
                    continue;
                // Moving the bodies queues physics work: only when the component moved.
                const mm_mat4_f64 placement = component->get_local_transform();
                if (math_mat4_f64_not_equal(placement, preview.vehicle->transform))
                    preview.vehicle->set_transform(preview_world.physics, placement);
                break;
            }

        // A parent id of 0 means the component is not attached. An id with no matching component
        // is skipped below, and in both cases the stored parent transform stays as it was.
        if (component->vehicle_parent_id == 0)
            continue;
        const c_playlist_location_component* parent = nullptr;
        for (const c_playlist_location_component* candidate : current_location->components)
            if (candidate->id == component->vehicle_parent_id)
            {
                parent = candidate;
                break;
            }
        if (parent == nullptr)
            continue;
        // Row vectors: the child's world transform is its relative one times the parent's.
        const mm_mat4_f64 child = math_mat4_f64_from_mat4(component->spawn_transform);
        // The product is formed in double and narrowed only at the end. Without rotation or scale,
        // a parent at x 10 and a child at x 12 give a relative x of 2.
        const mm_mat4_f64 parent_inverse = math_mat4_f64_inverse(math_mat4_f64_from_mat4(parent->spawn_transform));
        const mm_mat4 relative = math_mat4_from_mat4_f64(math_mat4_f64_mul(parent_inverse, child));
        // A parent scaled to nothing (or placed out of range) has no inverse: the child keeps
        // the last place it had on it rather than a NaN one that the save would write.
        if (physics_finite(relative))
            component->vehicle_parent_transform = relative;
    }
}

// Copies the text of each card's name box into its location every frame. The box therefore wins
// while a card exists: a name changed only in the playlist is overwritten by the next call.
void c_game_state_mission_editor::update_location_names()
{
    if (ui_root == nullptr || ui_root->playlist_view == nullptr)
        return;
    const c_ui_mission_editor_playlist_view::location_section* sections[2] = {
        ui_root->playlist_view->env_mod_locations, ui_root->playlist_view->locations};
    for (const c_ui_mission_editor_playlist_view::location_section* section : sections)
    {
        if (section == nullptr)
            continue;
        for (const c_ui_mission_editor_playlist_view::location_card* card : section->thumbnails)
        {
            if (card == nullptr || card->name_box == nullptr)
                continue;
            // Matched by id because the two sections split the locations between them, so a card's
            // position says nothing about its place in the playlist. A location without a card
            // keeps its name.
            for (c_playlist_location* location : playlist.locations)
                if (location->id == card->location_id)
                {
                    location->name = card->name_box->get_text();
                    break;
                }
        }
    }
}
