/*
 * Walks the world's dynamic records and hands each live one to the step for its instance:
 * character, animal, creature or plain object. Plain objects are drawn here with their scale,
 * fading and repeated copies, and active strobes and C4 add a light. The helpers for fading and
 * strobes work from tick counts alone and keep no state.
 */
#include "engine/render/c_resource_mesh.h"
#include "game/render/resources/c_render_shared_resources.h"
#include "game/render/submission/renderer_submit_mesh.h"
#include "game/render/submission/renderer_submit_skinned_mesh.h"
#include "game/render/submission/scene_submission.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/objects/movables/c_scene_object_movable.h"
#include "game/world/scene/c_scene.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{

constexpr double pi = 3.14159265358979323846;
constexpr uint32_t white = 0xffffffffu;
constexpr uint32_t live_state = 4;
constexpr uint32_t fade_ticks = 60;
constexpr int32_t movable_repeated_kind = 163;
constexpr double repeat_spacing = 10.0;
constexpr int32_t item_strobe = 23;
constexpr int32_t item_strobe_infrared = 24;
constexpr uint32_t strobe_period = 10;
constexpr uint32_t signal_period = 60;
const mm_vec3_f64 strobe_offset{-0.1, -0.015, 0.04};
const mm_vec3_f64 signal_offset{0.0, 0.03, -0.085};

mm_vec3_f64 point_in(const mm_mat4_f64& frame, const mm_vec3_f64& local)
{
    return math_mat4_f64_transform_point(frame, local);
}

// Draws the object, adds its light and only then moves transform_prev on, since the mesh draw
// reads the old value.
void submit_object(scene_submission& s, dynamic_object_data& record, c_scene_object_movable& object)
{
    uint32_t color = white;
    // Only a record that carries an item has a colour of its own; the others stay white.
    if (record.item_data.item != 0)
        color = math_color8_to_u32(record.item_data.color);
    submit_dynamic_object_mesh(s.lists, s.camera, record, object, {0.0f, true, color});

    const uint32_t n = record.tick_counter;
    if (record.type == dynamic_object_type_equipment && scene_item_is_strobe(record.item_data, s.night_vision()) &&
        record.item_data.is_active)
        scene_add_strobe_light(s, object.transform, n);
    else if (record.type == dynamic_object_type_c4)
    {
        // Half a sine wave over 60 ticks: 0 at tick 0, full at 30 and 0 again at 60. Colour and
        // range follow it together, so the light swells to a range of 0.5.
        const float b = float(std::sin(pi * double(n) / double(signal_period)));
        const mm_vec3_f64 at = point_in(object.transform, signal_offset);
        s.add_light(at, at, {b, 0.1f * b, 0.1f * b}, 0.5f * b);
    }
    object.transform_prev = object.transform;
}

} // namespace

void submit_dynamic_object_mesh(c_render_draw_lists& lists, const mm_vec3_f64& camera, const dynamic_object_data& record,
                                const c_scene_object_movable& object, const dynamic_object_mesh_style& style)
{
    const c_resource_mesh* mesh = object.mesh.get();
    mm_mat4_f64 transform = object.transform;
    mm_mat4_f64 previous = object.transform_prev;
    const float scale = record.movable_scale;
    // Both transforms get the same scale; scaling just one would look like motion.
    if (scale != 1.0f)
    {
        transform = scene_scaled(transform, scale, scale, scale);
        previous = scene_scaled(previous, scale, scale, scale);
    }
    const float alpha = scene_lifespan_alpha(record.time_alive, record.lifespan);
    // A mesh not there yet and an object at the end of its lifespan are both skipped.
    if (mesh == nullptr || alpha <= 0.0f)
        return;
    const float intensity = style.intensity;
    if (alpha < 1.0f)
        renderer_submit_mesh_faded(*mesh, camera, transform, previous, 1.0f, intensity, lists, alpha, style.color,
                                   false);
    else if (object.kind == movable_repeated_kind && object.amount >= 2)
    {
        // The copies stand 10 m apart along the object's z axis, centred on it.
        const double n = double(object.amount);
        for (uint32_t i = 0; i < object.amount; ++i)
        {
            // With 3 copies z is -10, 0 and 10; with 2 it is -5 and 5. The shift is multiplied on
            // the right, so it runs along the object's own axis whichever way the object is
            // turned.
            const double z = repeat_spacing * double(i) - 5.0 * (n - 1.0);
            mm_mat4_f64 shift;
            math_mat4_f64_translation(shift) = {0.0, 0.0, z};
            renderer_submit_mesh(*mesh, camera, math_mat4_f64_mul(transform, shift), math_mat4_f64_mul(previous, shift),
                                 1.0f, intensity, lists, style.damageable, style.color, false);
        }
    }
    else
        renderer_submit_mesh(*mesh, camera, transform, previous, 1.0f, intensity, lists, style.damageable, style.color,
                             false);
}

