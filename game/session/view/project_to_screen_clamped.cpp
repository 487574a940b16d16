/*
 * Projects a world point through the camera's double-precision matrix and keeps the result inside
 * a square band around the centre. A zero w is handled apart with an early return; a point behind
 * the camera is thrown far out on its own side and then pulled back by the same clamp as the rest.
 * Both exits scale x by the aspect last, so the band is measured in -1 to 1 units.
 */
#include "game/session/view/project_to_screen_clamped.h"

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/render/mm_camera.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{

constexpr double band = 0.9;

// The point where the segment from the centre to (u, v) leaves the band, or (u, v) itself
// inside it.
void clamp_to_band(double& u, double& v)
{
    const double reach = std::max(std::fabs(u), std::fabs(v));
    if (reach <= band)
        return;
    // One factor for both keeps the direction: (1.8, 0.9) becomes (0.9, 0.45).
    u *= band / reach;
    v *= band / reach;
}

} // namespace

mm_vec2 project_to_screen_clamped(const mm_camera& camera, float aspect, const mm_vec3_f64& point)
{
    const std::array<double, 4> clip =
        math_mat4_f64_mul_vec4(camera.view_projection_f64, {point.x, point.y, point.z, 1.0});
    double u = clip[0] / clip[3];
    double v = clip[1] / clip[3];
    if (!std::isfinite(u) || !std::isfinite(v))
    {
        // In the camera's plane w is 0: only the direction of the clip position is known.
        u = clip[0];
        v = clip[1];
        if (!std::isfinite(u) || !std::isfinite(v) || (u == 0.0 && v == 0.0))
        {
            // Also keeps reach above zero for the division below.
            u = 1.0;
            v = 0.0;
        }
        const double reach = std::max(std::fabs(u), std::fabs(v));
        u *= band / reach;
        v *= band / reach;
        return {float(u) * aspect, float(v)};
    }
    const mm_vec3_f64 eye = math_mat4_f64_translation(camera.transform);
    double dx = point.x - eye.x;
    double dy = point.y - eye.y;
    double dz = point.z - eye.z;
    if (dx == 0.0 && dy == 0.0 && dz == 0.0)
        dx = 1.0;
    const double facing = dx * double(camera.forward.x) + dy * double(camera.forward.y) + dz * double(camera.forward.z);
    if (facing < 0.0)
    {
        const double length = std::sqrt(u * u + v * v);
        if (length > 0.0)
        {
            // The negative w mirrored the position, so the sign is turned back. Length 100 always
            // exceeds the band: (0.3, 0) ends at (-0.9, 0).
            u = u / length * -100.0;
            v = v / length * -100.0;
        }
        else
        {
            u = -100.0;
            v = 0.0;
        }
    }
    clamp_to_band(u, v);
    return {float(u) * aspect, float(v)};
}
