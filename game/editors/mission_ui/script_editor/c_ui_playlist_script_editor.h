#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/ui/widgets/containers/c_ui_element_view_container.h"
#include "game/editors/shared/c_ui_script_help_page.h"
#include "game/editors/shared/c_ui_script_page.h"
#include "game/editors/shared/script_help_entries.h"

#include <cstdint>

class c_playlist_script_instance;
class c_ui_element_tab_button_group;

// The mission editor's addon script editor: twelve tabs in two rows, "Script" (the code page)
// and eleven read-only pages of the addon scripting reference. The playlist's script goes
// back from the edit text when the editor's mode is left (write_back).
class c_ui_playlist_script_editor : public c_ui_element_view_container
{
public:
    static constexpr uint32_t tab_count = 12;
    static constexpr uint32_t row_length = 6;
    static constexpr float view_width = 2.4f;
    static constexpr float view_height = 1.66f;
    static constexpr float tab_row_height = 0.075f;
    static constexpr float row_gap = 0.05f;

    // One reference page: tab k shows the data file's page named by the tab table.
    template <uint32_t k>
    class reference_tab : public c_ui_script_help_page
    {
    public:
        static_assert(k >= 1 && k < tab_count);
        reference_tab(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind)
            : c_ui_script_help_page(x_offset, y_offset, box_width, box_height, anchor_kind,
                                    script_help_find_page(tab_page_names[k]))
        {
        }
    };

    using script_tab = c_ui_script_page;
    using general_tab = reference_tab<1>;
    using matrices_tab = reference_tab<2>;
    using callbacks_tab = reference_tab<3>;
    using functions_tab = reference_tab<4>;
    using examples_tab = reference_tab<5>;
    using ui_tab = reference_tab<6>;
    using objects_tab = reference_tab<7>;
    using vehicles_tab = reference_tab<8>;
    using ai_tab = reference_tab<9>;
    using game_tab = reference_tab<10>;
    using misc_tab = reference_tab<11>;

    // Per tab: its label and the name of its page in the help data (none for the script).
    static constexpr uint32_t tab_text_ids[tab_count] = {1746, 531, 1392, 1393, 1391, 1394,
                                                         2029, 2030, 2031, 1929, 2032, 1385};
    static constexpr const char* tab_page_names[tab_count] = {
        nullptr, "general", "matrices", "callbacks", "functions", "examples",
        "ui",    "objects", "vehicles", "ai",        "game",      "misc"};

    // Children.
    script_tab* script_page = nullptr;
    general_tab* general_page = nullptr;
    matrices_tab* matrices_page = nullptr;
    callbacks_tab* callbacks_page = nullptr;
    functions_tab* functions_page = nullptr;
    examples_tab* examples_page = nullptr;
    ui_tab* ui_page = nullptr;
    objects_tab* objects_page = nullptr;
    vehicles_tab* vehicles_page = nullptr;
    ai_tab* ai_page = nullptr;
    game_tab* game_page = nullptr;
    misc_tab* misc_page = nullptr;
    c_ui_element_tab_button_group* tab_row_1 = nullptr;
    c_ui_element_tab_button_group* tab_row_2 = nullptr;
    // The playlist's script record shown; not owned, null between uses.
    c_playlist_script_instance* script_record = nullptr;

    c_ui_playlist_script_editor();

    void init(mm_ui_context& ctx) override;
    void apply_alpha(mm_ui_context& ctx, uint8_t value) override;

    // Shows the record's script (the default addon script when it has none) on the Script
    // tab, or clears the page for null. Showing the record already shown changes nothing.
    void set_script(mm_ui_context& ctx, c_playlist_script_instance* record);
    // Copies the edit text into the shown record when it is `edited`, the playlist being
    // edited. A script longer than the page holds stays whole while its cut text is
    // unedited, so opening and closing a loaded addon's script loses nothing.
    void write_back(const c_playlist_script_instance* edited);

    // Page k of the tab table (0 the script page), or null before init.
    c_ui_element_view_container* page(uint32_t k) const;

    // The tab buttons' callbacks; `editor` is the panel, nothing when null.
    template <uint32_t k>
    static void select_tab(mm_ui_context& ctx, void* editor);

private:
    // Marks tab k's button alone over both rows and shows its page, animated.
    void show_tab(uint32_t k);

};

template <uint32_t k>
void c_ui_playlist_script_editor::select_tab(mm_ui_context&, void* editor)
{
    static_assert(k < tab_count);
    if (editor != nullptr)
        static_cast<c_ui_playlist_script_editor*>(editor)->show_tab(k);
}
