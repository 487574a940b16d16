/*
 * Draws what a creature is doing as coloured lines and boxes: its target, velocity and axes,
 * ragdoll bones, head look, path and state. draw_debug only reads the creature, so it shows the
 * values that behaviour, head look and posing left behind. The small helpers turn an offset in
 * some frame into a world point and a number into a colour.
 */
#include "game/world/creatures/c_scene_object_creature.h"

#include "engine/foundation/image/mm_color8.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "engine/platform/mm_platform_api.h"
#include "game/world/characters/c_scene_object_character.h"

namespace
{

// Only the frame's rotation is used; the start point comes from the caller. With an unturned
// frame, z -1 gives the point one unit in front of it.
mm_vec3_f64 creature_debug_along(const mm_vec3_f64& from, const mm_mat4_f64& frame, double x, double y, double z)
{
    const mm_vec3_f64 d = math_mat4_f64_rotate_vec3(frame, {x, y, z});
    return {from.x + d.x, from.y + d.y, from.z + d.z};
}

mm_color8 creature_debug_colour(uint32_t value)
{
    return math_color8_from_u32(value);
}

// Path nodes by kind: walk, jump, and their two variants.
constexpr uint32_t creature_debug_node_colours[4] = {0x32ffff00u, 0x32ffff80u, 0x32ff00ffu, 0x32ff80ffu};

} // namespace

void c_scene_object_creature::draw_debug(mm_platform_api& platform, const mm_camera& camera) const
{
    const mm_vec3_f64 position = math_mat4_f64_translation(transform);
    // Where the behaviour is heading, including the height that the water rule gave the target.
    platform.draw_line(camera, position, target_position, creature_debug_colour(0xff008080u));
    // The line's length is the speed: its end is where the creature would be after one unit of
    // time at this velocity.
    platform.draw_line(camera, position,
                       {position.x + velocity.x, position.y + velocity.y, position.z + velocity.z},
                       creature_debug_colour(0xff00ffffu));

    // The creature's own axes: front is -z and drawn one unit long, up and side are half a unit,
    // so front can be told by length too.
    platform.draw_line(camera, position, creature_debug_along(position, transform, 0.0, 0.0, -1.0),
                       creature_debug_colour(0xff0000ffu));
    platform.draw_line(camera, position, creature_debug_along(position, transform, 0.0, 0.5, 0.0),
                       creature_debug_colour(0xff00ff00u));
    platform.draw_line(camera, position, creature_debug_along(position, transform, 0.5, 0.0, 0.0),
                       creature_debug_colour(0xffff0000u));

    if (ragdoll_active())
        for (const c_ragdoll::entry& e : ragdoll.entries)
        {
            // An entry may have no body, and then it has no frame to draw.
            if (e.body == nullptr)
                continue;
            // Each bone's frame as two short axis marks, up and side.
            const mm_mat4_f64& frame = e.body->get_transform();
            const mm_vec3_f64 at = math_mat4_f64_translation(frame);
            platform.draw_line(camera, at, creature_debug_along(at, frame, 0.0, 0.1, 0.0),
                               creature_debug_colour(0xff00ff00u));
            platform.draw_line(camera, at, creature_debug_along(at, frame, 0.1, 0.0, 0.0),
                               creature_debug_colour(0xffff0000u));
        }

    if (head_look_active)
    {
        // The same product that update_head_look builds, so the mark sits where that method
        // measures from.
        const mm_mat4_f64 head = math_mat4_f64_mul(get_world_transform(), math_mat4_f64_from_mat4(head_matrix));
        const mm_vec3_f64 at = math_mat4_f64_translation(head);
        // Two lines from the head: the wanted direction, then the way the head faces. They close
        // up as the look eases in, unless its turn limits stop it short.
        platform.draw_line(camera, at,
                           {at.x + head_look_direction.x, at.y + head_look_direction.y, at.z + head_look_direction.z},
                           creature_debug_colour(0xff800080u));
        platform.draw_line(camera, at, creature_debug_along(at, head, 0.0, 0.0, -1.0), creature_debug_colour(0xffff00ffu));
    }

    const mm_vec3_f64 node_size = {0.25, 0.25, 0.25};
    mm_mat4_f64 marker;
    // Starting from the creature joins it to the first node, then each node to the next.
    mm_vec3_f64 previous = position;
    for (const creature_path_point& node : path)
    {
        // The mask keeps the index inside the four colours whatever kind holds: 5 picks entry 1.
        const mm_color8 colour = creature_debug_colour(creature_debug_node_colours[node.kind & 3u]);
        math_mat4_f64_translation(marker) = node.world_position;
        platform.draw_box_solid_centered(camera, marker, node_size, colour);
        platform.draw_line(camera, previous, node.world_position, colour);
        previous = node.world_position;
    }
    // With no path the go-to-target state heads straight for the character, and this shows that
    // direct line.
    if (path.size() == 0 && target_character != nullptr)
    {
        const mm_vec3_f64 at = math_mat4_f64_translation(target_character->transform);
        math_mat4_f64_translation(marker) = at;
        platform.draw_box_solid_centered(camera, marker, node_size, creature_debug_colour(0x320000ffu));
        platform.draw_line(camera, position, at, creature_debug_colour(0x320000ffu));
    }

    mm_color8 state_colour;
    math_color8_from_palette(state_colour, uint32_t(state));
    // marker is shared by the boxes, so its translation has to be set again before each one is
    // drawn.
    math_mat4_f64_translation(marker) = position;
    platform.draw_box_solid_centered(camera, marker, {0.2, 0.2, 0.2}, state_colour);
}
