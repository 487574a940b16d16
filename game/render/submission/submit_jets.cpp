/*
 * Queues one textured quad for each exhaust link, in a frame turned about the jet's direction to
 * follow the view. The angle between that direction and s.axes[2] sets the brightness and drops
 * jets seen end on. Two cross products then complete the frame, which is scaled by the jet's size.
 */
#include "engine/render/c_resource_object.h"
#include "game/render/resources/c_render_shared_resources.h"
#include "game/render/submission/scene_submission.h"
#include "game/vehicle/world/c_exhaust_link.h"
#include "game/world/scene/c_scene.h"

#include <cmath>
#include <cstring>

namespace
{

// Seen closer than this to along its axis, a jet's flat flame would be a line.
constexpr float edge_on_limit = 0.002f;
constexpr uint32_t jet_texture = 3;

} // namespace

void submit_jets(scene_submission& s)
{
    const mm_vec3& third = s.axes[2];
    for (const mm_shared_data<c_exhaust_link>& handle : s.world.particles.exhaust_links)
    {
        const c_exhaust_link* jet = handle.get();
        if (jet == nullptr)
            continue;
        const mm_vec3& d = jet->direction;
        // Zero when the jet runs along the view axis and one when square to it; a dot product of
        // 0.5 gives 0.5. The direction must be of unit length for this range to hold.
        const float a = 1.0f - std::fabs(math_vec3_dot(d, third));
        if (a <= edge_on_limit)
            continue;
        mm_vec3 x;
        math_vec3_cross(x, third, d);
        // A zero direction passes the test above with a = 1, but its cross product is zero and
        // cannot be normalized.
        if (math_vec3_length_squared(x) <= 0.0f)
            continue;
        math_vec3_normalize(x);
        mm_vec3 z;
        // x and d are at right angles and of unit length, so z needs no normalizing.
        math_vec3_cross(z, x, d);
        const double w = jet->size;
        mm_mat4_f64 m;
        const mm_vec3* columns[3] = {&x, &d, &z};
        for (uint16_t c = 0; c < 3; ++c)
        {
            mm_column4_f64& col = math_mat4_f64_column(m, c);
            col[0] = w * columns[c]->x;
            col[1] = w * columns[c]->y;
            col[2] = w * columns[c]->z;
        }
        math_mat4_f64_translation(m) = jet->position;
        const c_resource_object_texture* texture = nullptr;
        const c_resource_object_geometry* quad = nullptr;
        if (s.resources != nullptr)
        {
            texture = static_cast<const c_resource_object_texture*>(s.resources->textures[jet_texture].object);
            quad = static_cast<const c_resource_object_geometry*>(s.resources->jet_quad.object);
        }
        // The colour (a, a, a), each word a float's bits.
        uint32_t words[3];
        std::memcpy(&words[0], &a, sizeof(float));
        words[1] = words[0];
        words[2] = words[0];
        s.lists.add_textured_quad(texture, quad, 0, m, words);
    }
}
