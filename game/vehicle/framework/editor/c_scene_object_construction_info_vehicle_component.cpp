/*
 * Captures a live component in a record and copies such records. A capture takes the plain fields
 * first, then the body id and paint of a secondary part, and last the serialised state, which
 * passes through the caller's document. The attached links are not gathered here; a copy takes
 * over those already in the record.
 */
#include "game/vehicle/framework/editor/c_scene_object_construction_info_vehicle_component.h"

#include "game/vehicle/framework/c_scene_vehicle_component_dynamic_base.h"
#include "game/vehicle/components/multibody/c_scene_vehicle_component_multibody.h"
#include "game/vehicle/definitions/component_definition.h"

#include <algorithm>
#include <cstring>

// The base is default-constructed, so a copy starts with an empty id, second name and position
// even if the other record had them set.
c_scene_object_construction_info_vehicle_component::c_scene_object_construction_info_vehicle_component(
    const c_scene_object_construction_info_vehicle_component& other)
    : c_scene_object_construction_info(), secondary(other.secondary), definition(other.definition),
      address(other.address), body_id(other.body_id), secondary_body_id(other.secondary_body_id), links(other.links)
{
    std::copy(std::begin(other.rotation), std::end(other.rotation), std::begin(rotation));
    state_bytes.assign(other.state_bytes);
}

void c_scene_object_construction_info_vehicle_component::construct_from_component(
    c_scene_vehicle_component_base* component, mm_document& document)
{
    if (component == nullptr)
        return;
    definition = component->definition;
    address.voxel_position = component->voxel_position;
    address.body = component->body;
    std::copy(std::begin(component->rotation), std::end(component->rotation), std::begin(rotation));
    body_id = component->body_id;

    // Only the parent side of a jointed block records a secondary part; a child captured by itself
    // records none.
    c_scene_vehicle_component_multibody* multibody = component->as_multibody();
    if (multibody != nullptr && definition != nullptr &&
        (definition->flags & component_definition::flag_multibody_parent) != 0)
    {
        // A parent whose secondary part is not linked yet has no paint to keep.
        if (c_scene_vehicle_component_base* child = multibody->get_child_component())
        {
            secondary_body_id = child->body_id;
            auto* colours = new c_scene_object_construction_info_reconstruct_secondary_component();
            // The handle takes ownership before the fields are filled; the raw pointer stays valid
            // because the handle keeps the object alive.
            secondary.reset(colours);
            colours->color_base = child->color_base;
            colours->color_base_2 = child->color_base_2;
            colours->color_base_3 = child->color_base_3;
            // Sized first because the loop writes straight into the array's storage.
            colours->surface_colors.resize(child->surface_colors.size());
            for (uint32_t i = 0; i < child->surface_colors.size(); ++i)
                colours->surface_colors.data[i] = child->surface_colors.get(i);
        }
    }

    // Must come before serialising, so that the state bytes do not begin with what an earlier use
    // left in the document.
    document.rewind(1);
    vehicle_serialise_context context;
    context.flags = vehicle_serialise_context::flag_structure;
    document.serialise_child_with(document.xml_archive(), "", false,
                                  [&](mm_document& doc, mm_xml_node* node) { component->serialise(context, doc, node); });
    // Has to follow the serialise call, which fills the buffer copied here.
    document.to_buffer(state_bytes);
}
