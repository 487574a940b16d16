/*
 * Draws the static collision objects of a tile for the editor, straight from the mesh parts their
 * bodies hold. Convex bodies come first as lines, then triangle mesh groups as filled faces under
 * a simple fixed light. Both passes skip objects that are out of season or have no body, and both
 * mark the selected object with a box. The depth state is changed between the passes and switched
 * off at the end.
 */
#include "game/world/objects/meshes/scene_object_mesh_lists.h"

#include "engine/physics/mm_physics_scene_object_convex_mesh.h"
#include "engine/physics/mm_physics_scene_object_triangle_mesh.h"
#include "engine/platform/mm_debug_draw.h"
#include "engine/platform/mm_gl_state.h"
#include "engine/platform/mm_platform_api.h"
#include "engine/render/mm_gl.h"
#include "game/services/game_rules/game_settings.h"

#include <cmath>

namespace
{

// Indexed by part plus object, modulo 16, so neighbouring parts and neighbouring objects get
// different entries. Part 3 of object 15 takes entry 18 % 16 = 2.
const mm_color8 static_physics_draw_palette[16] = {
    {255, 241, 232, 255}, {29, 43, 83, 255},    {126, 37, 83, 255},   {0, 135, 81, 255},
    {171, 82, 54, 255},   {95, 87, 79, 255},    {194, 195, 199, 255}, {251, 36, 228, 255},
    {255, 0, 77, 255},    {255, 163, 0, 255},   {255, 255, 39, 255},  {0, 231, 86, 255},
    {41, 173, 255, 255},  {131, 118, 156, 255}, {255, 119, 168, 255}, {255, 204, 170, 255},
};
const mm_color8 static_physics_draw_selected = {255, 255, 0, 255};

// Goes through two tables: the index list gives a vertex number, and that vertex is widened to
// double. index has to be below the part's index count, which the callers' loops ensure.
mm_vec3_f64 static_physics_draw_corner(const mm_physics_mesh_part& part, uint32_t index)
{
    mm_vec3_f64 p;
    math_vec3_f64_from_vec3(p, *part.vertices.at(*part.indices.at(index)));
    return p;
}

// Lit from a fixed direction, so faces of a flat-coloured mesh can be told apart.
mm_color8 static_physics_draw_shaded(mm_color8 colour, const mm_vec3_f64& a, const mm_vec3_f64& b,
                                     const mm_vec3_f64& c)
{
    // The normal is (c - a) x (b - a), in that order because the corners wind clockwise seen from
    // outside. With a = (0,0,0), b = (1,0,0) and c = (0,1,0) it comes out as (0,0,-1), towards the
    // side from which they run clockwise.
    const mm_vec3_f64 ca = {c.x - a.x, c.y - a.y, c.z - a.z};
    const mm_vec3_f64 ba = {b.x - a.x, b.y - a.y, b.z - a.z};
    mm_vec3_f64 n = {ca.y * ba.z - ca.z * ba.y, ca.z * ba.x - ca.x * ba.z, ca.x * ba.y - ca.y * ba.x};
    const double length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    // A triangle without area has length 0, and dividing by it would give values that are not
    // numbers. Such a face gets a fixed normal instead.
    if (length > 0.0 && std::isfinite(length))
        n = {n.x / length, n.y / length, n.z / length};
    else
        n = {1.0, 0.0, 0.0};
    // The light direction is (1,3,2), of length sqrt(14). Its cosine with the normal is moved from
    // -1..1 to 0..1, so the colour products stay in byte range. A normal of (0,1,0) gives about
    // 0.90, and (0,0,-1) gives about 0.23, which turns a channel of 200 into 46.
    const double s = 0.5 + 0.5 * ((n.x * 1.0 + n.y * 3.0 + n.z * 2.0) / std::sqrt(14.0));
    colour.r = uint8_t(double(colour.r) * s);
    colour.g = uint8_t(double(colour.g) * s);
    colour.b = uint8_t(double(colour.b) * s);
    return colour;
}

} // namespace

