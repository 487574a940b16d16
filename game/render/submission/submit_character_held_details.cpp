/*
 * Adds the parts of a held item that move or shine apart from its main mesh: compass needle,
 * strobe and torch lights, Geiger dial and screen, and gun effects. A switch on the item type
 * picks the step, and items without such parts add nothing. Positions are given in the item's
 * frame, so they follow the hand. Meshes are placed in both the current and the previous item
 * frame.
 */
#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/net/records/c_inventory_item.h"
#include "engine/render/c_resource_mesh.h"
#include "game/render/resources/c_render_shared_resources.h"
#include "game/render/submission/renderer_submit_mesh.h"
#include "game/render/submission/scene_submission.h"
#include "game/render/submission/submit_character_steps.h"
#include "game/services/items/c_item_data.h"
#include "game/world/dynamic/dynamic_object_data.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr double half_pi = 1.5707963267948966;
const mm_vec3_f64 needle_offset{-0.0915, -0.0074, -0.055};
const mm_vec3_f64 torch_offset_underwater{-0.49, -0.015, -0.08};
const mm_vec3_f64 torch_offset{-0.325, -0.015, -0.06};
const mm_vec3 torch_color{0.1f, 0.15f, 1.0f};
constexpr float torch_range = 0.5f;
const mm_vec3_f64 dial_offset{0.0, -0.009, -0.049};
// The needle swings from 0.7 rad at no reading to -0.7 at the counter's top reading of 5.
constexpr double dial_at_top = -0.7;
constexpr double dial_at_zero = 0.7;
constexpr double dial_top_reading = 5.0;
constexpr float dial_jitter = 0.05f;
constexpr float screen_per_reading = 12.0f;
// The held-equipment step keeps the reading within 0..5; a larger value from a save or a
// peer lights the screen no brighter than the top reading.
constexpr float screen_max_intensity = 60.0f;

// The offset is multiplied on the right, so it is measured along the frame's own axes.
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
    // An item pointing straight up or down has no horizontal direction. It is then treated as
    // facing north, which gives a turn of zero and avoids dividing by zero.
    h = length > 0.0f ? mm_vec2{h.x / length, h.y / length} : mm_vec2{0.0f, -1.0f};
    mm_mat4_f64 turn;
    math_mat4_f64_set_rotation_y(turn, double(math_vec2_signed_angle(h, {0.0f, -1.0f})));
    mm_mat4_f64 upright;
    math_mat4_f64_set_rotation_x(upright, half_pi);
    // Read from the right: the needle mesh is tipped a quarter turn about x, turned towards north,
    // then moved to its place on the item.
    return math_mat4_f64_mul(math_mat4_f64_mul(translated(item, needle_offset), turn), upright);
}

void add_torch_light(scene_submission& s, const mm_mat4_f64& item, const mm_vec3_f64& offset)
{
    const mm_vec3_f64 at = math_mat4_f64_transform_point(item, offset);
    s.add_light(at, at, torch_color, torch_range);
}

// The dial's needle turned by the reading, trembling unless the game is paused.
mm_mat4_f64 dial_frame(const mm_mat4_f64& item, double angle)
{
    mm_mat4_f64 turn;
    math_mat4_f64_set_rotation_y(turn, angle);
    return math_mat4_f64_mul(translated(item, dial_offset), turn);
}

void submit_geiger(const character_draw& d, const c_inventory_item& held, const mm_mat4_f64& item,
                   const mm_mat4_f64& item_previous)
{
    scene_submission& s = d.s;
    const uint32_t color = math_color8_to_u32(held.color);
    const double reading = double(held.uses);
    // A nonzero freeze_foam holds the needle still and draws no random number.
    const float jitter = s.lists.freeze_foam != 0 ? 0.0f : s.random.next_float(-dial_jitter, dial_jitter);
    const double t = (dial_top_reading - reading) / dial_top_reading;
    // A reading of 0 gives t = 1 and 0.7 rad, 2 gives t = 0.6 and 0.14, and 5 gives t = 0 and
    // -0.7, before jitter. The one angle serves both frames below, so the tremble does not count
    // as movement between them.
    const double angle = dial_at_top + (dial_at_zero - dial_at_top) * t + double(jitter);
    submit_character_detail_mesh(d, c_render_shared_resources::detail_geiger_dial, dial_frame(item, angle),
                                 dial_frame(item_previous, angle), color, 1.0f);
    // A reading of 3 gives 36 and 5 gives 60; 8 would give 96 and is cut to 60.
    const float glow = std::min(float(held.uses) * screen_per_reading, screen_max_intensity);
    submit_character_detail_mesh(d, c_render_shared_resources::detail_geiger_screen, item, item_previous, color,
                                 glow);
}

} // namespace

// Also used for the pistol's slide. The caller must have checked that the resources are non-null
// and must pass a valid detail index, as neither is tested here. A detail whose mesh is missing is
// skipped.
void submit_character_detail_mesh(const character_draw& d, uint32_t detail, const mm_mat4_f64& frame,
                                  const mm_mat4_f64& previous, uint32_t color, float intensity)
{
    scene_submission& s = d.s;
    const c_resource_mesh* mesh = s.resources->detail_meshes[detail].get();
    if (mesh != nullptr)
        renderer_submit_mesh(*mesh, s.camera, frame, previous, 1.0f, intensity, s.lists, true, color, false);
}

void submit_character_held_details(const character_draw& d, const c_inventory_item& held, const mm_mat4_f64& item,
                                   const mm_mat4_f64& item_previous)
{
    scene_submission& s = d.s;
    switch (held.item)
    {
    case c_item_data::item_equipment_compass:
        // The needle is worked out separately for each item frame, so a turning hand gives it its
        // own previous direction.
        submit_character_detail_mesh(d, c_render_shared_resources::detail_compass_needle, needle_frame(item),
                                     needle_frame(item_previous), math_color8_to_u32(held.color), 1.0f);
        break;
    case c_item_data::item_equipment_strobe_light:
    case c_item_data::item_equipment_strobe_light_infrared:
        // Being switched on is not enough: the second test also takes the view's night vision into
        // account.
        if (held.is_active && scene_item_is_strobe(held, s.night_vision()))
            scene_add_strobe_light(s, item, d.record.tick_counter);
        break;
    // The two torches share colour and range and differ only in where the light sits.
    case c_item_data::item_equipment_underwater_welding_torch:
        if (held.is_active)
            add_torch_light(s, item, torch_offset_underwater);
        break;
    case c_item_data::item_equipment_welding_torch:
        if (held.is_active)
            add_torch_light(s, item, torch_offset);
        break;
    case c_item_data::item_equipment_geiger_counter:
        // There is no test for being active: the dial is drawn at any reading, and a reading of 0
        // gives the screen an intensity of 0.
        submit_geiger(d, held, item, item_previous);
        break;
    case c_item_data::item_equipment_pistol:
    case c_item_data::item_equipment_smg:
    case c_item_data::item_equipment_rifle:
        submit_character_held_gun(d, held, item, item_previous);
        break;
    default:
        break;
    }
}
