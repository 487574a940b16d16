/*
 * Builds and runs the dialog that asks for a file name. init makes the parts from top to bottom,
 * each placed from the measured height of the prompt, and starts the dialog hidden. set_shown only
 * notes that the keyboard is wanted; the next update hands it to the edit box. The tick and the
 * edit box share one command, so the owner handles a single confirm.
 */
#include "game/editors/vehicle/ui/dialogs/c_ui_element_save_new_file_dialog.h"

#include "engine/ui/mm_ui.h"
#include "engine/ui/mm_ui_context.h"
#include "engine/ui/ui_give_keyboard.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"
#include "engine/ui/widgets/popups/c_ui_element_confirm_cancel_dialog_basic.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/services/localisation/c_localisation_table.h"

#include <cmath>

namespace
{

using basic_dialog = c_ui_element_confirm_cancel_dialog_basic;

constexpr uint32_t text_cancel = 433;
constexpr uint32_t text_save = 633;
constexpr float editbox_height = 0.075f;

} // namespace

c_ui_element_save_new_file_dialog::c_ui_element_save_new_file_dialog(const mm_string& prompt_value, uint32_t confirm,
                                                                     uint32_t cancel)
    : prompt(prompt_value), confirm_command(confirm), cancel_command(cancel)
{
}

void c_ui_element_save_new_file_dialog::init(mm_ui_context& ctx)
{
    c_ui_element_view_container::init(ctx);
    hidden_offset = mm_vec2{0.0f, -0.14f};
    // Runs this class's override, so the dialog starts hidden and with no focus request.
    set_shown(false, true);
    const mm_string save = localisation_get_text(text_save);
    // The parts must exist before the lines below move them and read the prompt's height.
    basic_dialog::make_texts(ctx, *this, save, prompt, title_text, divider_top, prompt_text, divider_bottom);
    divider_top->y = -0.165f;
    prompt_text->y = -0.215f;
    // The prompt's box fits its lines, so a long prompt pushes everything below it down.
    float y = -0.215f - (prompt_text->height + 0.025f);
    name_editbox = add_child(ctx, new c_ui_element_editbox(0.0f, y, basic_dialog::dialog_width, editbox_height, 0,
                                                           mm_string(), confirm_command));
    y -= editbox_height + 0.05f;
    divider_bottom->y = y;
    y -= 0.025f;
    cancel_button = basic_dialog::make_button(ctx, *this, -0.21f, "action_cross", cancel_command,
                                              localisation_get_text(text_cancel));
    confirm_button = basic_dialog::make_button(ctx, *this, 0.14f, "action_tick", confirm_command, save);
    cancel_button->y = y;
    confirm_button->y = y;
    width = basic_dialog::dialog_width;
    // y is now the top of the buttons, so taking off their diameter gives the bottom edge, and its
    // absolute value is the height.
    height = std::fabs(y - basic_dialog::button_diameter);
}

void c_ui_element_save_new_file_dialog::update(mm_platform& platform, mm_ui_context& ctx)
{
    c_ui_element_view_container::update(platform, ctx);
    if (!focus_pending)
        return;
    // Cleared before the edit box is looked up, so a request is tried once and not repeated every
    // update when there is no box.
    focus_pending = false;
    auto* entry = name_editbox != nullptr ? name_editbox->content : nullptr;
    if (entry == nullptr)
        return;
    ui_give_keyboard(ctx, *entry);
}

void c_ui_element_save_new_file_dialog::set_shown(bool value, bool immediate)
{
    c_ui_element_view_container::set_shown(value, immediate);
    // Every call with true asks again, even when the dialog is already shown.
    focus_pending = value;
}

void c_ui_element_save_new_file_dialog::apply_alpha(mm_ui_context& ctx, uint8_t value)
{
    // The parts are listed by hand, so a new child must be added here to fade with the rest. They
    // are null until init has made them, and an earlier call skips them.
    c_ui_element_composite_ext* parts[] = {name_editbox,   title_text,    prompt_text,   divider_top,
                                           divider_bottom, cancel_button, confirm_button};
    for (c_ui_element_composite_ext* part : parts)
        if (part != nullptr)
            part->set_alpha(ctx, value);
}
