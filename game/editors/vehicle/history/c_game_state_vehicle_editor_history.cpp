/*
 * Carries out the editor's undo and redo steps on the live vehicle. The history calls back through
 * five small functions that turn an untyped context into the editor and a general record into a
 * component snapshot or a body merge. Components are found again by voxel position and bodies by
 * id, because pointers do not survive removal and rebuilding. Removing a component refreshes its
 * snapshot, which a later add reads to bring back rotation, state, paint, body and links. Undo and
 * redo drop the selection and placements before the step, then refresh meshes, autosave timing,
 * logic connections and cost.
 */
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"
#include "game/editors/vehicle/history/component_recorded_state.h"

#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/body/render/body_mesh_chunks.h"
#include "game/vehicle/components/multibody/c_scene_vehicle_component_multibody.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"
#include "game/vehicle/framework/create_vehicle_component.h"
#include "game/vehicle/framework/editor/vehicle_part_paint.h"
#include "game/vehicle/framework/vehicle_serialise_context.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/group/vehicle_link.h"
#include "game/world/scene/c_scene.h"

#include <algorithm>
#include <cstring>

namespace
{
// Undo and redo leave at most this many frames before the next autosave.
constexpr uint32_t autosave_frames_after_history_step = 300;
// Parts never checked for research when put back: child parts of jointed blocks, and the
// component type that is always available.
constexpr uint32_t put_back_research_exempt_flags = 1u << 7;

using snapshot = c_scene_object_construction_info_vehicle_component;
using merge_record = c_scene_object_construction_info_merge_bodies;

c_game_state_vehicle_editor& editor_of(void* context)
{
    // The cast is unchecked: the context handed to the history must be a pointer to the editor
    // itself.
    return *static_cast<c_game_state_vehicle_editor*>(context);
}

void add_operation(void* context, c_scene_object_construction_info& record)
{
    // The downcast relies on the history pairing this operation with component records. Merge and
    // split take the other record type.
    editor_of(context).history_add_component(static_cast<snapshot&>(record));
}
void remove_operation(void* context, c_scene_object_construction_info& record)
{
    // The result is dropped, so a step whose component is no longer there passes without effect.
    editor_of(context).history_remove_component(static_cast<snapshot&>(record));
}
void restore_operation(void* context, c_scene_object_construction_info& record)
{
    editor_of(context).history_restore_component_state(static_cast<snapshot&>(record));
}
void merge_operation(void* context, c_scene_object_construction_info& record)
{
    editor_of(context).history_merge_bodies(static_cast<merge_record&>(record));
}
void split_operation(void* context, c_scene_object_construction_info& record)
{
    editor_of(context).history_split_body(static_cast<merge_record&>(record));
}

// The link's end `end` seen from the component: the offset to its voxel turned into its frame.
void announce_link_end(c_scene_vehicle_component_base* component, const mm_vec3_s32& end, int32_t type)
{
    if (component == nullptr)
        return;
    const int32_t dx = end.x - component->voxel_position.x;
    const int32_t dy = end.y - component->voxel_position.y;
    const int32_t dz = end.z - component->voxel_position.z;
    const int32_t* r = component->rotation;
    // For a component at (4, 2, 3) and an end at (5, 2, 3) the offset is (1, 0, 0), and the node
    // announced is (r[0], r[3], r[6]).
    component->set_node_connected(r[0] * dx + r[1] * dy + r[2] * dz, r[3] * dx + r[4] * dy + r[5] * dz,
                                  r[6] * dx + r[7] * dy + r[8] * dz, type, true);
}

void rebuild_body_meshes(c_resource_manager_deferred& resources, c_scene_vehicle_body& body, uint32_t variant)
{
    mm_queue_owned<body_mesh_built_chunk> surface_lists;
    mm_queue_owned<body_mesh_built_chunk> damage_lists;
    // Fills both lists for the upload that follows. Callers pass variant 1 when grid lines are
    // drawn and 0 otherwise.
    body.build_render_geometry(surface_lists, damage_lists, variant);
    body.upload_render_geometry(resources, surface_lists, damage_lists);
}

} // namespace

