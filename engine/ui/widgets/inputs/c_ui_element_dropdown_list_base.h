#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"
#include "engine/ui/widgets/containers/c_ui_element_view_container.h"

#include <cstdint>

class c_ui_element_background;
class c_ui_element_icon_rectangle;
class c_ui_element_rectangle;
class c_ui_element_rectangle_button;
class c_ui_element_rotation_image;
class c_ui_element_rounded_rectangle;
class c_ui_element_scroll_container;
class c_ui_element_text;

// What every dropdown list shares whatever its value type: the closed box showing the
// selected option's label, the list of rows that opens below it (above it near the bottom
// of the screen), the keyboard, type-ahead and gamepad handling while open, and the three
// ways a change reaches the owner (change callback, UI command code, handler's click).
// c_ui_element_dropdown_list<T> adds the values.
//
// The open list draws in the overlay pass with clipping off and answers the overlay hit
// test, and an invisible click catcher covers the screen behind it, so while open the
// dropdown takes every pointer event; it also makes itself the modal element every step,
// which keeps the gamepad among its rows. Selecting through set_value or select_index
// tells nobody. Options are added after init and never removed.
class c_ui_element_dropdown_list_base : public c_ui_element_composite_ext
{
public:
    using change_callback_function = void (*)(mm_ui_context& ctx, void* user_data);

    // The panel of rows; open exactly while shown. It draws only in the overlay pass.
    class list_box : public c_ui_element_view_container
    {
    public:
        // Owned children made by init, at the list box's size.
        c_ui_element_rectangle* background = nullptr;
        c_ui_element_scroll_container* scroll_container = nullptr;

        list_box(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind);

        void init(mm_ui_context& ctx) override;
        // Nothing: the open list is drawn over the whole tree.
        void render(mm_platform& platform, mm_ui_context& ctx, mm_camera& camera, float x, float y) override;
        // The rows with the clip stack cleared, so a list opened in a clipped panel shows whole.
        void render_overlay(mm_platform& platform, mm_ui_context& ctx, mm_camera& camera, float x,
                            float y) override;
        void apply_alpha(mm_ui_context& ctx, uint8_t value) override;
    };

    // One option's row: a button over the label, with a rounded frame while highlighted by
    // the keyboard. Its button pushes the dropdown's command code on release.
    class list_item : public c_ui_element_composite_ext
    {
    public:
        mm_string label;
        // Owned children made by init.
        c_ui_element_rectangle_button* button = nullptr;
        c_ui_element_text* text = nullptr;
        c_ui_element_rounded_rectangle* marker = nullptr;
        uint32_t event_id = 0;
        bool highlighted = false;

        list_item(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind,
                  const mm_string& option_label, uint32_t command);

        // The row grows to the wrapped label's height, never below its given height.
        void init(mm_ui_context& ctx) override;
        // The button and the text at the alpha; the frame only while highlighted.
        void set_alpha(mm_ui_context& ctx, uint8_t value) override;
    };

    // Owned children made by init, in child order after the catcher.
    c_ui_element_background* click_catcher = nullptr;
    c_ui_element_rectangle* box = nullptr;
    c_ui_element_rectangle_button* button = nullptr;
    c_ui_element_rectangle* accent_bar = nullptr;
    c_ui_element_composite_ext* arrow_holder = nullptr;
    c_ui_element_rotation_image* arrow = nullptr;
    c_ui_element_icon_rectangle* outline = nullptr;
    c_ui_element_text* label = nullptr;
    list_box* list_box_element = nullptr;
    float max_list_height = 0.0f;
    mm_queue<mm_string> labels;
    uint32_t selected_index = 0;
    // Pushed on every change; 0 pushes nothing.
    uint32_t event_id = 0;
    // Called on every change; set by the owner (borrowed).
    change_callback_function change_callback = nullptr;
    void* user_data = nullptr;
    // What was typed since the list opened or the last failed match, in lower case.
    mm_string typed_text;
    uint32_t typing_idle_steps = 0;

    c_ui_element_dropdown_list_base(float x_offset, float y_offset, float box_width, float box_height,
                                    uint32_t anchor_kind, uint32_t command, float list_height_limit);

    void init(mm_ui_context& ctx) override;
    // State colours, the idle count and the modal claim while open, and where the list opens.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    // While open, the same as hit_test: the dropdown then takes every point.
    mm_ui_element* hit_test_overlay(float x, float y) override;
    // While open: Down, Up, Enter, Control+V and Control+C; every key is taken.
    bool on_key(mm_platform& platform, mm_ui_context& ctx, mm_ui_command_queue& events, e_key_code key,
                uint32_t action) override;
    // While open: Down and Up repeat.
    bool on_key_repeat(mm_ui_context& ctx, mm_ui_command_queue& events, e_key_code key) override;
    // While open: the typed character goes to type-ahead.
    bool on_char(mm_ui_context& ctx, mm_ui_command_queue& events, uint32_t code_point) override;
    // While open and modal: the pad's Back closes the list.
    bool on_gamepad_button(mm_ui_context& ctx, mm_ui_command_queue& events, uint32_t pad, uint32_t pad_button,
                           uint32_t action) override;
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;
    // Swallowed while open, so the panel behind never scrolls; otherwise passed on.
    void on_child_scroll(mm_ui_context& ctx, c_ui_element_composite_ext* sender, int32_t wheel) override;
    // A row picked, the catcher clicked (close) or the box clicked; the handler always hears.
    void on_child_click(mm_ui_context& ctx, c_ui_element_composite_ext* sender, uint32_t arg) override;

    uint32_t option_count() const { return labels.size(); }
    bool is_open() const;

    // Silent selection by position; an index beyond the options changes nothing.
    void select_index(mm_ui_context& ctx, uint32_t index);

    // The keyboard's steps, wrapping at both ends; each commits at once and notifies.
    // Nothing on an empty dropdown.
    void select_next(mm_ui_context& ctx, mm_ui_command_queue& events);
    void select_previous(mm_ui_context& ctx, mm_ui_command_queue& events);
    // Adds the text to the typed text and selects the first option whose label begins with
    // it (ASCII letters in either case); with no such option the typed text starts again.
    void type_ahead(mm_ui_context& ctx, const mm_string& text, mm_ui_command_queue& events);
    // The box button's click callback (user data: the dropdown): opens or closes at once.
    static void toggle_list(mm_ui_context& ctx, void* dropdown);
    // Moves the list's target scroll so the selected row is centred where the range allows.
    void scroll_to_selected();

protected:
    // Appends a label and its row; the first one becomes the shown label.
    void add_option_label(mm_ui_context& ctx, const mm_string& option_label);

private:
    void show_label(mm_ui_context& ctx, const mm_string& text);
    // The notifying selection of the keyboard steps.
    void select_and_notify(mm_ui_context& ctx, uint32_t index, mm_ui_command_queue& events);
    void set_highlight(uint32_t index);
    void clear_highlights();
    void forget_typing();
    // Hides the list and the catcher at once and gives up the modal claim.
    void close_list(mm_ui_context& ctx);
    void update_state_colors(mm_ui_context& ctx);
    void place_list(mm_platform& platform);
};
