#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/net/workshop/c_steam_ugc_query_handler.h"
#include "engine/ui/widgets/containers/c_ui_element_view_container.h"

#include <cstdint>

class c_ui_element_loading_icon;
class c_ui_element_point_button;
class c_ui_element_rectangle;
class c_ui_element_rectangle_button;
class c_ui_element_scroll_container;
class c_ui_element_text;

// The screen on which the player chooses whether an upload becomes a new Workshop item or
// replaces one of the player's published vehicles: "UPLOAD NEW VEHICLE" first, then those
// items newest update first, filled page by page while a spinner turns. The entries raise
// their commands; the editor reads the chosen one from `selected_item`.
class c_ui_vehicle_editor_workshop_chooser_view : public c_ui_element_view_container
{
public:
    // One row of the list: the new-item entry, or a published item with its title and the
    // time of its last update.
    class workshop_list_item : public c_ui_element_composite_ext
    {
    public:
        // Children made by init.
        c_ui_element_rectangle_button* item_button = nullptr;
        c_ui_element_text* title_text = nullptr;
        // Published items only.
        c_ui_element_text* date_text = nullptr;
        mm_string title;
        // Seconds since 1970.
        uint32_t time_updated = 0;
        uint64_t published_file_id = 0;
        mm_string description;
        // Comma-separated.
        mm_string tags;
        uint8_t is_new_item = 1;
        // What a published item's button raises (the view's item command).
        uint32_t item_command = 15;

        // A new-item entry at (0, 0); the caller fills the item's values before adding it.
        workshop_list_item(float box_width, float box_height);

        // The button over the whole row and its texts.
        void init(mm_ui_context& ctx) override;
        // The button, the title and the date.
        void set_alpha(mm_ui_context& ctx, uint8_t value) override;
    };

    // Raised by the new-item entry.
    static constexpr uint32_t command_workshop_new_item = 16;
    static constexpr float panel_width = 2.4f;
    static constexpr float panel_height = 1.8f;
    static constexpr float entry_width = 1.56f;
    static constexpr float new_entry_height = 0.14f;
    static constexpr float item_entry_height = 0.19f;

    // Children made by init.
    c_ui_element_loading_icon* loading_icon = nullptr;
    uint8_t query_pending = 0;
    c_ui_element_scroll_container* item_list = nullptr;
    c_ui_element_text* title_text = nullptr;
    c_ui_element_text* description_text = nullptr;
    c_ui_element_rectangle* divider = nullptr;
    c_ui_element_point_button* back_button = nullptr;
    // Raised by a published item's entry, and by Back.
    uint32_t item_command = 0;
    uint32_t back_command = 0;
    c_steam_ugc_query_handler query;
    // The context of init, which the query's answers are laid out with.
    mm_ui_context* ui_context = nullptr;
    // The published item clicked last; null after a refresh or a click on the new-item entry.
    workshop_list_item* selected_item = nullptr;

    // Centred, 2.4 x 1.8; hidden until its owner shows it.
    c_ui_vehicle_editor_workshop_chooser_view(uint32_t item, uint32_t back);

    // Heading, list with the new-item entry, Back and the spinner, hidden at once.
    void init(mm_ui_context& ctx) override;
    // The query goes first, so that no answer reaches the children being released.
    void release(mm_ui_context& ctx) override;
    // Ends the wait of a query that failed, which answers nothing; keeps the spinner's alpha.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    // A click in the list selects its published item, or clears the selection.
    void on_child_click(mm_ui_context& ctx, c_ui_element_composite_ext* sender, uint32_t arg) override;
    // The texts, divider, list and Back; the spinner only while a query is pending.
    void apply_alpha(mm_ui_context& ctx, uint8_t value) override;

    // Empties the list down to the new-item entry and asks for the player's published
    // vehicles again; ignored while an answer is awaited.
    void refresh();
    // The query's answer for one page.
    static void on_query_results(const mm_queue<workshop_item_details>& results, void* view);
    // Appends a published item's entry.
    void add_entry(mm_ui_context& ctx, const mm_string& item_title, uint32_t item_time_updated, uint64_t file_id,
                   const mm_string& item_description, const mm_string& item_tags);
};
