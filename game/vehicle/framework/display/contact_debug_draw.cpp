/*
 * Draws one contact as a wire box with lines fanning out from the contact point. Directions become
 * line ends by scaling them and adding them to the point, while the anchor is already a position
 * and is used directly.
 */
#include "game/vehicle/framework/display/contact_debug_draw.h"

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec3_f64_offset.h"
#include "engine/platform/mm_platform_api.h"
#include "engine/render/mm_camera.h"

namespace
{

constexpr mm_color8 debug_contact{255, 0, 0, 255};
constexpr mm_color8 debug_slide{0, 255, 255, 255};
constexpr mm_color8 debug_white{255, 255, 255, 255};
constexpr mm_color8 debug_anchor{255, 0, 255, 255};
// Half the edge, so the box is 0.02 across.
constexpr double debug_box_half = 0.01;
constexpr float debug_normal_length = 0.05f;
// Keeps large vectors readable: one of length 500 is drawn 0.5 long.
constexpr float debug_scale = 0.001f;

} // namespace

void contact_debug_draw(mm_platform_api& platform, const mm_camera& view, const mm_vec3_f64& point,
                        const mm_vec3& normal, const mm_vec3& slide, std::initializer_list<mm_vec3> scaled,
                        const mm_vec3_f64& anchor)
{
    // The corners are already world coordinates, so the box needs no transform of its own.
    const mm_mat4_f64 identity;
    platform.draw_box_wire(view, identity,
                           {point.x - debug_box_half, point.y - debug_box_half, point.z - debug_box_half},
                           {point.x + debug_box_half, point.y + debug_box_half, point.z + debug_box_half},
                           debug_contact);
    platform.draw_line(view, point, math_vec3_f64_offset(point, normal, debug_normal_length), debug_contact);
    // Drawn at full length, unlike the normal and the scaled vectors.
    platform.draw_line(view, point, math_vec3_f64_offset(point, slide, 1.0f), debug_slide);
    for (const mm_vec3& v : scaled)
        platform.draw_line(view, point, math_vec3_f64_offset(point, v, debug_scale), debug_white);
    platform.draw_line(view, point, anchor, debug_anchor);
}