c_edit_history::component_operations c_game_state_vehicle_editor::history_operations()
{
    // The order must match the fields of component_operations. These functions share one
    // signature, so two swapped entries would still compile.
    return {add_operation, remove_operation, restore_operation, merge_operation, split_operation};
}

void c_game_state_vehicle_editor::history_add_component(c_scene_object_construction_info_vehicle_component& snapshot)
{
    if (snapshot.definition == nullptr)
        return;
    const component_definition& definition = *snapshot.definition;
    // Built without a body. The body is set further down, once the component is known to be
    // available, so a refused part does not create one.
    std::unique_ptr<c_scene_vehicle_component_base> component =
        create_vehicle_component(definition, {snapshot.address.voxel_position, nullptr}, snapshot.body_id);
    if (component != nullptr)
    {
        // The rotation goes in before the recorded state is read, as that read rebuilds the ports.
        std::copy(std::begin(snapshot.rotation), std::end(snapshot.rotation), std::begin(component->rotation));
        component->resize_surface_colors();
        // The read also rebuilds the ports, and a microcontroller's block from its design.
        component_read_recorded_state(component_document, *scene, *component, snapshot.state_bytes);
    }

    const bool counted = counts_toward_cost(definition);
    const bool exempt = (definition.flags & put_back_research_exempt_flags) != 0 || definition.type == always_available_type;
    const bool available =
        exempt || game_settings_get_game_mode_settings().unlock_all_components || definition.get_primary().unlocked != 0;
    // Research can differ from when the snapshot was taken. A part that is now locked stays out
    // and is freed with the unique_ptr, while its links are still restored below.
    if (component != nullptr && available)
    {
        c_scene_vehicle_body* body = vehicle->find_body_by_id(snapshot.body_id);
        const bool new_body = body == nullptr;
        // The body may have gone with its last component. It is made again under its old id, so
        // later records that name the id still find it.
        if (new_body)
            body = vehicle->add_body(snapshot.body_id);
        component->body = body;
        snapshot.address.body = body;

        vehicle_part_paint paint;
        if (const auto* secondary = snapshot.secondary.get())
        {
            paint.color_base = secondary->color_base;
            paint.color_base_2 = secondary->color_base_2;
            paint.color_base_3 = secondary->color_base_3;
            for (uint32_t i = 0; i < secondary->surface_colors.count; ++i)
                paint.surface_colors.push_back(secondary->surface_colors.data[i]);
        }
        c_scene_vehicle_component_base* child = nullptr;
        // The paint is passed only when the snapshot holds a second part. On success, child
        // receives the part that was created along with the component, if there is one.
        if (vehicle->add_component(scene->components, component.get(), snapshot.secondary.get() != nullptr ? &paint : nullptr,
                                   child))
        {
            // The vehicle owns the component from here on. On failure the unique_ptr keeps it and
            // deletes it.
            component.release();
            if (counted)
            {
                component_costs.add(definition, 1);
                vehicle_cost = component_costs.total;
            }
            // The child part came on a new body: it goes back to the sub-body it left.
            if (child != nullptr && child->body != nullptr && snapshot.secondary_body_id != 0)
            {
                c_scene_vehicle_body* old_body = vehicle->find_body_by_id(snapshot.secondary_body_id);
                // If the old sub-body still exists, the child's new body is merged into it.
                // Otherwise the new body takes over the old id, on both body and child, so records
                // keep matching.
                if (old_body != nullptr && old_body != child->body)
                    vehicle->merge_body_into(*resource_manager, old_body, child->body);
                else
                {
                    child->body->unique_id = snapshot.secondary_body_id;
                    child->body_id = snapshot.secondary_body_id;
                }
            }
        }
        else if (new_body)
        {
            // A component that cannot go back leaves no empty body behind.
            uint32_t index = 0;
            // Removed only while it is still empty, and the pointer in the snapshot is cleared so
            // that it does not outlive the body.
            if (body->components.empty() && vehicle->find_body_index(body, index))
                vehicle->remove_body_at(index);
            snapshot.address.body = nullptr;
        }
    }

    // The links go back even when the component did not; each end is told it is wired.
    for (const vehicle_link& recorded : snapshot.links)
    {
        vehicle_link link = recorded;
        // The recorded slots may point at parts that no longer exist, so the link starts with none
        // and is identified by its two voxel positions.
        link.slot_0 = link.slot_1 = nullptr;
        vehicle->links.push_back(link);
        // An end with no component at its voxel gives null, which the announcement ignores.
        for (const mm_vec3_s32& end : {link.voxel_pos_0, link.voxel_pos_1})
            announce_link_end(vehicle->find_component_at_voxel(end.x, end.y, end.z), end, int32_t(link.type));
    }
}

