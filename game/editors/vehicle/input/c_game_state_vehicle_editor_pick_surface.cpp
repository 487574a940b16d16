/*
 * Finds what the cursor points at on the vehicle and returns its component and colour. The cursor
 * ray gives a queue of voxel hits, and the examine lambda judges them one by one in queue order.
 * For each hit it tries a composite panel's quadrant (add tool only), then a surface, then the two
 * meshes, then a microprocessor's plain voxels. The first of these to answer fills both outputs
 * and ends the walk. The tool matters because the add tool reads additive colours where the others
 * read base colours.
 */
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"

#include "engine/foundation/math/mm_mat4_f64.h"
#include "game/editors/vehicle/paint/component_hit.h"
#include "game/editors/vehicle/paint/paint_composite_quadrant.h"
#include "game/editors/vehicle/paint/paint_zones.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/c_scene_vehicle_component_sign.h"
#include "game/vehicle/components/composite/c_scene_vehicle_component_composite.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/surfaces/component_surface_definition.h"
#include "game/vehicle/framework/placement/component_cells.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/group/vehicle_raycast_hit.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr uint32_t tool_add = 3;
// A half face: hit only where the ray meets its triangle.
constexpr int32_t shape_triangle = 2;
constexpr uint32_t mesh_first = 0;
constexpr uint32_t mesh_second = 2;
constexpr int32_t sign_front_face = 2;
constexpr int32_t sign_front_face_mirrored = 3;

mm_vec3_f64 along(const mm_ray& ray, double distance)
{
    return {ray.origin.x + double(ray.direction.x) * distance, ray.origin.y + double(ray.direction.y) * distance,
            ray.origin.z + double(ray.direction.z) * distance};
}

// Only a half face waits for the ray to meet its triangle.
bool met_at_entry(int32_t shape)
{
    return shape != shape_triangle;
}

// Alpha counts too: opaque black (0, 0, 0, 255) is a colour, while (0, 0, 0, 0) is blank.
bool is_blank(mm_color8 c)
{
    return c.r == 0 && c.g == 0 && c.b == 0 && c.a == 0;
}

// The verdict on one hit: none lets the walk go on to the next hit, while stop ends it with
// nothing picked.
enum class e_pick
{
    none,
    picked,
    stop,
};
}

