#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/net/workshop/c_steam_ugc_query_handler.h"
#include "engine/templates/mm_queue.h"
#include "engine/ui/widgets/containers/c_ui_element_view_container.h"
#include "game/ui/settings/c_ui_main_menu_settings_view.h"
#include "game/ui/settings/settings_tab_fade.h"

#include <cstdint>
#include <string>

class c_application_data;
class c_ui_element_capsule_tooltip;
class c_ui_element_editbox;
class c_ui_element_heading;
class c_ui_element_icon_rectangle;
class c_ui_element_list_container;
class c_ui_element_loading_icon;
class c_ui_element_rectangle_button;
class c_ui_element_rounded_rectangle;
class c_ui_element_scroll_container;
class mm_file_system;

// The languages to choose from, in three sections: the built-in English, translations of
// subscribed Workshop items and the player's own in "data/languages". The main menu's tab
// also makes new translations and offers the upload of the player's own; the pause menu's
// only says that languages are chosen in the main menu.
class c_ui_main_menu_settings_view::language_tab : public c_ui_element_composite_ext
{
public:
    class language_option;
    class warning_icon;
    class warning_text;
    class new_language_dialog;

    // Row kinds.
    static constexpr uint32_t kind_official = 0;
    static constexpr uint32_t kind_saved = 1;
    static constexpr uint32_t kind_workshop = 3;
    // File roots of a translation: the built-in English, an absolute path, the user folder.
    static constexpr uint32_t store_builtin = 1;
    static constexpr uint32_t store_absolute = 3;
    static constexpr uint32_t store_user = 4;
    static constexpr uint32_t no_selection = UINT32_MAX;
    // Where the player's own translations lie in the user data folder.
    static constexpr const char* own_folder = "data/languages";

    // A subscribed item waiting to become a row.
    struct workshop_item
    {
        std::u16string folder;
        mm_string title;
    };

    settings_tab_fade fade;
    c_ui_element_heading* heading = nullptr;
    c_ui_element_loading_icon* loading_icon = nullptr;
    bool workshop_busy = false;
    c_ui_element_text* menu_only_note = nullptr;
    c_ui_element_scroll_container* language_list = nullptr;
    c_ui_element_heading* available_heading = nullptr;
    c_ui_element_point_button* refresh_button = nullptr;
    c_ui_element_point_button* new_button = nullptr;
    c_ui_element_list_container* official_list = nullptr;
    c_ui_element_list_container* workshop_list = nullptr;
    c_ui_element_list_container* saved_list = nullptr;
    warning_text* incomplete_note = nullptr;
    bool is_main_menu = true;
    uint32_t select_command = 0;
    uint32_t upload_command = 0;
    mm_string current_file_name;
    uint32_t current_store = store_builtin;
    mm_queue<workshop_item> pending_workshop_items;
    c_steam_ugc_query_handler workshop_query;
    // Every row in list order (owned by the section lists), and the one clicked last.
    mm_queue<language_option*> options;
    uint32_t selected = no_selection;

    language_tab(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind,
                 bool main_menu, uint32_t select, uint32_t upload);

    void init(mm_ui_context& ctx) override;
    // The fade, then the Workshop results that arrived become rows.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;

    // Lists the three sections again and starts the Workshop query; main menu only.
    void refresh_list(mm_file_system& files, mm_ui_context& ctx, c_application_data& data);
    // A page of the subscribed items; `tab` is the tab.
    static void on_workshop_query_result(const mm_queue<workshop_item_details>& results, void* tab);
    // Pending Workshop items whose files read become rows.
    void add_workshop_languages(mm_file_system& files, mm_ui_context& ctx);
    // The row clicked last; null while none is.
    language_option* selected_option() const;
    // A row of this tab was clicked.
    void select(const language_option* row);

private:
    void remove_rows(mm_ui_context& ctx, c_ui_element_list_container& list);
    language_option* add_row(mm_ui_context& ctx, c_ui_element_list_container& list, const mm_string& name,
                             const mm_string& warning, uint32_t kind, bool incomplete, const mm_string& path,
                             uint64_t workshop_id);
    c_ui_element_heading* add_section_heading(mm_ui_context& ctx, c_ui_element_list_container& list,
                                              uint32_t text);
    // Stacks the sections again.
    void lay_out(mm_ui_context& ctx);
    // The file system the Workshop rows are read from; set by refresh_list.
    mm_file_system* files = nullptr;
};

