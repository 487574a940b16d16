#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_mat4_f64_make.h"
#include "game/vehicle/components/button/c_scene_vehicle_component_button.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"

#include <cmath>

// The moving parts of a button: mesh sets 0 and 1 of its definition, each with a plain list
// (always drawn, in the block's paint) and a lit list (drawn while the part is lit, intact
// and not recoloured, as bright as the supply allows).

namespace
{

constexpr double pi = 3.141592653589793;
// The lockable cover opens about a hinge above and behind the part origin.
constexpr double cover_hinge_y = 0.085;
constexpr double cover_hinge_z = -0.135;
constexpr double cover_open_angle = 2.0943;
// The lever tilts an eighth of a half turn each way; its increase lamp sits across from
// the decrease lamp, at this offset.
constexpr double lever_tilt = pi / 8.0;
constexpr double lever_lamp_offset = 0.25;
constexpr mm_color8 keypad_body{204, 40, 40, 255};
constexpr mm_color8 keypad_white{255, 255, 255, 255};
constexpr mm_color8 keypad_lamp{0, 255, 0, 255};
// The keypad lamp blinks: on for the first half of each second.
constexpr uint32_t blink_period = 60;
constexpr uint32_t blink_on = 30;

// One part of the button: where it sits and how it is drawn this frame.
struct button_painter
{
    const component_definition& definition;
    c_mesh_render_list& list;
    const mm_mat4_f64& world;
    const mm_mat4_f64& previous_world;
    mm_mat4_f64 mirror{};
    // The definition's part origin (the lever's is fixed, the others' the dynamic body cell).
    mm_mat4_f64 part{};
    uint32_t paint[3] = {};
    uint32_t lit_color = 0;
    float intensity = 0.0f;
    bool may_light = false;
    uint8_t damaged = 0;

    // The set's list at the part origin turned by `local`, in the definition's mirror (the
    // definition's draw appends the mirror again, which undoes itself).
    void draw(uint32_t set, const mm_queue<mesh_range>& ranges, const mm_mat4_f64& local, uint32_t c1,
              uint32_t c2, uint32_t c3, float strength) const
    {
        const mm_mat4_f64 placed = math_mat4_f64_mul(math_mat4_f64_mul(mirror, math_mat4_f64_mul(part, local)), mirror);
        const mm_mat4_f64 at = math_mat4_f64_mul(world, placed);
        const mm_mat4_f64 at_previous = math_mat4_f64_mul(previous_world, placed);
        if (set == 0)
            definition.draw_mesh_0_list(list, at, at_previous, ranges, c1, c2, c3, strength, damaged);
        else
            definition.draw_mesh_1_list(list, at, at_previous, ranges, c1, c2, c3, strength, damaged);
    }
    const c_mesh_set& set_of(uint32_t set) const { return definition.get_primary().mesh_sets[set == 0 ? 2 : 3]; }
    void plain(uint32_t set, const mm_mat4_f64& local) const
    {
        draw(set, set_of(set).opaque_ranges, local, paint[0], paint[1], paint[2], 1.0f);
    }
    void plain_in(uint32_t set, const mm_mat4_f64& local, mm_color8 color) const
    {
        const uint32_t c = math_color8_to_u32(color);
        draw(set, set_of(set).opaque_ranges, local, c, c, c, 1.0f);
    }
    // Only while lit, intact and in the block's own colours.
    void lit(uint32_t set, const mm_mat4_f64& local, bool on) const
    {
        if (on && may_light)
            draw(set, set_of(set).additive_ranges, local, lit_color, lit_color, lit_color, intensity);
    }
    void lit_in(uint32_t set, const mm_mat4_f64& local, bool on, mm_color8 color) const
    {
        if (on && may_light)
        {
            const uint32_t c = math_color8_to_u32(color);
            draw(set, set_of(set).additive_ranges, local, c, c, c, intensity);
        }
    }
};

} // namespace

