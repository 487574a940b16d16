/*
 * Tries a player-given name first, so that name wins at every detail level.
 */
#include "game/vehicle/framework/display/component_named_tooltip.h"

#include "game/vehicle/framework/c_scene_vehicle_component_dynamic_base.h"

void component_named_tooltip(const c_scene_vehicle_component_dynamic_base& block, mm_string& out,
                             const mm_vec3& point, int32_t detail)
{
    if (block.has_custom_name())
    {
        block.get_display_name(out);
        return;
    }
    if (detail < 2)
    {
        out = mm_string();
        return;
    }
    // The qualified call bypasses virtual dispatch, so a block's override may forward here without
    // recursing.
    block.c_scene_vehicle_component_dynamic_base::get_tooltip(out, point, detail);
}
