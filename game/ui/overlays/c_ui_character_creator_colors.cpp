/*
 * Takes the character editor through one colour edit: a colour button opens the shared picker, and
 * the edit ends by giving either the picked colour or the one it replaced. Between the two ends
 * the picker alone holds the colours, and both ends hide it and unmark the buttons. Without a
 * picker, opening does nothing and both ends give 0xffffffff.
 */
#include "game/ui/overlays/c_ui_character_creator.h"

#include "game/ui/overlays/c_ui_color_button.h"
#include "game/ui/overlays/c_ui_color_picker.h"

namespace
{

// The character editor's Apply codes, by colour button in member order.
constexpr int32_t apply_codes[c_ui_character_creator::color_button_count] = {20, 21, 22, 23, 24, 25, 27, 28, 26};

} // namespace

int32_t c_ui_character_creator::color_apply_code(e_color_button button)
{
    // The codes do not follow the index at the end of the table: hat (5) gives 25, glasses (6) 27,
    // mask (7) 28 and clothing (8) 26. An index out of range gives 0.
    return button < color_button_count ? apply_codes[button] : 0;
}

void c_ui_character_creator::open_color_picker(mm_ui_context& ctx, e_color_button button, uint32_t present_colour)
{
    if (color_picker == nullptr || button >= color_button_count)
        return;
    color_picker->set_visible(true);
    color_picker->set_apply_command(uint32_t(color_apply_code(button)));
    color_picker->set_color(ctx, present_colour, true);
    // The mask has to be in place before set_sections, which reads it to stack the sections.
    color_picker->section_mask =
        button == color_button_skin ? c_ui_color_picker::section_preset_1 : ~c_ui_color_picker::section_preset_1;
    color_picker->set_sections(ctx);
    deselect_color_buttons(ctx);
    if (color_buttons[button] != nullptr)
        color_buttons[button]->set_selected(ctx, true);
}

uint32_t c_ui_character_creator::apply_color_picker(mm_ui_context& ctx)
{
    if (color_picker == nullptr)
        return 0xffffffff;
    color_picker->set_visible(false);
    color_picker->add_recent_color(ctx);
    deselect_color_buttons(ctx);
    return color_picker->current_color;
}

uint32_t c_ui_character_creator::cancel_color_picker(mm_ui_context& ctx)
{
    if (color_picker == nullptr)
        return 0xffffffff;
    color_picker->set_visible(false);
    deselect_color_buttons(ctx);
    return color_picker->previous_color;
}
