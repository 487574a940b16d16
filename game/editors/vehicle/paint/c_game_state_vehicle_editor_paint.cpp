/*
 * Recolours components and records their state for the edit history. A fill spreads from one
 * surface to neighbours that face the same way and share its colour, while a replace goes through
 * every component of the vehicle. Both take a component's record into history_before ahead of its
 * first change and add one to history_after once it is recoloured. The snapshot methods also serve
 * the paint stroke, which has to keep the same order.
 */
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"

#include "engine/foundation/serialise/mm_document.h"
#include "engine/foundation/math/mm_vec_int.h"
#include "game/editors/vehicle/paint/paint_zones.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/definitions/surfaces/component_surface_definition.h"
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"
#include "game/vehicle/framework/placement/component_cells.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"

#include <algorithm>

namespace
{

mm_vec3_s32 add(const mm_vec3_s32& a, const mm_vec3_s32& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

// Components are matched by voxel position, not by pointer, since the records hold only
// construction data.
bool has_snapshot_of(const mm_queue_owned<c_scene_object_construction_info_vehicle_component>& list,
                     const c_scene_vehicle_component_base& component)
{
    for (const c_scene_object_construction_info_vehicle_component* record : list)
        if (math_vec3_s32_equal(record->address.voxel_position, component.voxel_position))
            return true;
    return false;
}

// The colour slots a replace looks at, in order.
mm_color8* base_slot(c_scene_vehicle_component_base& component, uint32_t k)
{
    mm_color8* slots[] = {&component.color_base, &component.color_base_2, &component.color_base_3,
                          &component.color_additive};
    return slots[k];
}

} // namespace

// Must run before the component is changed, because the record is built from its state at this
// moment.
void c_game_state_vehicle_editor::paint_snapshot_before(c_scene_vehicle_component_base& component)
{
    mm_document document(mm_document_binary, 1);
    auto* record = new c_scene_object_construction_info_vehicle_component();
    history_before.push_back_owned(record);
    record->construct_from_component(&component, document);
}

void c_game_state_vehicle_editor::paint_snapshot_after(c_scene_vehicle_component_base& component, bool at_front)
{
    mm_document document(mm_document_binary, 1);
    auto* record = new c_scene_object_construction_info_vehicle_component();
    // At the front, the after records run opposite to the before records: changing A, B and C
    // leaves A, B, C in one list and C, B, A in the other.
    if (at_front)
        *history_after.emplace_front() = record;
    else
        history_after.push_back_owned(record);
    record->construct_from_component(&component, document);
}

void c_game_state_vehicle_editor::vehicle_editor_fill_surface(c_scene_vehicle_component_base& component,
                                                              uint32_t surface_index, mm_color8 new_color)
{
    const mm_queue_owned<component_surface_definition>* surfaces = component_surface_list(component);
    // The index has to be valid in both lists, the definition's surfaces and the component's own
    // colours.
    if (component.body == nullptr || surfaces == nullptr || surface_index >= surfaces->size() ||
        surface_index >= component.surface_colors.size())
        return;
    // Copied, because the fill overwrites this very entry while it still compares against the old
    // colour.
    const mm_color8 old_color = component.surface_colors.get(surface_index);
    if (paint_colors_equal(old_color, new_color))
        return;
    const component_surface_definition& surface = *surfaces->get(surface_index);
    // Rotated first, then moved: with no rotation, a surface at (1, 0, 0) of a component at (4, 2,
    // 0) starts the fill at (5, 2, 0). The normal is a direction, so it is only rotated.
    const mm_vec3_s32 start = add(component_rotate(component, surface.position), component.voxel_position);
    const mm_vec3_s32 normal = component_rotate(component, surface.get_normal());
    vehicle_editor_flood_fill(*component.body, start, normal, old_color, new_color);
}

void c_game_state_vehicle_editor::vehicle_editor_flood_fill(c_scene_vehicle_body& body, const mm_vec3_s32& start,
                                                            const mm_vec3_s32& normal, mm_color8 old_color,
                                                            mm_color8 new_color)
{
    // A surface that took the new colour no longer matches, so each is visited once and no
    // visited set is needed; equal colours would never end.
    if (paint_colors_equal(old_color, new_color))
        return;
    mm_queue<mm_vec3_s32> stack;
    stack.set_capacity(32);
    stack.push_back(start);
    while (!stack.empty())
    {
        // Taken by value, since the pop removes the element and the pushes below may move the
        // storage.
        const mm_vec3_s32 p = *stack.back();
        stack.pop_back();
        c_scene_vehicle_component_base* component = body.find_component_at_voxel(p);
        // Steps off the edge of the body or into an empty voxel end here, which is what bounds the
        // spread.
        if (component == nullptr)
            continue;
        const mm_queue_owned<component_surface_definition>* surfaces = component_surface_list(*component);
        if (surfaces == nullptr)
            continue;
        const uint32_t count = std::min(surfaces->size(), component->surface_colors.size());
        for (uint32_t i = 0; i < count; ++i)
        {
            const component_surface_definition& surface = *surfaces->get(i);
            // A component can cover several voxels, so a surface must lie in this voxel as well as
            // face the fill's direction.
            if (!math_vec3_s32_equal(add(component_rotate(*component, surface.position), component->voxel_position),
                                     p) ||
                !math_vec3_s32_equal(component_rotate(*component, surface.get_normal()), normal))
                continue;
            if (paint_colors_equal(component->surface_colors.get(i), old_color))
            {
                // A component reached through a second voxel already has its record; another taken
                // now would hold colours this fill has changed.
                if (!has_snapshot_of(history_before, *component))
                    paint_snapshot_before(*component);
                component->surface_colors.set(i, new_color);
                mm_vec3_s32 steps[4];
                const uint32_t step_count = surface.get_edge_steps(steps);
                // The steps are in the component's own axes and are rotated into body axes before
                // being added to the voxel.
                for (uint32_t s = 0; s < step_count; ++s)
                    stack.push_back(add(p, component_rotate(*component, steps[s])));
                paint_snapshot_after(*component, false);
            }
            // The first surface with this voxel and direction settles the visit, whether or not
            // its colour matched.
            break;
        }
    }
}

void c_game_state_vehicle_editor::vehicle_editor_replace_color(mm_color8 old_color)
{
    if (vehicle == nullptr)
        return;
    for (c_scene_vehicle_body* body : vehicle->bodies)
        for (c_scene_vehicle_component_base* component : body->components)
        {
            // Taken before it is known whether anything matches, as the slots are overwritten
            // during the search. If nothing changes, the record is popped again below, which
            // relies on it still being the last one.
            paint_snapshot_before(*component);
            bool changed = false;
            for (uint32_t k = 0; k < 4; ++k)
            {
                mm_color8& slot = *base_slot(*component, k);
                // The second test keeps a slot that already has the paint colour from counting as
                // a change.
                if (paint_colors_equal(slot, old_color) && !paint_colors_equal(slot, paint_color))
                {
                    slot = paint_color;
                    changed = true;
                }
            }
            for (uint32_t i = 0; i < component->surface_colors.size(); ++i)
                if (paint_colors_equal(component->surface_colors.get(i), old_color) &&
                    !paint_colors_equal(old_color, paint_color))
                {
                    component->surface_colors.set(i, paint_color);
                    changed = true;
                }
            if (changed)
                paint_snapshot_after(*component, true);
            else
                history_before.pop_back();
        }
}
