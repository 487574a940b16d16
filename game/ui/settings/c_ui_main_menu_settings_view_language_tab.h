#pragma once

#include "engine/foundation/mm_string.h"
#include "engine/templates/mm_queue.h"
#include "game/ui/settings/c_ui_main_menu_settings_view.h"

#include <cstdint>

class mm_file_system;

// The languages to choose from: English, then the player's own translations in
// "data/languages". This first form keeps the list and the choice; its rows, warnings and
// buttons come with the view's own build.
class c_ui_main_menu_settings_view::language_tab : public c_ui_element_composite_ext
{
public:
    struct language_option
    {
        // Without extension; empty for the built-in English.
        mm_string file_path;
        // As the settings store it: the path under its store.
        mm_string file_name;
        int32_t store = 0;
        // The table lacks texts: it cannot be uploaded.
        bool incomplete = false;
        uint64_t workshop_upload_id = 0;
        // One of the player's own translations.
        bool own = false;
    };

    static constexpr uint32_t no_selection = UINT32_MAX;
    // Where the player's own translations lie in the user data folder.
    static constexpr const char* own_folder = "data/languages";

    mm_queue<language_option> options;
    uint32_t selected = no_selection;

    language_tab(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind);

    // Lists the languages again; the choice does not outlive it.
    void refresh(mm_file_system& files);
    // Null while none is chosen.
    const language_option* selected_option() const;
};
