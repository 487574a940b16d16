/*
 * Adds what some held items show besides their own mesh: the compass needle, the strobe's flash
 * and the glow of a lit welding torch. The caller hands over the item's world frame, and the
 * offsets used here are measured along that frame's axes. Other items add nothing.
 */
#include "engine/foundation/mm_color8.h"
#include "engine/foundation/mm_vec.h"
#include "engine/net/c_inventory_item.h"
#include "engine/render/c_resource_mesh.h"
#include "game/app/services/c_item_data.h"
#include "game/render/c_render_shared_resources.h"
#include "game/render/renderer_submit_mesh.h"
#include "game/render/scene_submission.h"
#include "game/render/submit_character_steps.h"
#include "game/world/dynamic/dynamic_object_data.h"

#include <cmath>

namespace
{

constexpr double half_pi = 1.5707963267948966;
const mm_vec3_f64 needle_offset{-0.0915, -0.0074, -0.055};
const mm_vec3_f64 torch_offset_underwater{-0.49, -0.015, -0.08};
const mm_vec3_f64 torch_offset{-0.325, -0.015, -0.06};
const mm_vec3 torch_color{0.1f, 0.15f, 1.0f};
constexpr float torch_range = 0.5f;

// The translation is multiplied on the right, so v runs along the frame's own axes and not the
// world's. This counts on a fresh mm_mat4_f64 being the identity.
mm_mat4_f64 translated(const mm_mat4_f64& frame, const mm_vec3_f64& v)
{
    mm_mat4_f64 t;
    math_mat4_f64_translation(t) = v;
    return math_mat4_f64_mul(frame, t);
}

// The compass needle points north (-z) whichever way the hand turns.
mm_mat4_f64 needle_frame(const mm_mat4_f64& item)
{
    // The third column is the item's forward axis.
    mm_vec2 h{float(item.m[8]), float(item.m[10])};
    const float length = std::sqrt(h.x * h.x + h.y * h.y);
    // An item whose forward axis is vertical has no heading. Taking north itself then gives a turn
    // of zero and avoids dividing by zero.
    h = length > 0.0f ? mm_vec2{h.x / length, h.y / length} : mm_vec2{0.0f, -1.0f};
    mm_mat4_f64 turn;
    math_mat4_f64_set_rotation_y(turn, double(math_vec2_signed_angle(h, {0.0f, -1.0f})));
    mm_mat4_f64 upright;
    math_mat4_f64_set_rotation_x(upright, half_pi);
    // Read from right to left: the mesh is first tipped a quarter turn about x, then turned to
    // north, then moved to its seat in the compass.
    return math_mat4_f64_mul(math_mat4_f64_mul(translated(item, needle_offset), turn), upright);
}

void add_torch_light(scene_submission& s, const mm_mat4_f64& item, const mm_vec3_f64& offset)
{
    const mm_vec3_f64 at = math_mat4_f64_transform_point(item, offset);
    s.add_light(at, at, torch_color, torch_range);
}

} // namespace

void submit_character_held_details(const character_draw& d, const c_inventory_item& held, const mm_mat4_f64& item,
                                   const mm_mat4_f64& item_previous)
{
    scene_submission& s = d.s;
    switch (held.item)
    {
    case c_item_data::item_equipment_compass:
    {
        const c_render_shared_resources::mesh_handle& needle =
            s.resources->detail_meshes[c_render_shared_resources::detail_compass_needle];
        // The mesh handle can be empty, in which case the compass goes without a needle. The
        // needle's frame is worked out for both the current and the previous item frame, so its
        // turn against the hand is part of both.
        if (needle.get() != nullptr)
            renderer_submit_mesh(*needle.get(), s.camera, needle_frame(item), needle_frame(item_previous), 1.0f, 1.0f,
                                 s.lists, true, math_color8_to_u32(held.color), false);
        break;
    }
    case c_item_data::item_equipment_strobe_light:
    case c_item_data::item_equipment_strobe_light_infrared:
        // Being switched on is not enough: scene_item_is_strobe also weighs the night vision
        // state.
        if (held.is_active && scene_item_is_strobe(held, s.night_vision()))
            scene_add_strobe_light(s, item, d.record.tick_counter);
        break;
    case c_item_data::item_equipment_underwater_welding_torch:
        if (held.is_active)
            add_torch_light(s, item, torch_offset_underwater);
        break;
    case c_item_data::item_equipment_welding_torch:
        if (held.is_active)
            add_torch_light(s, item, torch_offset);
        break;
    default:
        break;
    }
}
