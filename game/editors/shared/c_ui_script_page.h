#pragma once

#include "engine/ui/widgets/containers/c_ui_element_view_container.h"

#include <cstdint>

class c_ui_element_editbox_adv;
class c_ui_element_editbox_adv_text;
class c_ui_element_point_button;
class c_ui_element_rounded_rectangle;
class c_ui_element_text;

// What tells the script page of one editor from the other's.
struct script_page_values
{
    // Longest script in bytes.
    uint32_t max_length;
    // After the length in the counter.
    const char* counter_suffix;
    // Pushed by the Done button.
    uint32_t done_command;
};

inline constexpr script_page_values script_page_microprocessor{4096, " / 4096", 12};
inline constexpr script_page_values script_page_playlist{131071, "/131071", 2};

// The script page of the script editors: the code box, the caret's line and character, the
// length against the limit, "Check Errors" (the text run once in a scratch microcontroller
// state, the first error shown) and Done. The page keeps no copy of the text: its owner reads
// and writes the edit text.
class c_ui_script_page : public c_ui_element_view_container
{
public:
    static constexpr uint32_t rest_color = 0xff4f5152;
    static constexpr uint32_t error_color = 0xff0000dc;
    static constexpr uint32_t success_color = 0xff82f43c;
    static constexpr uint32_t readout_color = 0xffe6e6e6;
    static constexpr float flash_step = 1.0f / 60.0f;
    static constexpr const char* no_errors_text = "no errors detected";

    script_page_values values;
    // Children.
    c_ui_element_editbox_adv* edit_box = nullptr;
    c_ui_element_point_button* done_button = nullptr;
    c_ui_element_point_button* check_button = nullptr;
    c_ui_element_text* error_text = nullptr;
    c_ui_element_rounded_rectangle* error_bar = nullptr;
    c_ui_element_text* position_text = nullptr;
    c_ui_element_text* length_text = nullptr;
    // The check result's colour fades from this one to the rest colour as the timer runs out.
    uint32_t flash_color = rest_color;
    float flash_timer = 0.0f;

    c_ui_script_page(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind,
                     const script_page_values& page_values);

    // Starts hidden.
    void init(mm_ui_context& ctx) override;
    // The fade of the check result, the caret readout and the length counter.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    void apply_alpha(mm_ui_context& ctx, uint8_t value) override;

    // The edit text element, or null before init.
    c_ui_element_editbox_adv_text* edit_text() const;
    // Shows the result text (laid out again only when it changed).
    void set_result_text(mm_ui_context& ctx, const mm_string& text);
    // Puts a script in the box with a fresh result: none (null) shows an empty box, an empty
    // one `default_text`. A script longer than the box is shown cut.
    void show_script(mm_ui_context& ctx, const mm_string* script, const char* default_text);
    // The box's text for its owner to store, or null when there is nothing to store: before
    // init, or while a cut script stands unedited, which keeps the owner's whole text.
    const mm_string* edited_text() const;

private:
    bool shown_cut_ = false;
    mm_string cut_text_;
};

// The check button's callback (`page` is the c_ui_script_page; nothing when null): runs the
// edit text once in a fresh microcontroller script state and shows its first error in red,
// or "no errors detected" in green, flashing.
void script_tab_check_errors(mm_ui_context& ctx, void* page);