bool c_game_state_vehicle_editor::history_remove_component(c_scene_object_construction_info_vehicle_component& snapshot)
{
    const mm_vec3_s32& at = snapshot.address.voxel_position;
    c_scene_vehicle_component_base* component = vehicle->find_component_at_voxel(at.x, at.y, at.z);
    if (component == nullptr)
        return false;
    // A jointed part goes with its partner.
    c_scene_vehicle_component_base* partner = nullptr;
    // The pair can be reached from either side: a part with a child has the child as partner, one
    // without has its parent.
    if (c_scene_vehicle_component_multibody* part = component->as_multibody())
        partner = part->child != nullptr ? static_cast<c_scene_vehicle_component_base*>(part->child) : part->parent;
    // The property panel may be showing either half of the pair, and must let go before both are
    // removed.
    if (properties_builder.subject == component || (partner != nullptr && properties_builder.subject == partner))
    {
        properties_builder.clear(ui.ctx);
        properties_builder.show_drawer(false);
    }
    // Missing: the embedded microcontroller editor forgetting the component it shows, and the
    // component's floating property window; neither exists on the editor yet.

    // Nothing may point at the parts once they are gone; the preview lists them again.
    for (c_scene_vehicle_component_base** kept : {&hovered_component, &highlighted_component})
        if (*kept == component || (partner != nullptr && *kept == partner))
            *kept = nullptr;
    // Emptied whole rather than searched, as its entries may refer to the removed parts.
    erase_list.clear();

    // The removal below adds the links it cuts to this list. Without clearing it, a second undo of
    // the same step would put old links back twice.
    snapshot.links.clear();
    // The state is taken while the component still exists. The snapshot then holds the part as it
    // is now, not as it was when first recorded.
    snapshot.construct_from_component(component, component_document);
    // Read before the removal, because the cost update afterwards needs the definition and the
    // component must not be touched by then.
    const component_definition* definition = component->definition;
    c_scene_vehicle_body* partner_body = nullptr;
    bool body_removed = false;
    vehicle->remove_component(*resource_manager, &scene->physics, component, partner_body, body_removed, snapshot.links);
    snapshot.address.body = nullptr;
    if (definition != nullptr)
        on_component_removed(*definition);
    return true;
}

void c_game_state_vehicle_editor::history_restore_component_state(
    const c_scene_object_construction_info_vehicle_component& snapshot)
{
    const mm_vec3_s32& at = snapshot.address.voxel_position;
    c_scene_vehicle_component_base* component = vehicle->find_component_at_voxel(at.x, at.y, at.z);
    if (component == nullptr)
        return;
    // Colours are sized before the recorded state is read into the component, the same order as
    // when a part is added.
    component->resize_surface_colors();
    component_read_recorded_state(component_document, *scene, *component, snapshot.state_bytes);
}