// A pulsing warning sign with an optional tooltip, shown while its hit box is hovered.
class c_ui_main_menu_settings_view::language_tab::warning_icon : public c_ui_element_composite_ext
{
public:
    c_ui_element_rectangle_button* hit_button = nullptr;
    c_ui_element_capsule_tooltip* tooltip = nullptr;
    c_ui_element_icon_rectangle* icon = nullptr;
    mm_string tooltip_text;
    bool pulsing = false;
    uint8_t alpha = 255;

    warning_icon(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind,
                 bool pulse);

    void init(mm_ui_context& ctx) override;
    // The pulse and the hover colour.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;
    // A new tooltip for a new text; an empty text takes it away.
    void set_tooltip(mm_ui_context& ctx, const mm_string& text);
};

// A warning sign with a line of text to its right.
class c_ui_main_menu_settings_view::language_tab::warning_text : public c_ui_element_composite_ext
{
public:
    warning_icon* icon = nullptr;
    c_ui_element_text* text = nullptr;
    mm_string message;

    warning_text(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind,
                 const mm_string& text_value);

    void init(mm_ui_context& ctx) override;
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;
};

// One language: a row button with the name, the kind's icon, the ring of the current
// language, the upload button of the player's own and the warning of an incomplete table.
class c_ui_main_menu_settings_view::language_tab::language_option : public c_ui_element_composite_ext
{
public:
    c_ui_element_rectangle_button* row_button = nullptr;
    c_ui_element_rounded_rectangle* selection_ring = nullptr;
    c_ui_element_text* name_text = nullptr;
    c_ui_element_icon_rectangle* kind_icon = nullptr;
    c_ui_element_point_button* upload_button = nullptr;
    c_ui_element_capsule_tooltip* upload_tooltip = nullptr;
    warning_icon* warning = nullptr;
    mm_string display_name;
    uint32_t kind = kind_official;
    bool incomplete = false;
    // Without extension; empty for the built-in English.
    mm_string file_path;
    uint32_t store = store_builtin;
    uint64_t workshop_id = 0;
    uint32_t select_command = 0;
    uint32_t upload_command = 0;
    // The tab told of clicks (not owned).
    language_tab* owner = nullptr;

    language_option(float row_width, uint32_t select, uint32_t upload);

    void init(mm_ui_context& ctx) override;
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;
    // A click on the row or its upload button makes it the tab's selected row.
    void on_child_click(mm_ui_context& ctx, c_ui_element_composite_ext* sender, uint32_t arg) override;

    void set_language(mm_ui_context& ctx, const mm_string& name, const mm_string& warning_message,
                      uint32_t row_kind, bool is_incomplete, const mm_string& path, uint64_t id,
                      const mm_string& current_name, uint32_t current_store);
};

// The name of a new translation, with Cancel and Confirm.
class c_ui_main_menu_settings_view::language_tab::new_language_dialog : public c_ui_element_view_container
{
public:
    c_ui_element_editbox* name_box = nullptr;
    c_ui_element_rectangle* separator_top = nullptr;
    c_ui_element_rectangle* separator_bottom = nullptr;
    c_ui_element_text* title_text = nullptr;
    c_ui_element_text* label_text = nullptr;
    c_ui_element_point_button* cancel_button = nullptr;
    c_ui_element_point_button* confirm_button = nullptr;

    new_language_dialog();

    void init(mm_ui_context& ctx) override;
    // Confirm only for a name that is not empty once lowered and without spaces.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    void apply_alpha(mm_ui_context& ctx, uint8_t value) override;

    // The typed name as a file name: lower-cased, spaces removed.
    static mm_string file_name_of(const mm_string& typed);
};
