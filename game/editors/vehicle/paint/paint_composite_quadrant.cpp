/*
 * Chooses the quadrant first, because both the instrument and the conversion of the point into
 * that instrument's frame depend on its index.
 */
#include "game/editors/vehicle/paint/paint_composite_quadrant.h"

#include "game/vehicle/components/composite/c_scene_vehicle_component_composite.h"

mm_color8* paint_composite_quadrant_cell(c_scene_vehicle_component_composite& composite, const mm_vec3& local_point)
{
    const uint32_t quadrant = c_scene_vehicle_component_composite::instrument_index_at(local_point);
    return composite.instruments[quadrant].get_color_slot_at(composite.point_to_instrument(local_point, quadrant));
}
