/*
 * Shows an overlay that waits for a key, mouse button or gamepad button and stores it in the
 * action of one key row. begin_capture sets mode to 1 for keyboard and mouse or 2 for the gamepad,
 * and 0 means idle. While mode is set, update claims the context's input focus and the input
 * handlers swallow what arrives. A binding held by another action is refused once with a warning,
 * and pressing it again takes it over. A stored binding ends in finish, which calls the
 * completion; Escape only ends the capture.
 */
#include "game/ui/settings/c_ui_main_menu_settings_view_key_target.h"

#include "engine/ui/mm_ui_context.h"
#include "engine/ui/widgets/visuals/c_ui_element_heading.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_rounded_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/services/input/c_input_bindings.h"
#include "game/services/input/input_binding_names.h"
#include "game/services/localisation/c_localisation_table.h"

namespace
{

constexpr mm_color8 target_text_color{230, 230, 230, 255};
constexpr mm_color8 target_accent_color{192, 120, 86, 255};
constexpr mm_color8 target_error_color{220, 0, 0, 255};
constexpr mm_color8 target_panel_color{22, 22, 20, 235};
constexpr float line_height = 0.075f;
constexpr float block_width = 1.4f;

// Ids for the localisation lookups. bound_to_text and already_bound_text are filled with two
// strings, reserved_text and press_again_text with one; the others are shown as they are.
constexpr uint32_t current_binding_text = 957;
constexpr uint32_t rebind_text = 958;
constexpr uint32_t cancel_hint_text = 959;
constexpr uint32_t bound_to_text = 973;
constexpr uint32_t press_key_text = 462;
constexpr uint32_t press_pad_text = 461;
constexpr uint32_t reserved_text = 966;
constexpr uint32_t choose_another_text = 460;
constexpr uint32_t already_bound_text = 972;
constexpr uint32_t press_again_text = 965;

// The profiler's key, which no action may take.
constexpr uint32_t reserved_key = key_f1;

} // namespace

c_ui_main_menu_settings_view::key_target::key_target(float x_offset, float y_offset, float box_width,
                                                     float box_height, uint32_t anchor_kind)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, anchor_kind, {})
{
}

void c_ui_main_menu_settings_view::key_target::init(mm_ui_context& ctx)
{
    // Kept for show_line, because begin_capture gets no context of its own to rebuild the texts
    // with.
    context = &ctx;
    dim_panel = add_child(ctx, new c_ui_element_rectangle(0.0f, 0.0f, width, height, 4, target_panel_color));
    // Three lines of 0.075 plus gaps of 0.025 and 0.05 make 0.3. The lines start at 0, -0.1 and
    // -0.225, so the last one ends exactly at -0.3.
    const float block_height = 3.0f * line_height + 0.025f + 0.05f;
    auto* block = add_child(ctx, new c_ui_element_composite_ext(0.0f, 0.0f, block_width, block_height, 4, {}));
    auto make_line = [&](float y, uint32_t text_id, mm_color8 color) {
        return block->add_child(ctx, new c_ui_element_text(0.0f, y, block_width, line_height, 1,
                                                           localisation_get_text(text_id), 4, color, 0.0005f, 0.8f,
                                                           false));
    };
    // The first two texts are placeholders that begin_capture replaces; the cancel hint stays for
    // every capture.
    line1 = make_line(0.0f, current_binding_text, target_text_color);
    line2 = make_line(-(line_height + 0.025f), rebind_text, target_accent_color);
    line3 = make_line(-(2.0f * line_height + 0.075f), cancel_hint_text, target_text_color);
    set_alpha(ctx, 0);
}

