#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/ui/widgets/containers/c_ui_element_view_container.h"

#include <cstdint>

class c_ui_element_file_thumbnail;
class c_ui_element_image;
class c_ui_element_point_button;
class c_ui_element_rectangle;
class c_ui_element_text;

// The confirmation dialog of a file action (delete, overwrite): the parts of the basic
// confirm dialog with both buttons always, and a copy of the chosen file's preview between
// the message and the buttons. It is not modal. Its rows are laid out by set_preview,
// which owners call before showing it.
class c_ui_element_confirm_cancel_dialog : public c_ui_element_view_container
{
public:
    static constexpr float preview_size = 0.4f;

    mm_string title;
    mm_string text;
    // Children.
    c_ui_element_text* title_text = nullptr;
    c_ui_element_text* body_text = nullptr;
    c_ui_element_rectangle* separator_top = nullptr;
    c_ui_element_rectangle* separator_bottom = nullptr;
    c_ui_element_point_button* confirm_button = nullptr;
    c_ui_element_point_button* cancel_button = nullptr;
    // Child or null.
    c_ui_element_image* preview = nullptr;
    uint32_t confirm_event_id = 0;
    uint32_t cancel_event_id = 0;
    // The tile last passed to set_preview; not owned.
    c_ui_element_file_thumbnail* preview_source = nullptr;

    c_ui_element_confirm_cancel_dialog(const mm_string& title_value, const mm_string& message,
                                       uint32_t confirm_command, uint32_t cancel_command);

    void init(mm_ui_context& ctx) override;
    void apply_alpha(mm_ui_context& ctx, uint8_t value) override;

    // Replaces the preview with one read from the same file as the tile's (none for null)
    // and lays the rows out.
    void set_preview(mm_ui_context& ctx, c_ui_element_file_thumbnail* entry);

private:
    void layout_rows();
};
