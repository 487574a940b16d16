#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/templates/e_sort_compare_result.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"
#include "game/ui/addons/c_ui_env_mod_selector.h"

#include <cstdint>

class c_ui_element_circle;
class c_ui_element_icon;
class c_ui_element_list_container;
class c_ui_element_rectangle_button;
class c_ui_element_scroll_container;
class c_ui_element_text;
class mm_file_system;

// One addon of a tab: its name and its on/off switch; its property panel lives in the
// selector and is made the first time it is shown.
class c_ui_env_mod_selector::playlist_list::playlist : public c_ui_element_composite_ext
{
public:
    // The name of an addon whose playlist could not be read.
    static constexpr const char* unknown_name = "[unknown playlist]";

    // Owned children, made by init.
    c_ui_element_circle* knob = nullptr;
    // Made with the property panel when the script declares properties.
    c_ui_element_icon* properties_icon = nullptr;
    c_ui_element_rectangle_button* select_button = nullptr;
    c_ui_element_rectangle_button* switch_button = nullptr;
    c_ui_element_text* name_text = nullptr;
    bool is_workshop = false;
    mm_string name;
    // The store of `path`: 4 the user data folder, 1 the game's data, 3 an absolute folder.
    uint32_t location_kind = 1;
    // The addon's folder as the file services take it with `location_kind`.
    mm_string path;
    // Seconds since 1970 of the folder's last write or the Workshop item's installation.
    uint64_t time_stamp = 0;
    mm_string script_text;
    uint32_t select_command = 0;
    uint32_t toggle_command = 0;
    bool enabled = false;
    // The property panel, a child of the selector; null until first shown.
    c_ui_element_list_container* property_list = nullptr;
    c_ui_element_scroll_container* property_scroll = nullptr;
    uint8_t alpha = 255;
    // Left shown by the last sort (a search hides what it does not match).
    bool listed = true;

    playlist(float box_width, float box_height, uint32_t select, uint32_t toggle);

    // The select and switch buttons, the knob and the name.
    void init(mm_ui_context& ctx) override;
    // Every part; the entry is shown exactly when the alpha is not 0.
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;

    // Shows the entry's fields: colours, knob, name and height.
    void refresh(mm_ui_context& ctx);
    // Reads the addon's playlist from the folder; "[unknown playlist]" when it cannot be.
    void load(mm_ui_context& ctx, mm_file_system& files, const mm_string& folder, uint32_t kind);
    // The folder as a new game names it.
    mm_string resolved_path() const;
    // Loaded, so that it may be collected.
    bool is_known() const { return !name.equals_c_string(unknown_name); }
};

// The tabs' orders; each puts the entries the search left listed first. By name: ASCII
// letters folded, a name before every name it begins with, empty names equal.
e_sort_compare_result compare_playlist_by_name(c_ui_env_mod_selector::playlist_list::playlist* const& a,
                                               c_ui_env_mod_selector::playlist_list::playlist* const& b);
// Enabled first, then by name.
e_sort_compare_result compare_playlist_by_enabled(c_ui_env_mod_selector::playlist_list::playlist* const& a,
                                                  c_ui_env_mod_selector::playlist_list::playlist* const& b);
// The newest first, then by name.
e_sort_compare_result compare_playlist_by_date(c_ui_env_mod_selector::playlist_list::playlist* const& a,
                                               c_ui_env_mod_selector::playlist_list::playlist* const& b);
