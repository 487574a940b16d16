/*
 * Draws a wire box at each two-position mover for the editor, with the selected one in its own
 * colour.
 */
#include "engine/foundation/mm_color8.h"
#include "engine/platform/mm_platform_api.h"
#include "game/world/c_scene_object_container.h"
#include "game/world/c_scene_object_logic_two_pos.h"

void draw_logic_two_pos_editor(mm_platform_api& platform, const mm_camera& camera,
                               mm_queue_owned<c_scene_object_logic_two_pos>& movers, c_scene_object* selected,
                               c_scene_object_container& tile)
{
    (void)tile;
    // A cube with edges of 1 centred on the origin, so the mover's transform alone places and
    // turns it.
    const mm_vec3_f64 half_min = {-0.5, -0.5, -0.5};
    const mm_vec3_f64 half_max = {0.5, 0.5, 0.5};
    for (c_scene_object_logic_two_pos* mover : movers)
    {
        // Compares addresses, not ids, so at most one object matches; with nothing selected all
        // movers get the second colour.
        const uint32_t colour = mover == selected ? 0xff14fa0au : 0xff378c2du;
        platform.draw_box_wire(camera, mover->transform, half_min, half_max, math_color8_from_u32(colour));
    }
}
