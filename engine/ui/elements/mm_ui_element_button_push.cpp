/*
 * Runs a push button with normal, hovered and pressed looks, a text label, sounds and a command
 * for press and for release. init lays out the label and takes a sprite for each state, all scaled
 * by the normal one. The hover, capture, press and release handlers move the state and repaint the
 * label, and render picks the sprite and tint from that state. Commands are only queued here, for
 * the owner of the queue to act on.
 */
#include "engine/ui/elements/mm_ui_element_button_push.h"

#include "engine/audio/c_audio_manager.h"
#include "engine/foundation/system/mm_log_output.h"
#include "engine/ui/draw/mm_ui_draw.h"
#include "engine/ui/mm_ui_context.h"
#include "engine/ui/ui_text_layout.h"

#include <cmath>
#include <cstdio>

namespace
{

bool same_color(mm_color8 a, mm_color8 b)
{
    return math_color8_to_u32(a) == math_color8_to_u32(b);
}

// A sprite's extent along one side in whole atlas pixels.
float pixels(uint32_t page_side, float from, float to)
{
    // Adding 0.5 before floor rounds to the nearest pixel: edges 0.1 and 0.3 on a 512-pixel page
    // span 102.4, which gives 102.
    return float(int32_t(std::floor(float(page_side) * (to - from) + 0.5f)));
}

} // namespace

mm_ui_element_button_push::mm_ui_element_button_push(float x_offset, float y_offset, float box_width,
                                                     const mm_string& normal, const mm_string& hovered,
                                                     const mm_string& pressed, uint32_t press_code,
                                                     uint32_t release_code)
    : mm_ui_element_composite(x_offset, y_offset, box_width, 1.0f, 4, mm_color8{}), normal_sprite(normal),
      hover_sprite(hovered), pressed_sprite(pressed), press_command(press_code), release_command(release_code)
{
}

void mm_ui_element_button_push::init(mm_ui_context& ctx)
{
    ui_text_lay_out(ctx, label, label_text,
                    {0.9f * width, 0.9f * height, 4, label_scale, label_spacing, mm_color8{255, 255, 255, 255}});
    label_color = mm_color8{255, 255, 255, 255};

    const mm_ui_sprite* normal = ctx.find_sprite(normal_sprite);
    if (normal == nullptr)
    {
        // Its size sets the scale: without it the button keeps its size and shows no
        // sprite. The context logs a missing name once.
        mm_resource_texture* unused = nullptr;
        float unused_uv[4];
        ctx.take_sprite(normal_sprite, unused, unused_uv);
        return;
    }
    // A page index outside the context's list gives 0 pixels, so it takes the failure path below
    // instead of reading past the list.
    const float normal_pixels =
        normal->atlas < ctx.atlases.size()
            ? pixels(ctx.atlases.get(normal->atlas).width, normal->u_left, normal->u_right)
            : 0.0f;
    if (normal_pixels <= 0.0f)
    {
        char line[256];
        std::snprintf(line, sizeof(line), "push button: no usable sprite \"%.160s\"; the button shows none",
                      normal_sprite.c_str());
        log_output_write(log_level_file, line);
        return;
    }
    // UI units per atlas pixel. A button 0.5 wide with a 200-pixel normal sprite gets 0.0025, so a
    // 220-pixel hover sprite is drawn 0.55 wide and overhangs the box. The check above guarantees
    // that neither division is by zero, since a positive pixel count needs u_right greater than
    // u_left.
    pixel_scale = width / normal_pixels;
    height = width * (normal->v_top - normal->v_bottom) / (normal->u_right - normal->u_left);

    // Points at the member fields of one state, so that the loop below can fill all three states
    // with the same steps.
    struct state_sprite
    {
        const mm_string& name;
        float* size;
        float* uv;
        mm_resource_texture** texture;
    };
    const state_sprite states[] = {{normal_sprite, normal_size, normal_uv, &normal_texture},
                                   {hover_sprite, hover_size, hover_uv, &hover_texture},
                                   {pressed_sprite, pressed_size, pressed_uv, &pressed_texture}};
    for (const state_sprite& s : states)
    {
        // A state without a name, a found sprite or a valid page is skipped and its fields stay as
        // they were; the other states are still filled.
        if (s.name.empty())
            continue;
        const mm_ui_sprite* sprite = ctx.find_sprite(s.name);
        if (sprite == nullptr || sprite->atlas >= ctx.atlases.size())
            continue;
        const mm_ui_atlas_texture& page = ctx.atlases.get(sprite->atlas);
        s.size[0] = pixels(page.width, sprite->u_left, sprite->u_right) * pixel_scale;
        s.size[1] = pixels(page.height, sprite->v_bottom, sprite->v_top) * pixel_scale;
        sprite->texture_rectangle(s.uv);
        *s.texture = page.texture;
    }
}

void mm_ui_element_button_push::release(mm_ui_context& ctx)
{
    ui_text_release(ctx, label);
    mm_ui_element_composite::release(ctx);
}

void mm_ui_element_button_push::update(mm_platform&, mm_ui_context&)
{
}

