#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/ui/widgets/containers/c_ui_element_view_container.h"

#include <cstdint>

class c_ui_element_point_button;
class c_ui_element_rectangle;
class c_ui_element_text;

// A dialog that asks to confirm or cancel: a title, a message and up to two round buttons,
// a tick that pushes `confirm_event_id` and a cross that pushes `cancel_event_id`, each
// with a tooltip. A click does not close the dialog: the owning screen reacts to the
// command and hides it. While shown the dialog is the UI's modal element, so the pad's back
// action closes it. It starts hidden.
class c_ui_element_confirm_cancel_dialog_basic : public c_ui_element_view_container
{
public:
    static constexpr float dialog_width = 0.8f;
    static constexpr float button_diameter = 0.14f;

    mm_string text;
    c_ui_element_text* body_text = nullptr;
    c_ui_element_rectangle* separator_top = nullptr;
    c_ui_element_rectangle* separator_bottom = nullptr;
    uint32_t confirm_event_id = 0;
    uint32_t cancel_event_id = 0;
    c_ui_element_text* title_text = nullptr;
    mm_string title;
    // Children, or null without them.
    c_ui_element_point_button* confirm_button = nullptr;
    c_ui_element_point_button* cancel_button = nullptr;
    bool has_cancel_button = true;
    bool has_confirm_button = true;

    c_ui_element_confirm_cancel_dialog_basic(const mm_string& title_value, const mm_string& message, bool with_cancel,
                                             bool with_confirm, uint32_t confirm_command, uint32_t cancel_command);

    void init(mm_ui_context& ctx) override;
    // The container's update, then the dialog is the modal element exactly while shown.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    // The back action of the pad, pressed while the dialog is shown and modal, hides it
    // with the animation. Never reported as used.
    bool on_gamepad_button(mm_ui_context& ctx, mm_ui_command_queue& commands, uint32_t device, uint32_t button,
                           uint32_t action) override;
    void apply_alpha(mm_ui_context& ctx, uint8_t value) override;

    void set_title(mm_ui_context& ctx, const mm_string& value, mm_color8 color);
    void set_text(mm_ui_context& ctx, const mm_string& value, mm_color8 color);
    // A new tooltip text and icon for the tick or the cross; nothing for a dialog without it.
    void set_confirm_button(mm_ui_context& ctx, const mm_string& tooltip_text, const mm_string& sprite);
    void set_cancel_button(mm_ui_context& ctx, const mm_string& tooltip_text, const mm_string& sprite);

    // The parts both confirm dialogs share, made as children of `dialog`: the title, the
    // separators and the message.
    static void make_texts(mm_ui_context& ctx, c_ui_element_view_container& dialog, const mm_string& title_value,
                           const mm_string& message, c_ui_element_text*& title_out,
                           c_ui_element_rectangle*& separator_top_out, c_ui_element_text*& body_out,
                           c_ui_element_rectangle*& separator_bottom_out);
    // A round button at the top centre, x from the middle, with a tooltip below it.
    static c_ui_element_point_button* make_button(mm_ui_context& ctx, c_ui_element_view_container& dialog, float x,
                                                  const char* sprite, uint32_t command, const mm_string& tooltip_text);
    // The tooltip of a dialog button.
    static void set_button_tooltip(mm_ui_context& ctx, c_ui_element_point_button& button,
                                   const mm_string& tooltip_text);
    // Stores the text and colour in the element, laying out or recolouring only what changed.
    static void change_text(mm_ui_context& ctx, c_ui_element_text& element, const mm_string& value,
                            mm_color8 color);

private:
    void layout_rows();
};
