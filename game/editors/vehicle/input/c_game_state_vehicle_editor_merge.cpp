/*
 * Turns a click into a ray through the vehicle and acts on the nearest component that qualifies,
 * either to select it and show its properties or to join two bodies into one. Both picks build the
 * ray from the camera, clip it at the section plane and walk the hits in order. Merging takes two
 * clicks: merge_first_body carries the first choice between them, and the second body is checked
 * before the merge runs and goes into the history.
 */
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"

#include "engine/platform/mm_platform.h"
#include "engine/platform/mm_platform_input.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/group/vehicle_raycast_hit.h"

namespace
{
constexpr float cursor_ray_length = 1000.0f;
}

// Works on a copy of the camera and gives the ray a reach of 1000 before clipping. A false result
// comes from the section plane's clip, and the picks then treat the ray as hitting nothing.
bool c_game_state_vehicle_editor::cursor_ray(const mm_platform& platform, const mm_platform_cursor& mouse,
                                             mm_ray& ray, float& length) const
{
    mm_camera_perspective view = camera;
    view.screen_to_ray({mouse.x, mouse.y}, ray, platform.aspect > 0.0f ? platform.aspect : 1.0f);
    length = cursor_ray_length;
    return clip_ray_to_section_plane(ray, length);
}

namespace
{
// The vehicle's voxels along the cursor's ray, nearest first.
bool cursor_hits(const c_game_state_vehicle_editor& editor, const mm_platform& platform,
                 const mm_platform_cursor& mouse, mm_queue<vehicle_raycast_hit>& hits)
{
    mm_ray ray;
    float length = 0.0f;
    if (!editor.cursor_ray(platform, mouse, ray, length))
        return false;
    return editor.vehicle_editor_pick_hits(ray, length, hits);
}
}

void c_game_state_vehicle_editor::show_property_panel(c_scene_vehicle_component_base& component)
{
    properties_builder.clear(ui.ctx);
    properties_builder.subject = &component;
    component.populate_properties(ui.ctx, properties_builder);
    properties_builder.show_drawer(true);
    select_component(&component);
}

void c_game_state_vehicle_editor::select_pick(const mm_platform& platform, const mm_platform_cursor& mouse)
{
    if (is_pointer_over_ui(platform, mouse.x, mouse.y))
        return;
    mm_queue<vehicle_raycast_hit> hits;
    c_scene_vehicle_component_base* picked = nullptr;
    // Components without properties are passed through, so a click can reach one that lies behind
    // them.
    if (cursor_hits(*this, platform, mouse, hits))
        for (const vehicle_raycast_hit& hit : hits)
            if (hit.component != nullptr && hit.component->has_properties())
            {
                picked = hit.component;
                break;
            }
    // A click that finds nothing closes the drawer and drops the selection. A click on the
    // component already selected rebuilds nothing.
    if (picked == nullptr)
    {
        properties_builder.clear(ui.ctx);
        properties_builder.show_drawer(false);
        select_component(nullptr);
    }
    else if (picked != selected_component)
        show_property_panel(*picked);
    refresh_cost_label();
}

// A click that meets no component with a body changes nothing, so a first body already chosen
// stays chosen.
void c_game_state_vehicle_editor::merge_pick(const mm_platform& platform, const mm_platform_cursor& mouse)
{
    mm_queue<vehicle_raycast_hit> hits;
    if (!cursor_hits(*this, platform, mouse, hits))
        return;
    c_scene_vehicle_component_base* picked = nullptr;
    for (const vehicle_raycast_hit& hit : hits)
        if (hit.component != nullptr && hit.component->body != nullptr)
        {
            picked = hit.component;
            break;
        }
    if (picked == nullptr)
        return;
    select_component(picked);
    c_scene_vehicle_body* body = picked->body;
    if (merge_first_body == nullptr)
    {
        merge_first_body = body;
        return;
    }
    // Clicking the same body twice takes the choice back.
    if (merge_first_body == body)
    {
        merge_first_body = nullptr;
        return;
    }
    uint32_t first_index = 0;
    uint32_t second_index = 0;
    // The first body was stored on an earlier click, so it has to be found in the vehicle again
    // before bodies_touch dereferences it. If it is gone, the choice is dropped.
    if (!vehicle->find_body_index(merge_first_body, first_index) || !vehicle->find_body_index(body, second_index))
    {
        merge_first_body = nullptr;
        return;
    }
    // A refusal keeps merge_first_body, so the next click can try another partner.
    if (!vehicle->bodies_touch(*merge_first_body, *body))
    {
        play_refusal_sound();
        return;
    }
    // The body later in the list goes into the earlier one.
    c_scene_vehicle_body* kept = first_index < second_index ? merge_first_body : body;
    // With the first click at index 2 and the second at index 0, kept is body and merged is
    // merge_first_body. The order of the clicks has no effect on the direction.
    c_scene_vehicle_body* merged = kept == body ? merge_first_body : body;
    // The component pointers and both ids are taken before the merge, while merged still lists its
    // own components. Past the merge neither body pointer is used.
    mm_queue<c_scene_vehicle_component_base*> moved;
    for (c_scene_vehicle_component_base* component : merged->components)
        moved.push_back(component);
    const uint32_t kept_id = kept->unique_id;
    const uint32_t merged_id = merged->unique_id;
    merge_first_body = nullptr;
    // The merge itself gets an empty position list. The history record gets the list read
    // afterwards, when voxel_position holds the places in the kept body, so the two steps cannot
    // be swapped.
    history_merge_bodies(c_scene_object_construction_info_merge_bodies(kept_id, merged_id, {}));

    // The moved components' places in the kept body, which the undo splits off again.
    mm_queue<mm_vec3_s32> positions;
    for (c_scene_vehicle_component_base* component : moved)
        positions.push_back(component->voxel_position);
    mm_queue_owned<c_scene_object_construction_info_merge_bodies> records;
    records.push_back_owned(new c_scene_object_construction_info_merge_bodies(kept_id, merged_id, positions));
    history.push_bodies_merged(records, this);
}