void c_scene_vehicle_component_button::draw(c_mesh_render_list& list, const mm_mat4_f64& world,
                                            const mm_mat4_f64& previous_world, bool,
                                            const vehicle_component_draw_args& args)
{
    if (definition == nullptr || !args.draw_moving_parts)
        return;
    const int32_t kind = get_button_kind();
    const mm_vec3_s32 signs = definition->get_mirror_signs();
    const mm_vec3_s32& body = definition->dynamic_body_position;
    const bool preview = args.show_lit;
    const uint32_t override_color = math_color8_to_u32(args.override_color);
    button_painter p{*definition, list, world, previous_world};
    p.mirror = math_mat4_f64_from_mat4(definition->mirror_matrix);
    p.part = kind == button_lever ? math_mat4_f64_make_translation(0.125, -0.085, 0.0)
                                  : math_mat4_f64_make_translation(signs.x * body.x * 0.25, signs.y * body.y * 0.25,
                                                                   signs.z * body.z * 0.25);
    const mm_color8* own[3] = {&color_base, &color_base_2, &color_base_3};
    for (int i = 0; i < 3; ++i)
        p.paint[i] = args.override_colors ? override_color : math_color8_to_u32(*own[i]);
    p.lit_color = math_color8_to_u32(color_additive);
    p.intensity = preview ? 1.0f : electric_port.get_supply_factor(false);
    p.may_light = !args.override_colors && damage == 0;
    p.damaged = damage > 0 ? 1 : 0;
    const mm_mat4_f64 still;
    const bool pressed_lit = output_press.value || preview;

    switch (kind)
    {
    case button_push:
    case button_toggle:
        p.plain(0, still);
        p.lit(0, still, pressed_lit);
        break;
    case button_hold:
    {
        const double progress = key_anim_value;
        const mm_mat4_f64 turned = math_mat4_f64_make_rotation_y(progress * 2.0 * pi);
        p.plain(0, turned);
        p.lit(0, turned, pressed_lit);
        // The ring fills a sixth at a time.
        for (int i = 0; i < 6; ++i)
            if (progress - 1.0 / 6.0 > (i - 0.01) / 6.0 || preview)
            {
                const mm_mat4_f64 sixth = math_mat4_f64_make_rotation_y(i * pi / 3.0);
                p.plain(1, sixth);
                p.lit(1, sixth, pressed_lit);
            }
        break;
    }
    case button_lockable:
    {
        const mm_mat4_f64 hinge = math_mat4_f64_mul(
            math_mat4_f64_make_translation(0.0, cover_hinge_y, cover_hinge_z),
            math_mat4_f64_mul(math_mat4_f64_make_rotation_x(double(lock_blend.get()) * cover_open_angle),
                              math_mat4_f64_make_translation(0.0, -cover_hinge_y, -cover_hinge_z)));
        p.plain(0, hinge);
        p.plain(1, still);
        p.lit(1, still, pressed_lit);
        break;
    }
    case button_lever:
    {
        const double low = min_lever_value.value;
        const double high = max_lever_value.value;
        // A range of no width (or not a number) stands the lever at its low end.
        const double t = high - low > 0.0 ? (double(value_1) - low) / (high - low) : 0.0;
        const double angle = preview || !std::isfinite(t) ? 0.0 : (t * 2.0 - 1.0) * -lever_tilt;
        p.plain(0, math_mat4_f64_make_rotation_z(angle));
        // The increase lamp is the decrease lamp moved along its own x and turned round.
        const mm_mat4_f64 increase = math_mat4_f64_mul(math_mat4_f64_make_rotation_y(pi),
                                                       math_mat4_f64_make_translation(lever_lamp_offset, 0.0, 0.0));
        p.plain(1, increase);
        p.lit(1, increase, input_from_node || input_from_world || preview);
        p.plain(1, still);
        p.lit(1, still, input_from_node_2 || input_from_world_2 || preview);
        break;
    }
    case button_keypad:
    case button_keypad_two:
    {
        const bool active = input_value.value || preview;
        p.plain_in(0, still, args.override_colors ? args.override_color : keypad_body);
        p.lit_in(0, still, active, keypad_body);
        p.lit_in(0, still, active, keypad_white);
        p.lit_in(1, still, active && tick_count % blink_period < blink_on, keypad_lamp);
        p.plain(1, still);
        break;
    }
    default:
        break;
    }
}