void c_ui_main_menu_settings_view::key_target::update(mm_platform& platform, mm_ui_context& ctx)
{
    if (mode != 0)
    {
        // Covers a fifth of the remaining distance per update: from 0 it goes to 0.2, 0.36 and
        // 0.488. Fading out works the same way towards 0.
        fade += (1.0f - fade) * 0.2f;
        // Claimed again on every update, so the overlay gets the focus back if something else took
        // it during a capture.
        ctx.captured = this;
        ctx.modal = this;
        // The hover moves to the overlay too, so a click without a cursor move since the
        // capture began still lands here and not on the box below.
        if (ctx.hovered != this)
        {
            if (ctx.hovered != nullptr)
            {
                // The old element is told that the hover left, since replacing the pointer alone
                // would leave it in its hovered state.
                ctx.hovered->is_hovered = 0;
                ctx.hovered->on_hover_leave(ctx);
            }
            ctx.hovered = this;
        }
    }
    else
    {
        fade += (0.0f - fade) * 0.2f;
        // Released only while it is still the overlay's own, so a capture another element has
        // started meanwhile is not cancelled.
        if (ctx.captured == this)
        {
            ctx.captured = nullptr;
            if (ctx.modal == this)
                ctx.modal = nullptr;
        }
    }
    set_alpha(ctx, uint8_t(fade * 255.0f));
    c_ui_element_composite_ext::update(platform, ctx);
}

mm_ui_element* c_ui_main_menu_settings_view::key_target::hit_test(float, float)
{
    // Covers every point while capturing. When idle it returns null, so the overlay lets the
    // cursor through even while it is still fading out.
    return mode != 0 ? this : nullptr;
}

void c_ui_main_menu_settings_view::key_target::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    dim_panel->set_alpha(ctx, value);
    for (c_ui_element_text* line : {line1, line2, line3})
        line->set_alpha(ctx, value);
}

void c_ui_main_menu_settings_view::key_target::show_line(c_ui_element_text* line, const mm_string& text,
                                                         mm_color8 color)
{
    line->text = text;
    line->color = color;
    if (context != nullptr)
        line->refresh_text(*context);
}

void c_ui_main_menu_settings_view::key_target::begin_capture(key_table::action* target_row, uint32_t column)
{
    // These refusals come before any change, so a capture already in progress carries on
    // untouched. Axis rows are refused because they are bound through their selector.
    if (target_row == nullptr || target_row->is_axis || column > 1)
        return;
    const c_input_action& input = *target_row->bound_action;
    if (column == 1 && !input.gamepad_bindable)
        return;
    // Starting on a new row without ending the previous capture would otherwise leave the old
    // row's outline pulsing.
    if (row != nullptr)
        row->capturing = 0;
    row = target_row;
    row->capturing = 1;
    if (row->outline != nullptr)
        row->outline->x = row->column_x(column);
    row->pulse_step = 0;
    // Forgets earlier refusals, so a conflict in this capture gets its own warning before anything
    // is taken over.
    last_refused_key = input_key_none;
    last_refused_mouse_button = input_mouse_button_none;
    last_refused_gamepad_button = input_gamepad_button_none;
    // Column 0 becomes mode 1 and column 1 becomes mode 2, which keeps 0 free for idle.
    mode = column + 1;
    const mm_string binding = column == 0 ? input.get_keyboard_text() : input.get_gamepad_text();
    show_line(line1, localisation_get_text_insert_pair(bound_to_text, ui_ascii_upper(input.display_text), binding),
              target_text_color);
    show_line(line2, localisation_get_text(mode == 1 ? press_key_text : press_pad_text), target_accent_color);
}

// Leaves the action's binding as it is and does not call the completion, which makes it suitable
// for cancelling.
void c_ui_main_menu_settings_view::key_target::end_capture()
{
    if (row != nullptr)
        row->capturing = 0;
    row = nullptr;
    mode = 0;
}

void c_ui_main_menu_settings_view::key_target::finish(mm_ui_context& ctx)
{
    // The state is cleared before the callback, so a completion that starts another capture does
    // not have it wiped afterwards.
    end_capture();
    if (completion != nullptr)
        completion(ctx, completion_data);
}

// Replaces the prompt with the name of the action that holds the binding and the offer to press
// again; the capture itself goes on.
void c_ui_main_menu_settings_view::key_target::show_conflict(const c_input_action& other, const mm_string& other_text)
{
    show_line(line1, localisation_get_text_insert_pair(already_bound_text, ui_ascii_upper(other.display_text),
                                                       other_text),
              target_error_color);
    show_line(line2, localisation_get_text_insert(press_again_text, other_text), target_accent_color);
}

