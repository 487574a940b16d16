#include "game/editors/vehicle/history/component_recorded_state.h"

#include "engine/foundation/memory/mm_byte_buffer.h"
#include "engine/foundation/serialise/mm_document.h"
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"
#include "game/vehicle/framework/vehicle_serialise_context.h"
#include "game/world/scene/c_scene.h"

// The document takes the recorded bytes whatever their size: keeping a shorter buffer would
// read another component's bytes into this one.
void component_read_recorded_state(mm_document& document, c_scene& scene, c_scene_vehicle_component_base& component,
                                   const mm_byte_buffer& state)
{
    document.from_buffer(state);
    document.rewind(0);
    vehicle_serialise_context context;
    context.definition_library = &scene.components;
    context.physics_scene = &scene.physics;
    context.flags = vehicle_serialise_context::flag_structure;
    document.serialise_child_with(document.xml_archive(), "", false, [&](mm_document& doc, mm_xml_node* node) {
        component.serialise(context, doc, node);
    });
}
