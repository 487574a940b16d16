#pragma once

#include "engine/foundation/mm_string.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_queue_owned.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"

#include <cstdint>

class c_application_data;
class mm_platform;

// The new-game screen's addon chooser: the player's saved addons, the subscribed workshop
// addons and the game's own, in three tabs, each addon switched on or off before the world
// is made. This first form keeps the lists, the switches and the choice; the rows, tabs,
// property panels, sorting and search come with the screen's own build.
class c_ui_env_mod_selector : public c_ui_element_composite_ext
{
public:
    // One addon of a tab.
    class playlist
    {
    public:
        bool is_workshop = false;
        // "[unknown playlist]" when the addon could not be read.
        mm_string name;
        // The store of `path`: 4 the user data folder, 1 the game's data, 3 an absolute folder.
        int32_t location_kind = 4;
        // The addon's folder as the file services take it with `location_kind`.
        mm_string path;
        mm_string script_text;
        bool enabled = false;
        // The property panel was built.
        bool properties_shown = false;

        // Shows the row's switch and name as they now are.
        void refresh(mm_ui_context& ctx);
        // The folder as a new game names it.
        mm_string resolved_path() const;
    };

    static constexpr uint32_t tab_saved = 0;
    static constexpr uint32_t tab_workshop = 1;
    static constexpr uint32_t tab_official = 2;
    static constexpr uint32_t tab_count = 3;
    static constexpr uint32_t no_selection = UINT32_MAX;

    mm_queue_owned<playlist> tabs[tab_count];
    uint32_t current_tab = tab_saved;
    // The row chosen last in each tab.
    uint32_t selected[tab_count] = {no_selection, no_selection, no_selection};
    // The resolved paths of the addons that were off when the choice was last applied; a
    // rescan keeps them off.
    mm_queue<mm_string> disabled_addons;

    c_ui_env_mod_selector(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind);

    // Reads the addons of "data/missions" in the user data folder (saved) and in the game's
    // data (official) again. Rows are never removed: a known addon keeps its row and its
    // switch, a new one is added on (official ones) or off (saved ones, those remembered
    // as off).
    void refresh_list(mm_platform& platform, mm_ui_context& ctx);
    // Builds the property panel of the addon.
    void show_properties(mm_ui_context& ctx, playlist& addon);
    // Refreshes every row of the current tab.
    void refresh_current_list(mm_ui_context& ctx);
    // The chosen row of the current tab; null for none.
    playlist* selected_playlist();
    // Remembers which addons are off, for the next rescan.
    void apply_selection(mm_ui_context& ctx);
    // The addons switched on, in tab order, become the new game's addons: their resolved
    // folders replace the data's addon list and their property values the data's.
    void collect_enabled_addons(c_application_data& data);
};