void scene_object_lists_draw_static_physics(mm_queue_owned<c_scene_object_physics_static>& statics,
                                            mm_queue_owned<c_scene_object_physics_mesh_static>& mesh_statics,
                                            mm_platform_api& platform, const mm_camera& camera,
                                            const c_scene_object* selected, bool shaded)
{
    // Read once, so both passes filter by the same seasons.
    const uint32_t seasons = game_settings_get_season_flags();

    for (uint32_t i = 0; i < statics.size(); ++i)
    {
        c_scene_object_physics_static* object = statics.get(i);
        if (!object->is_in_season(seasons) || object->body == nullptr)
            continue;
        const bool is_selected = object == selected;
        if (is_selected)
            platform.draw_box_wire(camera, object->transform, object->body->bounds.min, object->body->bounds.max,
                                   static_physics_draw_selected);
        const mm_array<mm_physics_mesh_part>& parts = object->body->parts.parts;
        for (uint32_t k = 0; k < parts.count; ++k)
        {
            // Unselected colours depend on the part number alone, so part k looks the same in
            // every object. Part 0 is black, and part 7 gets 287 % 255 = 32, 497 % 255 = 242 and
            // 364 % 255 = 109.
            const mm_color8 colour =
                is_selected ? static_physics_draw_palette[(k + i) % 16]
                            : mm_color8{uint8_t((41 * k) % 255), uint8_t((71 * k) % 255), uint8_t((52 * k) % 255), 255};
            const mm_physics_mesh_part& part = *parts.at(k);
            // Only whole triangles are drawn: with 7 indices t takes 0 and 3, and the last index
            // is ignored. Writing the test as a sum avoids count - 3, which would wrap round for a
            // part with fewer than 3 indices.
            for (uint32_t t = 0; t + 3 <= part.indices.count; t += 3)
            {
                const mm_vec3_f64 a = static_physics_draw_corner(part, t);
                const mm_vec3_f64 b = static_physics_draw_corner(part, t + 1);
                const mm_vec3_f64 c = static_physics_draw_corner(part, t + 2);
                // The corners stay in object space, and the draw call applies the transform.
                platform.draw_line_transformed(camera, object->transform, a, b, colour);
                platform.draw_line_transformed(camera, object->transform, b, c, colour);
                platform.draw_line_transformed(camera, object->transform, c, a, colour);
            }
        }
    }

    glClear(GL_DEPTH_BUFFER_BIT);
    gl_set_depth_state(true, true);

    for (uint32_t i = 0; i < mesh_statics.size(); ++i)
    {
        c_scene_object_physics_mesh_static* object = mesh_statics.get(i);
        if (!object->is_in_season(seasons) || object->body == nullptr)
            continue;
        // Comes before the shaded test, so the selected object keeps its box when faces are not
        // drawn.
        if (object == selected)
            platform.draw_box_wire(camera, object->transform, object->body->bounds.min, object->body->bounds.max,
                                   static_physics_draw_selected);
        if (!shaded)
            continue;
        const mm_array<mm_physics_mesh_part>& parts = object->body->parts.parts;
        for (uint32_t k = 0; k < parts.count; ++k)
        {
            const mm_physics_mesh_part& part = *parts.at(k);
            for (uint32_t t = 0; t + 3 <= part.indices.count; t += 3)
            {
                // Shading uses these untransformed corners, so the lit side turns with the object.
                // Only the drawn positions are transformed.
                const mm_vec3_f64 a = static_physics_draw_corner(part, t);
                const mm_vec3_f64 b = static_physics_draw_corner(part, t + 1);
                const mm_vec3_f64 c = static_physics_draw_corner(part, t + 2);
                // Collision meshes wind clockwise seen from outside (the physics turns them
                // round); the view's front faces are counter-clockwise.
                debug_draw_triangle(camera, math_mat4_f64_transform_point(object->transform, a),
                                    math_mat4_f64_transform_point(object->transform, c),
                                    math_mat4_f64_transform_point(object->transform, b),
                                    static_physics_draw_shaded(static_physics_draw_palette[(k + i) % 16], a, b, c));
            }
        }
    }

    // Set to off whatever it was on entry, so later drawing that needs depth has to turn it on
    // again.
    gl_set_depth_state(false, false);
}
