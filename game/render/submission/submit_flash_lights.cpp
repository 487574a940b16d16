/*
 * Submits a light for each flash still listed in the world's particles, shrinking and dimming as
 * its ticks run out.
 */
#include "game/render/submission/scene_submission.h"
#include "game/vehicle/world/c_flash_light.h"
#include "game/world/scene/c_scene.h"

void submit_flash_lights(scene_submission& s)
{
    for (const mm_shared_data<c_flash_light>& handle : s.world.particles.flash_lights)
    {
        c_flash_light* flash = handle.get();
        // A total of 0 would divide by zero below.
        if (flash == nullptr || flash->total_ticks == 0)
            continue;
        // Infrared flashes are seen only through night vision.
        if (flash->mode != 0 && !s.night_vision())
            continue;
        // With 5 of 10 ticks left and a light_scale of 1, both colour and range are halved.
        const float t = float(flash->ticks_left) / float(flash->total_ticks) * s.light_scale;
        s.add_light(flash->position, flash->previous_position, scene_scaled(flash->colour, t), flash->range * t);
        flash->previous_position = flash->position;
    }
}