bool c_game_state_vehicle_editor::pick_surface(const mm_platform& platform, const mm_platform_cursor& mouse,
                                               c_scene_vehicle_component_base*& component, mm_color8& color,
                                               bool with_component)
{
    // Cleared before the early returns, so a failed pick leaves null here. The colour is written
    // only on the way to a successful pick, so on failure it keeps the caller's value.
    component = nullptr;
    mm_ray ray;
    float length = 0.0f;
    if (vehicle == nullptr || !cursor_ray(platform, mouse, ray, length))
        return false;
    mm_queue<vehicle_raycast_hit> hits;
    if (!vehicle_editor_pick_hits(ray, length, hits))
        return false;
    const bool additive = mode == mode_paint && paint_mode != nullptr && *paint_mode == tool_add;

    const auto examine = [&](const vehicle_raycast_hit& hit) {
        c_scene_vehicle_component_base* c = hit.component;
        if (c == nullptr || c->body == nullptr || c->definition == nullptr)
            return e_pick::none;
        const mm_mat4_f64 world = editor_component_world(*vehicle, *c);
        const mm_queue_owned<component_surface_definition>* surfaces = component_surface_list(*c);
        const component_surface_definition* s = nullptr;
        uint32_t s_index = 0;
        // Where the ray enters the voxel, unless a surface gives a point of its own; the cast
        // measures squared quarter metres.
        mm_vec3_f64 point = along(ray, 0.25 * std::sqrt(double(std::max(hit.distance, 0.0f))));
        if (editor_entered_face_surface(*vehicle, hit, ray, met_at_entry, s_index, point))
            s = surfaces->get(s_index);

        const auto local_point = [&](const mm_vec3_f64& p) {
            const mm_vec3_f64 local = math_mat4_f64_inverse_transform_point(world, p);
            return mm_vec3{float(local.x), float(local.y), float(local.z)};
        };
        // A composite panel under the add tool is settled here, before its surfaces and meshes are
        // looked at. A point without a quadrant passes the ray on to the next hit.
        if (additive)
            if (c_scene_vehicle_component_composite* composite = c->as_composite();
                composite != nullptr &&
                composite->get_composite_type() == c_scene_vehicle_component_composite::composite_panel)
            {
                const mm_color8* quadrant = paint_composite_quadrant_cell(*composite, local_point(point));
                if (quadrant == nullptr)
                    return e_pick::none;
                component = c;
                color = *quadrant;
                return e_pick::picked;
            }

        // A second chance, taken only when the entered face gave no surface. It replaces both the
        // index and the point, so the tests below use the place this surface was met.
        if (s == nullptr && editor_loose_surface_hit(*vehicle, *c, ray, s_index, point))
            s = surfaces->get(s_index);

        // Shape 0 surfaces count only when the caller asks with with_component. A surface that
        // fails here does not end the examination, as the meshes are still tried.
        if (s != nullptr && (with_component || s->shape != 0) && !camera.is_behind_near_plane(point))
        {
            c_scene_vehicle_component_sign* sign = c->as_sign();
            // Bit 2 of the flags moves the front face: flags of 2 or 3 give orientation 3, flags
            // of 0 or 1 give orientation 2.
            const int32_t front = (c->definition->mirror_flags & 2) != 0 ? sign_front_face_mirrored : sign_front_face;
            if (sign != nullptr && s->orientation == front)
            {
                const mm_vec3 local = local_point(point);
                const uint32_t pixel = paint_sign_pixel(local.x, local.z, c->definition->mirror_flags);
                if (additive && sign->has_additive_colors())
                {
                    // A blank additive pixel ends the whole pick, so nothing behind the sign is
                    // taken instead. A sign without additive colours gives its ordinary pixel even
                    // under the add tool.
                    if (is_blank(sign->additive_colors[pixel]))
                        return e_pick::stop;
                    color = sign->additive_colors[pixel];
                }
                else
                    color = sign->colors[pixel];
            }
            else if (additive)
                color = c->color_additive;
            else if (s_index < c->surface_colors.size())
                color = c->surface_colors.get(s_index);
            // The component is picked even if the surface has no entry in surface_colors; the
            // colour then stays as the caller passed it.
            component = c;
            return e_pick::picked;
        }

        float d1 = 0.0f;
        float d2 = 0.0f;
        mm_color8 t1{};
        mm_color8 t2{};
        // A mesh point behind the near plane counts as a miss, so it cannot win the distance
        // comparison below.
        const bool h1 = editor_component_mesh_hit(*vehicle, *c, mesh_first, ray, d1, t1) &&
                        !camera.is_behind_near_plane(along(ray, double(d1)));
        const bool h2 = editor_component_mesh_hit(*vehicle, *c, mesh_second, ray, d2, t2) &&
                        !camera.is_behind_near_plane(along(ray, double(d2)));
        if (h1 || h2)
        {
            // The nearer mesh wins and a tie goes to the first: distances 2.0 and 2.0 give t1,
            // while 2.0 and 1.5 give t2.
            const mm_color8 texel = h1 && (!h2 || d1 <= d2) ? t1 : t2;
            // The texel is not the colour itself; it only tells which of the component's base
            // colours shows there. Zones other than 1 and 2 use color_base.
            const uint32_t zone = paint_zone_of_texel(texel);
            color = additive     ? c->color_additive
                    : zone == 1 ? c->color_base_2
                    : zone == 2 ? c->color_base_3
                                : c->color_base;
            component = c;
            return e_pick::picked;
        }
        // A microcontroller is its voxels, mesh or not.
        if (component_as_microprocessor(*c) != nullptr)
        {
            color = additive ? c->color_additive : c->color_base;
            component = c;
            return e_pick::picked;
        }
        return e_pick::none;
    };

    for (const vehicle_raycast_hit& hit : hits)
    {
        const e_pick result = examine(hit);
        if (result == e_pick::picked)
            return true;
        if (result == e_pick::stop)
            break;
    }
    component = nullptr;
    return false;
}