void c_game_state_vehicle_editor::history_merge_bodies(const c_scene_object_construction_info_merge_bodies& record)
{
    c_scene_vehicle_body* kept = nullptr;
    c_scene_vehicle_body* merged = nullptr;
    for (c_scene_vehicle_body* body : vehicle->bodies)
    {
        // One pass finds both bodies, and the null checks make the first match count. If two
        // bodies share an id, the first becomes the kept one and the second the merged one, where
        // two lookups by id would return the same body twice.
        if (body->unique_id == record.kept_body_id && kept == nullptr)
            kept = body;
        else if (body->unique_id == record.merged_body_id && merged == nullptr)
            merged = body;
    }
    // With either body gone there is nothing to join, and the vehicle is left as it is.
    if (kept == nullptr || merged == nullptr)
        return;
    vehicle->merge_body_into(*resource_manager, kept, merged);
    rebuild_body_meshes(*resource_manager, *kept, *render_grid_lines ? 1u : 0u);
}

void c_game_state_vehicle_editor::history_split_body(const c_scene_object_construction_info_merge_bodies& record)
{
    c_scene_vehicle_body* kept = vehicle->find_body_by_id(record.kept_body_id);
    if (kept == nullptr)
        return;
    c_scene_vehicle_body* split = vehicle->add_body(record.merged_body_id);
    // The positions list what came from the merged body. Voxels where nothing is found any more
    // are skipped.
    for (const mm_vec3_s32& at : record.positions)
    {
        c_scene_vehicle_component_base* component = kept->find_component_at_voxel(at);
        if (component == nullptr)
            continue;
        uint32_t index = 0;
        while (index < kept->components.size() && kept->components.get(index) != component)
            ++index;
        // Detached before its body and id change, so the component is never listed in two bodies
        // at once.
        kept->detach_component(index);
        component->body = split;
        component->body_id = split->unique_id;
        if (!split->add_component(component))
        {
            // Cannot happen for positions that came from one body; kept where it was if it does.
            component->body = kept;
            component->body_id = kept->unique_id;
            kept->add_component(component);
        }
    }
    const uint32_t variant = *render_grid_lines ? 1u : 0u;
    // Both meshes are rebuilt, since the parts that left one body now have to be drawn with the
    // other.
    rebuild_body_meshes(*resource_manager, *kept, variant);
    rebuild_body_meshes(*resource_manager, *split, variant);
}

void c_game_state_vehicle_editor::clear_selection_and_placements()
{
    // Drops the pointers to components and bodies that a history step could leave dangling.
    select_component(nullptr);
    placement_list.clear();
}

namespace
{
// What follows every undo and redo, whether or not there was a step to take.
void finish_history_step(c_game_state_vehicle_editor& editor)
{
    editor.vehicle->rebuild_render_meshes(*editor.resource_manager, *editor.render_grid_lines ? 1u : 0u);
    // Only ever raises the counter: 120 becomes 300, while 450 stays 450, so repeated undo cannot
    // put off an autosave.
    editor.autosave_frames = std::max(editor.autosave_frames, autosave_frames_after_history_step);
    editor.refresh_logic_node_connections();
    editor.refresh_cost_label();
}

} // namespace

void c_game_state_vehicle_editor::undo()
{
    // A half-finished merge holds a body that the step may remove, so it is abandoned first.
    merge_first_body = nullptr;
    clear_selection_and_placements();
    history.undo();
    finish_history_step(*this);
}

void c_game_state_vehicle_editor::redo()
{
    merge_first_body = nullptr;
    clear_selection_and_placements();
    history.redo();
    finish_history_step(*this);
}

void c_game_state_vehicle_editor::reset_editing_state()
{
    // The property panel is emptied before the rest, while its subject can still be let go.
    properties_builder.clear(ui.ctx);
    properties_builder.show_drawer(false);
    clear_selection_and_placements();
    component_costs.clear();
    vehicle_cost = 0;
    // Old records name positions and body ids of the previous vehicle, and would act on the wrong
    // parts if kept.
    history.clear();
    remembered_file_name = mm_string();
}