bool c_ui_main_menu_settings_view::key_target::on_key(mm_platform&, mm_ui_context& ctx, mm_ui_command_queue&,
                                                      e_key_code key, uint32_t action)
{
    if (mode == 0)
        return false;
    // Tested before the mode and the event's action, so Escape cancels a gamepad capture as well
    // and can never be bound itself.
    if (key == key_escape)
    {
        end_capture();
        return true;
    }
    // Still returns true, so keys that cannot be used now do not reach the interface below the
    // overlay.
    if (mode != 1 || action != 0 || bindings == nullptr)
        return true;
    c_input_action& input = *row->bound_action;
    // Refused on every press, without the second-press takeover that ordinary conflicts have.
    if (uint32_t(key) == reserved_key)
    {
        show_line(line1, localisation_get_text_insert(reserved_text, input_key_name(uint32_t(key))),
                  target_error_color);
        show_line(line2, localisation_get_text(choose_another_text), target_accent_color);
        return true;
    }
    c_input_action* other = bindings->find_by_key(uint32_t(key), input.category);
    // If K belongs to another action, the first press stores K in last_refused_key and warns; the
    // second finds it equal and goes on. A conflicting L in between replaces K, so K would be
    // warned about again.
    if (other != nullptr && other != &input && uint32_t(key) != last_refused_key)
    {
        last_refused_key = uint32_t(key);
        show_conflict(*other, other->get_keyboard_text());
        return true;
    }
    // other can be the edited action itself when its current key is pressed. Clearing has to come
    // before the writes below, which then restore the key.
    if (other != nullptr)
    {
        other->key = input_key_none;
        other->mouse_button = input_mouse_button_none;
    }
    input.key = uint32_t(key);
    // The column holds one binding, so storing a key drops the mouse button, and on_mouse_button
    // does the reverse.
    input.mouse_button = input_mouse_button_none;
    finish(ctx);
    return true;
}

bool c_ui_main_menu_settings_view::key_target::on_mouse_button(mm_ui_context& ctx, mm_ui_command_queue&,
                                                               uint32_t button, uint32_t action)
{
    // Returns false only when idle; during a gamepad capture clicks are swallowed without effect.
    if (mode != 1 || action != 0 || bindings == nullptr)
        return mode != 0;
    c_input_action& input = *row->bound_action;
    c_input_action* other = bindings->find_by_mouse_button(button, input.category);
    // Has its own memory of the refused button, so a key code with the same number cannot confirm
    // a mouse button.
    if (other != nullptr && other != &input && button != last_refused_mouse_button)
    {
        last_refused_mouse_button = button;
        show_conflict(*other, other->get_keyboard_text());
        return true;
    }
    if (other != nullptr)
    {
        other->key = input_key_none;
        other->mouse_button = input_mouse_button_none;
    }
    input.mouse_button = button;
    input.key = input_key_none;
    finish(ctx);
    return true;
}

bool c_ui_main_menu_settings_view::key_target::on_gamepad_button(mm_ui_context& ctx, mm_ui_command_queue&,
                                                                 uint32_t device, uint32_t button, uint32_t action)
{
    if (mode != 2 || action != 0 || bindings == nullptr)
        return mode != 0;
    c_input_action& input = *row->bound_action;
    const int32_t pad_index = int32_t(device);
    c_input_action* other = bindings->find_by_gamepad(pad_index, button, input.category);
    if (other != nullptr && other != &input && button != last_refused_gamepad_button)
    {
        last_refused_gamepad_button = button;
        show_conflict(*other, other->get_gamepad_text());
        return true;
    }
    // Button and pad index are cleared together, just as they are stored together below, so no
    // half of an old binding remains.
    if (other != nullptr)
    {
        other->gamepad_button = input_gamepad_button_none;
        other->pad_index = input_pad_none;
    }
    // The pad that sent the press is stored too, so the binding belongs to that device index.
    input.gamepad_button = button;
    input.pad_index = pad_index;
    finish(ctx);
    return true;
}
