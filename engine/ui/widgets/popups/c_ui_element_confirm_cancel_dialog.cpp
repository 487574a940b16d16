/*
 * Asks for confirmation of a file action, using the basic dialog's static helpers for its texts
 * and buttons so that both dialogs look alike. init creates these parts hidden but leaves the rows
 * unplaced; set_preview swaps the picture and then stacks the rows, so it has to run after init
 * and before the dialog is shown, even with a null entry.
 */
#include "engine/ui/widgets/popups/c_ui_element_confirm_cancel_dialog.h"

#include "engine/ui/mm_ui_services.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/files/c_ui_element_file_thumbnail.h"
#include "engine/ui/widgets/popups/c_ui_element_confirm_cancel_dialog_basic.h"
#include "engine/ui/widgets/visuals/c_ui_element_image.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"

namespace
{

// The basic dialog's source defines the same two text ids; keep them equal so that both show the
// same tooltips.
constexpr uint32_t text_cancel = 433;
constexpr uint32_t text_confirm = 434;

using basic_dialog = c_ui_element_confirm_cancel_dialog_basic;

} // namespace

c_ui_element_confirm_cancel_dialog::c_ui_element_confirm_cancel_dialog(const mm_string& title_value,
                                                                       const mm_string& message,
                                                                       uint32_t confirm_command,
                                                                       uint32_t cancel_command)
    : title(title_value), text(message), confirm_event_id(confirm_command), cancel_event_id(cancel_command)
{
}

void c_ui_element_confirm_cancel_dialog::init(mm_ui_context& ctx)
{
    c_ui_element_view_container::init(ctx);
    hidden_offset = mm_vec2{0.0f, -0.14f};
    // Hidden without animation, so nothing is seen before the owner shows the dialog.
    set_shown(false, true);
    basic_dialog::make_texts(ctx, *this, title, text, title_text, separator_top, body_text, separator_bottom);
    cancel_button = basic_dialog::make_button(ctx, *this, -0.21f, "action_cross", cancel_event_id,
                                              ui_services().get_text(text_cancel));
    confirm_button = basic_dialog::make_button(ctx, *this, 0.14f, "action_tick", confirm_event_id,
                                               ui_services().get_text(text_confirm));
    width = basic_dialog::dialog_width;
}

void c_ui_element_confirm_cancel_dialog::set_preview(mm_ui_context& ctx, c_ui_element_file_thumbnail* entry)
{
    preview_source = entry;
    if (preview != nullptr)
        remove_child(ctx, preview);
    // Cleared because an entry without an image creates no replacement, and layout_rows and
    // apply_alpha would otherwise use the removed child.
    preview = nullptr;
    if (entry != nullptr && entry->image != nullptr)
    {
        // The picture is loaded anew from the tile's path, file system and root, so the tile keeps
        // its own image element.
        const c_ui_element_image& source = *entry->image;
        preview = c_ui_element_image::make_from_file(0.0f, 0.0f, preview_size, preview_size, source.path,
                                                     source.file_system, source.root_kind,
                                                     mm_color8{255, 255, 255, 255});
        add_leaf_child(ctx, preview);
    }
    layout_rows();
}

void c_ui_element_confirm_cancel_dialog::layout_rows()
{
    // No title means init has not run and there are no rows to place.
    if (title_text == nullptr)
        return;
    title_text->y = 0.0f;
    separator_top->y = -0.165f;
    body_text->y = -0.265f;
    // Rows run downwards with y falling. A message 0.075 high ends at -0.34; a 0.4 preview then
    // starts at -0.39 and ends at -0.79, the separator lies at -0.89, the buttons at -0.915, and
    // the height becomes 1.055. Without a preview it is 0.605.
    float y = -0.265f - body_text->height;
    if (preview != nullptr)
    {
        preview->y = y - 0.05f;
        y = y - 0.05f - preview->height;
    }
    y -= 0.1f;
    separator_bottom->y = y;
    y -= 0.025f;
    cancel_button->y = y;
    confirm_button->y = y;
    height = -(y - basic_dialog::button_diameter);
}

void c_ui_element_confirm_cancel_dialog::apply_alpha(mm_ui_context& ctx, uint8_t value)
{
    c_ui_element_composite_ext* parts[] = {title_text,     body_text,     separator_top, separator_bottom,
                                           confirm_button, cancel_button, preview};
    // The null test covers a missing preview as well as calls made before init has created the
    // parts.
    for (c_ui_element_composite_ext* part : parts)
        if (part != nullptr)
            part->set_alpha(ctx, value);
}