// Gives 1 until the last 60 ticks of the lifespan, then falls evenly to 0. With a lifespan of 600
// the fade starts at 540, and age 570 gives 0.5. A lifespan of 0 means no fading.
float scene_lifespan_alpha(uint32_t age, uint32_t lifespan)
{
    if (lifespan == 0)
        return 1.0f;
    // A lifespan of 60 ticks or less fades from the start; the test keeps the unsigned subtraction
    // from wrapping.
    const uint32_t start = lifespan > fade_ticks ? lifespan - fade_ticks : 0;
    // The subtraction is done in floats, so an age before the start turns negative and is clamped
    // to 0. The divisor is at least 1, as lifespan isn't 0 here.
    const float t = (float(age) - float(start)) / float(lifespan - start);
    return 1.0f - std::clamp(t, 0.0f, 1.0f);
}

// One flash lasts ten ticks: 0 at tick 0, full at tick 5, and 0 from tick 10 on until the caller's
// count starts again.
float scene_strobe_brightness(uint32_t n)
{
    if (n >= strobe_period)
        return 0.0f;
    return float(std::sin(pi * double(n) / double(strobe_period)));
}

void scene_add_strobe_light(scene_submission& s, const mm_mat4_f64& frame, uint32_t n)
{
    const float b = scene_strobe_brightness(n);
    if (b <= 0.0f)
        return;
    // Brightness scales colour and range alike, so at tick 5 the light has its full range of 30
    // and at other ticks it is both dimmer and smaller.
    s.add_light_faded_near_camera(point_in(frame, strobe_offset), {24.0f * b, 22.0f * b, 16.0f * b}, 30.0f * b);
}

// The infrared strobe counts as a strobe only under night vision, so without it no light is added.
bool scene_item_is_strobe(const c_inventory_item& item, bool night_vision)
{
    return int32_t(item.item) == item_strobe || (int32_t(item.item) == item_strobe_infrared && night_vision);
}

void submit_dynamic_objects(scene_submission& s)
{
    uint32_t characters_seen = 0;
    for (dynamic_object_data* record : s.world.dynamic_objects.records)
    {
        if (record->state != live_state || record->instance == nullptr)
            continue;
        dynamic_object_instance& instance = *record->instance;
        if (record->type == dynamic_object_type_character && instance.character != nullptr)
        {
            submit_character(s, *record, *instance.character, characters_seen);
            // Counted even when submit_character draws nothing, so a hidden character doesn't
            // shift the glow phase of those after it.
            ++characters_seen;
            continue;
        }
        // Stands after the character branch because submit_character makes its own choice of view,
        // and the preview needs it to be called.
        if (!s.world_view())
            continue;
        if (instance.animal != nullptr)
            submit_animal(s, *record, *instance.animal);
        else if (instance.creature != nullptr)
            submit_creature(s, *record, *instance.creature);
        else if (instance.object != nullptr)
            submit_object(s, *record, *instance.object);
    }
}
