/*
 * Passes the camera's saved data between its fields and a document node, with the context's flags
 * choosing the part: the design setting, the state of a running vehicle, or both. The base class
 * goes first, then each value under its own key, and the head's angles and pivot are checked last.
 */
#include "engine/foundation/math/mm_scalar.h"
#include "game/vehicle/components/camera/c_scene_vehicle_component_camera.h"

void c_scene_vehicle_component_camera::serialise(const vehicle_serialise_context& context, mm_document& document,
                                                 mm_xml_node* node)
{
    c_scene_vehicle_component_extended_base::serialise(context, document, node);
    if (context.has(vehicle_serialise_context::flag_structure))
        document.serialise_bool(node, "ir_laser", ir_laser, false);
    // zoom is not in this block because update works it out afresh from input_fov.
    if (context.has(vehicle_serialise_context::flag_runtime_state))
    {
        // These keys are the saved format: after a rename, files written under the old key no
        // longer fill that slot.
        serialise_electric_slot(document, node, "electric", electric_port);
        serialise_logic_slot(context, document, node, "video", output_video);
        serialise_logic_slot(context, document, node, "ir", input_ir);
        serialise_logic_slot(context, document, node, "laser", input_laser);
        serialise_logic_slot(context, document, node, "stabilized", input_stabilized);
        serialise_logic_slot(context, document, node, "tracking", input_tracking);
        serialise_logic_slot(context, document, node, "fov", input_fov);
        serialise_logic_slot(context, document, node, "rot_y", input_rot_y);
        serialise_logic_slot(context, document, node, "rot_x", input_rot_x);
        serialise_logic_slot(context, document, node, "wavelength", input_wavelength);
        serialise_logic_slot(context, document, node, "composite_in", input_composite);
        serialise_logic_slot(context, document, node, "dist", output_distance);
        serialise_logic_slot(context, document, node, "composite_out", output_composite);
        document.serialise_float(node, "rot_x_internal", rot_x_internal, 0.0f);
        document.serialise_float(node, "rot_y_internal", rot_y_internal, 0.0f);
        document.serialise_vec2(node, "pivot", pivot, {0.0f, 0.0f});
        // Angles from a file that are not numbers would leave the head (and every matrix
        // made from it) not a number for good: they read as the rest position.
        rot_x_internal = math_float_or_zero(rot_x_internal);
        // Has to come after the serialise calls, which put a file's values into the fields.
        rot_y_internal = math_float_or_zero(rot_y_internal);
        pivot = {math_float_or_zero(pivot.x), math_float_or_zero(pivot.y)};
    }
}
