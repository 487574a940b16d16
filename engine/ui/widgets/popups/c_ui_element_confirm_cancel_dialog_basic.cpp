/*
 * Builds a title, a message and up to two buttons as a modal dialog, and offers the building steps
 * as static helpers for the file dialog. The constructor only stores values; init creates the
 * children and lays them out, and later setters change a part and then stack the rows again.
 * update claims the context's modal slot while the dialog is shown and gives it up afterwards, and
 * the pad handler acts only while the dialog holds that slot.
 */
#include "engine/ui/widgets/popups/c_ui_element_confirm_cancel_dialog_basic.h"

#include "engine/ui/mm_ui_context.h"
#include "engine/ui/mm_ui_services.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/ui_widget_factories.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"

namespace
{

const mm_color8 accent{192, 120, 86, 255};
const mm_color8 light{230, 230, 230, 255};
const mm_color8 separator_color{42, 41, 39, 255};
constexpr uint32_t text_cancel = 433;
constexpr uint32_t text_confirm = 434;

// Alpha counts too, so a change of opacity alone also leads to a recolour.
bool same_color(mm_color8 a, mm_color8 b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

} // namespace

// The two flags are read when init runs; changing them later neither adds nor removes a button.
c_ui_element_confirm_cancel_dialog_basic::c_ui_element_confirm_cancel_dialog_basic(
    const mm_string& title_value, const mm_string& message, bool with_cancel, bool with_confirm,
    uint32_t confirm_command, uint32_t cancel_command)
    : text(message), confirm_event_id(confirm_command), cancel_event_id(cancel_command), title(title_value),
      has_cancel_button(with_cancel), has_confirm_button(with_confirm)
{
}

// All four parts are created at y 0 and wait for the caller's layout_rows. The dialog owns them as
// children; the reference parameters let each dialog class fill its own members.
void c_ui_element_confirm_cancel_dialog_basic::make_texts(mm_ui_context& ctx, c_ui_element_view_container& dialog,
                                                          const mm_string& title_value, const mm_string& message,
                                                          c_ui_element_text*& title_out,
                                                          c_ui_element_rectangle*& separator_top_out,
                                                          c_ui_element_text*& body_out,
                                                          c_ui_element_rectangle*& separator_bottom_out)
{
    title_out = dialog.add_child(ctx, new c_ui_element_text(0.0f, 0.0f, dialog_width, 0.14f, 0, title_value, 6, accent,
                                                            0.0006f, 0.9f, false));
    separator_top_out =
        dialog.add_child(ctx, new c_ui_element_rectangle(0.0f, 0.0f, dialog_width, 0.0025f, 0, separator_color));
    body_out = dialog.add_child(ctx, new c_ui_element_text(0.0f, 0.0f, dialog_width, 0.075f, 0, message, 3, light,
                                                           0.0005f, 0.8f, true));
    separator_bottom_out =
        dialog.add_child(ctx, new c_ui_element_rectangle(0.0f, 0.0f, dialog_width, 0.0025f, 0, separator_color));
}

void c_ui_element_confirm_cancel_dialog_basic::set_button_tooltip(mm_ui_context& ctx,
                                                                  c_ui_element_point_button& button,
                                                                  const mm_string& tooltip_text)
{
    // Builds a whole new tooltip each time, even if just the wording differs.
    button.set_tooltip(ctx, ui_make_tooltip(ctx, 1, 0.07f, -0.119f, 0.42f, tooltip_text));
}

c_ui_element_point_button* c_ui_element_confirm_cancel_dialog_basic::make_button(mm_ui_context& ctx,
                                                                                 c_ui_element_view_container& dialog,
                                                                                 float x, const char* sprite,
                                                                                 uint32_t command,
                                                                                 const mm_string& tooltip_text)
{
    // The y of 0 is provisional, as the row depends on the message's height. The returned pointer
    // is for access only; the dialog owns the button.
    auto* button = dialog.add_child(
        ctx, new c_ui_element_point_button(x, 0.0f, 1, button_diameter, command, mm_string(sprite)));
    set_button_tooltip(ctx, *button, tooltip_text);
    return button;
}

void c_ui_element_confirm_cancel_dialog_basic::change_text(mm_ui_context& ctx, c_ui_element_text& element,
                                                           const mm_string& value, mm_color8 color)
{
    // Text and colour are compared separately, so a recolour does not lay the text out again. The
    // new value is stored before the refresh that works from it.
    if (element.text.not_equals(value))
    {
        element.text = value;
        element.refresh_text(ctx);
    }
    if (!same_color(element.color, color))
    {
        element.color = color;
        element.update_color(ctx);
    }
}

void c_ui_element_confirm_cancel_dialog_basic::init(mm_ui_context& ctx)
{
    c_ui_element_view_container::init(ctx);
    hidden_offset = mm_vec2{0.0f, -0.14f};
    // Starts hidden without animation.
    set_shown(false, true);
    width = dialog_width;
    make_texts(ctx, *this, title, text, title_text, separator_top, body_text, separator_bottom);
    // A single button sits in the middle at 0, a pair at -0.21 and 0.14. The flags are tested
    // rather than the pointers because the confirm button does not exist yet when the cancel
    // button is placed.
    if (has_cancel_button)
        cancel_button = make_button(ctx, *this, has_confirm_button ? -0.21f : 0.0f, "action_cross", cancel_event_id,
                                    ui_services().get_text(text_cancel));
    if (has_confirm_button)
        confirm_button = make_button(ctx, *this, has_cancel_button ? 0.14f : 0.0f, "action_tick", confirm_event_id,
                                     ui_services().get_text(text_confirm));
    // Comes last, since it reads the message's height and places whichever buttons were made.
    layout_rows();
}

void c_ui_element_confirm_cancel_dialog_basic::layout_rows()
{
    // Lets the setters run before init: they store their string, and init later builds the part
    // from it.
    if (title_text == nullptr)
        return;
    title_text->y = 0.0f;
    separator_top->y = -0.165f;
    body_text->y = -0.265f;
    // A message 0.075 high puts the separator at -0.44 and the buttons at -0.465. With a button
    // the dialog is 0.605 high; without one the button row is left out and it is 0.465.
    float y = -0.265f - (body_text->height + 0.1f);
    separator_bottom->y = y;
    y -= 0.025f;
    if (cancel_button != nullptr)
        cancel_button->y = y;
    if (confirm_button != nullptr)
        confirm_button->y = y;
    if (cancel_button != nullptr || confirm_button != nullptr)
        y -= button_diameter;
    // y has run downwards into negative values, so its negation is the height.
    height = -y;
}

void c_ui_element_confirm_cancel_dialog_basic::update(mm_platform& platform, mm_ui_context& ctx)
{
    c_ui_element_view_container::update(platform, ctx);
    // The slot is claimed anew on every update while shown, so of several shown dialogs the last
    // one updated holds it. It is released only if this dialog still holds it, which leaves
    // another dialog's claim alone.
    if (shown)
        ctx.modal = this;
    else if (ctx.modal == this)
        ctx.modal = nullptr;
}

bool c_ui_element_confirm_cancel_dialog_basic::on_gamepad_button(mm_ui_context& ctx, mm_ui_command_queue&,
                                                                 uint32_t device, uint32_t button, uint32_t action)
{
    // Being shown is not enough: a dialog that has lost the modal slot ignores the button, so one
    // press does not close several dialogs. Only action 1, the press, counts.
    if (!shown || ctx.modal != this || action != 1)
        return false;
    if (!ui_services().is_action_pad_button(mm_string("action_ui_back"), int32_t(device), button))
        return false;
    set_shown(false, false);
    // Released at once instead of at the next update, so the closing dialog no longer counts as
    // modal for the rest of this frame.
    ctx.modal = nullptr;
    // The press is reported as unused even after closing the dialog, so the caller may pass it on.
    // No cancel command is pushed either; an owner that must know has to watch the shown state.
    return false;
}

void c_ui_element_confirm_cancel_dialog_basic::apply_alpha(mm_ui_context& ctx, uint8_t value)
{
    c_ui_element_composite_ext* parts[] = {title_text, body_text,      separator_top,
                                           separator_bottom, confirm_button, cancel_button};
    // A dialog made without one of the buttons has a null entry here, and before init all entries
    // are null.
    for (c_ui_element_composite_ext* part : parts)
        if (part != nullptr)
            part->set_alpha(ctx, value);
}

void c_ui_element_confirm_cancel_dialog_basic::set_title(mm_ui_context& ctx, const mm_string& value, mm_color8 color)
{
    // Stored even when no element exists yet. The colour, in contrast, reaches only an existing
    // element; a title created later by init starts in the accent colour.
    title = value;
    if (title_text != nullptr)
        change_text(ctx, *title_text, value, color);
    layout_rows();
}

void c_ui_element_confirm_cancel_dialog_basic::set_text(mm_ui_context& ctx, const mm_string& value, mm_color8 color)
{
    text = value;
    if (body_text != nullptr)
        change_text(ctx, *body_text, value, color);
    // The message's height moves everything below it: growing from 0.075 to 0.15 takes a dialog
    // with buttons from 0.605 to 0.68.
    layout_rows();
}

void c_ui_element_confirm_cancel_dialog_basic::set_confirm_button(mm_ui_context& ctx, const mm_string& tooltip_text,
                                                                  const mm_string& sprite)
{
    if (confirm_button == nullptr)
        return;
    // Only the look changes; the button goes on pushing the command it was created with.
    set_button_tooltip(ctx, *confirm_button, tooltip_text);
    confirm_button->set_icon(ctx, sprite);
}

void c_ui_element_confirm_cancel_dialog_basic::set_cancel_button(mm_ui_context& ctx, const mm_string& tooltip_text,
                                                                 const mm_string& sprite)
{
    // Null when the dialog was made without a cancel button, or before init.
    if (cancel_button == nullptr)
        return;
    set_button_tooltip(ctx, *cancel_button, tooltip_text);
    cancel_button->set_icon(ctx, sprite);
}