void mm_ui_element_button_push::render(mm_platform& platform, mm_ui_context& ctx, mm_camera& camera, float x,
                                       float y)
{
    // An unknown state leaves size null, which skips the sprite but still draws the label and the
    // children.
    const float* size = nullptr;
    const float* uv = nullptr;
    const mm_resource_texture* texture = nullptr;
    mm_color8 color = normal_color;
    switch (state)
    {
    case state_normal:
        size = normal_size;
        uv = normal_uv;
        texture = normal_texture;
        break;
    case state_hovered:
        size = hover_size;
        uv = hover_uv;
        texture = hover_texture;
        color = active_color;
        break;
    case state_pressed:
        size = pressed_size;
        uv = pressed_uv;
        texture = pressed_texture;
        color = active_color;
        break;
    default:
        break;
    }
    const float cx = x + width * 0.5f;
    const float cy = y + height * 0.5f;
    // Each sprite is centred on the box, so states of different sizes grow or shrink evenly about
    // the same point. The label comes next and the children last, on top.
    if (size != nullptr)
        ui_draw_sprite_quad(ctx, camera, cx - size[0] * 0.5f, cy - size[1] * 0.5f, size[0], size[1], texture, uv,
                            color, 1.0f);
    if (label.geometry != nullptr)
        ui_draw_textured_geometry(ctx, camera, *label.geometry, ctx.font_texture, cx, cy);
    mm_ui_element_composite::render(platform, ctx, camera, x, y);
}

mm_ui_element* mm_ui_element_button_push::hit_test(float x, float y)
{
    if (hit_shape == hit_circle)
    {
        // The point is relative to the box's lower-left corner. Squared distances avoid a square
        // root, and the strict comparison leaves the rim itself outside.
        const float dx = x - width * 0.5f;
        const float dy = y - height * 0.5f;
        const float r = width * 0.5f * hit_scale;
        return dx * dx + dy * dy < r * r ? this : nullptr;
    }
    return x > 0.0f && x < width * hit_scale && y > 0.0f && y < height * hit_scale ? this : nullptr;
}

void mm_ui_element_button_push::on_hover_enter(mm_ui_context& ctx)
{
    // A pressed button ignores hover changes, so the pressed look lasts until on_release or
    // on_capture_lost ends it, even if the pointer slides off and back.
    if (!enabled || state == state_pressed)
        return;
    state = state_hovered;
    apply_label_color(ctx, active_color);
    play_sound(hover_sound, ctx.audio_player);
}

void mm_ui_element_button_push::on_hover_leave(mm_ui_context& ctx)
{
    if (!enabled || state == state_pressed)
        return;
    state = state_normal;
    apply_label_color(ctx, normal_color);
}

void mm_ui_element_button_push::on_capture(mm_ui_context& ctx)
{
    if (!enabled)
        return;
    state = state_hovered;
    apply_label_color(ctx, active_color);
}

void mm_ui_element_button_push::on_capture_lost(mm_ui_context& ctx, mm_ui_command_queue&)
{
    // Unlike the other handlers this one also runs when disabled, so a lost capture cannot leave
    // the button stuck in the pressed look.
    state = state_normal;
    apply_label_color(ctx, enabled ? normal_color : disabled_color);
}

void mm_ui_element_button_push::on_press(mm_ui_context& ctx, float, float, mm_ui_command_queue& queue)
{
    if (!enabled)
        return;
    state = state_pressed;
    apply_label_color(ctx, active_color);
    // Code 0 means that the button has no command for this event; the sound does not depend on it.
    if (press_command != 0)
        queue.push_back(press_command);
    play_sound(press_sound, ctx.audio_player);
}

void mm_ui_element_button_push::on_release(mm_ui_context& ctx, float, float, mm_ui_command_queue& queue)
{
    if (!enabled)
        return;
    state = state_normal;
    apply_label_color(ctx, normal_color);
    // The state resets on any release, but the command and its sound need the pointer still over
    // the button, so dragging off before letting go cancels the click.
    if (release_command != 0 && is_hovered)
    {
        queue.push_back(release_command);
        play_sound(release_sound, ctx.audio_player);
    }
}

void mm_ui_element_button_push::set_enabled(mm_ui_context& ctx, bool value)
{
    if (bool(enabled) == value)
        return;
    // on_release does nothing on a disabled button, so a captured one goes back to normal here and
    // not when the pointer is let go.
    if (ctx.captured == this)
        state = state_normal;
    enabled = value ? 1 : 0;
    apply_label_color(ctx, value ? normal_color : disabled_color);
}

void mm_ui_element_button_push::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    if (value == alpha)
        return;
    alpha = value;
    if (label.geometry == nullptr)
        return;
    // The alpha goes into a copy, so label_color keeps the colour last given to apply_label_color.
    mm_color8 color = label_color;
    color.a = value;
    ui_text_paint(ctx, label, label_text, color);
}

void mm_ui_element_button_push::set_normal_color(mm_ui_context& ctx, mm_color8 color)
{
    if (same_color(color, normal_color))
        return;
    normal_color = color;
    // The colour is stored in any case, but the label is repainted only if it shows this colour
    // now; otherwise the next state change picks it up.
    if (enabled && state == state_normal)
        apply_label_color(ctx, color);
}

void mm_ui_element_button_push::set_disabled_color(mm_ui_context& ctx, mm_color8 color)
{
    if (same_color(color, disabled_color))
        return;
    disabled_color = color;
    if (!enabled && state == state_normal)
        apply_label_color(ctx, color);
}

void mm_ui_element_button_push::set_active_color(mm_ui_context& ctx, mm_color8 color)
{
    if (same_color(color, active_color))
        return;
    active_color = color;
    // Hovered and pressed share the active colour, so either one needs the repaint.
    if (state != state_normal)
        apply_label_color(ctx, color);
}

void mm_ui_element_button_push::apply_label_color(mm_ui_context& ctx, mm_color8 color)
{
    // Remembered even without label geometry; set_alpha builds its colour from this.
    label_color = color;
    if (label.geometry != nullptr)
        ui_text_paint(ctx, label, label_text, color);
}

void mm_ui_element_button_push::play_sound(const c_audio_sound& sound, c_audio_manager* player) const
{
    // A sound without a buffer, or a context without a player, makes the button silent and nothing
    // else changes.
    if (sound.buffer.get() == nullptr || player == nullptr)
        return;
    player->play_sound_buffer(sound, opacity);
}
