/*
 * Creates a component on the vehicle with the editor's current rotation, paint and microcontroller
 * design, and keeps track of the selected component. The component is fully set up before it is
 * added to the vehicle, and the mesh chunks around it are rebuilt afterwards. Changing the
 * selection rebuilds the chunks around the component selected before.
 */
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"

#include "engine/foundation/serialise/mm_document.h"
#include "game/logic/c_scene_vehicle_component_microprocessor.h"
#include "game/logic/microprocessor_definition.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/multibody/c_scene_vehicle_component_multibody.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/create_vehicle_component.h"
#include "game/vehicle/framework/editor/vehicle_part_paint.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/world/scene/c_scene.h"

#include <cstring>

namespace
{
// The chunks the component touches, rebuilt on its body; a jointed part's other part, on
// its own body, too.
void rebuild_chunks_of(c_resource_manager_deferred& resources, c_scene_vehicle_component_base& component)
{
    c_scene_vehicle_component_multibody* jointed = component.as_multibody();
    // For a part that isn't jointed the second slot stays null and is skipped below.
    c_scene_vehicle_component_base* parts[2] = {&component, jointed != nullptr ? jointed->child : nullptr};
    for (c_scene_vehicle_component_base* part : parts)
    {
        if (part == nullptr || part->body == nullptr)
            continue;
        mm_queue<body_mesh_chunk_ref> chunks;
        c_scene_vehicle_body::collect_chunks_around_component(*part, chunks);
        part->body->rebuild_chunks(resources, chunks);
    }
}
}

// Returns a pointer that the caller doesn't own, or null if there is no body, the component can't
// be made or the vehicle doesn't take it.
c_scene_vehicle_component_base* c_game_state_vehicle_editor::create_component(const component_definition& definition,
                                                                              const vehicle_voxel_address& at,
                                                                              const microprocessor_definition* design)
{
    if (at.body == nullptr)
        return nullptr;
    std::unique_ptr<c_scene_vehicle_component_base> component =
        create_vehicle_component(definition, at, at.body->unique_id);
    if (component == nullptr)
        return nullptr;
    const mm_mat3_s32 rotation = placement.placed_rotation();
    std::memcpy(component->rotation, rotation.m, sizeof(component->rotation));

    if (design != nullptr)
        if (auto* microprocessor = dynamic_cast<c_scene_vehicle_component_microprocessor*>(component.get()))
        {
            mm_document scratch(mm_document_binary, 1);
            microprocessor->design.copy_from(const_cast<microprocessor_definition&>(*design), scratch);
            // The mirror flags come from the definition being built, so an image built as a
            // mirrored variant gets its design mirrored too. They are set after the copy, which
            // would otherwise overwrite them, and before the refresh that reads the design.
            microprocessor->design.set_mirror_flags(definition.mirror_flags);
            microprocessor->refresh_from_definition();
        }

    // The base colour and all surfaces get the current paint, while the second and third base
    // colours stay as the new component has them.
    vehicle_part_paint paint;
    paint.color_base = paint_color;
    paint.color_base_2 = component->color_base_2;
    paint.color_base_3 = component->color_base_3;
    component->color_base = paint_color;
    component->surface_colors.fill(component->surface_colors.size(), paint_color);
    for (uint32_t i = 0; i < component->surface_colors.size(); ++i)
        paint.surface_colors.push_back(paint_color);

    c_scene_vehicle_component_base* child = nullptr;
    // Until this succeeds the unique_ptr owns the component, so a refusal destroys it on return.
    if (!vehicle->add_component(scene->components, component.get(), &paint, child))
        return nullptr;
    c_scene_vehicle_component_base* made = component.release();
    rebuild_chunks_of(*resource_manager, *made);
    return made;
}

// Null clears the selection. The voxel of the last selection is kept beside the pointer, so the
// component can be found again by place.
void c_game_state_vehicle_editor::select_component(c_scene_vehicle_component_base* component)
{
    if (selected_component != nullptr)
    {
        const mm_vec3_s32& at = selected_component_voxel;
        // The pointer may be stale after undo and redo rebuilt components: look again.
        if (c_scene_vehicle_component_base* previous = vehicle->find_component_at_voxel(at.x, at.y, at.z))
            rebuild_chunks_of(*resource_manager, *previous);
    }
    selected_component = component;
    if (component != nullptr)
        selected_component_voxel = component->voxel_position;
}
