/*
 * Switches on a saved addon in the menu's selector, changes both of its property values, and
 * checks that the script's onCreate sees them in the game session started next. The menu and the
 * game state run one after the other over the same platform and application data, so the choices
 * have to outlive the menu that took them. Each state is activated, loaded and unloaded on the
 * transition worker, then finished with after_unload on the test's own thread. The script copies
 * its values into globals inside onCreate, so the final checks read what onCreate saw.
 */
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/platform/mm_platform.h"
#include "engine/ui/widgets/inputs/c_ui_element_checkbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_named_checkbox.h"
#include "game/app/game/c_application_state_game.h"
#include "game/app/menu/c_application_state_menu.h"
#include "game/script/script_api_tables.h"
#include "game/ui/addons/c_ui_element_env_mod_selector_controls.h"
#include "game/ui/addons/c_ui_env_mod_selector.h"
#include "game/ui/addons/c_ui_env_mod_selector_playlist.h"
#include "game/ui/addons/c_ui_env_mod_selector_tab.h"
#include "game/ui/menu/c_ui_main_menu_interface.h"
#include "game/world/addons/c_playlist.h"
#include "game/world/scene/c_scene.h"

#include "support/addon_script_host.h"
#include "support/menu_application.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

// This program's peer-to-peer user of the local server (test peer id 79).
constexpr uint64_t addon_choices_user = 79;

// Reads its two properties at load and shows in onCreate what it was started with. Each
// property line ends ")" CR LF, as the selector's reader expects.
const char* const probe_script = "marks = property.checkbox(\"Marks\", true)\r\n"
                                 "minutes = property.slider(\"Minutes\", 1, 30, 1, 5)\r\n"
                                 "function onCreate(is_world_create)\n"
                                 "  created_with = is_world_create\n"
                                 "  seen_marks = marks\n"
                                 "  seen_minutes = minutes\n"
                                 "end\n";

} // namespace

TEST(menu_addon_choices_net, the_values_set_in_the_menu_reach_the_started_sessions_on_create)
{
    using entry_t = c_ui_env_mod_selector::playlist_list::playlist;
    test_menu_application application(addon_choices_user);
    ASSERT_TRUE(application.steam_ready);
    mm_platform& platform = application.platform;
    c_application_data& data = application.data;
    // The scripts' tables, as the program registers them at start.
    script_api_register_tables();
    // Saved before the menu loads, because the selector's entry is looked up below by this
    // folder's path.
    c_playlist probe;
    probe.name.assign_c_string("Probe");
    probe.script.script_text.assign_c_string(probe_script);
    ASSERT_TRUE(probe.save(platform.file_system, mm_string("data/missions/probe"), 4));

    // New Game, the addons row, the user's addon switched on, its switch off and its slider
    // at 12, Back, Confirm.
    auto menu = std::make_unique<c_application_state_menu>();
    menu->activate(platform, data);
    on_transition_worker([&] { menu->load(platform, data); });
    // Set by hand, so the commands below need no fade-in steps first.
    menu->fade_phase = c_application_state_menu::fade_shown;
    c_ui_env_mod_selector& addons = *menu->interface->addon_selector;
    menu->handle_ui_command(platform, data, 1);
    menu->handle_ui_command(platform, data, 33);
    entry_t* entry = nullptr;
    c_ui_env_mod_selector::playlist_list::tab& saved = *addons.list->tabs[c_ui_env_mod_selector::tab_saved];
    for (c_ui_element_composite_ext* item : saved.entries->items)
        if (static_cast<entry_t*>(item)->path.equals_c_string("data/missions/probe"))
            entry = static_cast<entry_t*>(item);
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(entry->property_list, nullptr);
    c_ui_env_mod_selector::playlist_list::on_saved_tab(menu->ui.ctx, addons.list);
    // No pointer click takes place here, so the entry that command 35 switches on is named first.
    saved.entries->clicked_entry = entry;
    menu->handle_ui_command(platform, data, 35);
    ASSERT_TRUE(entry->enabled);
    // Two properties give three items, with the checkbox at index 0 and the slider at index 2. The
    // static_casts below check nothing at run time, so the count is asserted first.
    ASSERT_EQ(entry->property_list->items.size(), 3u);
    // Both new values differ from the script's defaults: false against true, and 12 against 5. A
    // session that ignored the menu's choices would therefore fail the checks at the end.
    static_cast<c_ui_element_env_mod_selector_named_checkbox*>(entry->property_list->items.get(0))
        ->checkbox->checkbox->checked = 0;
    static_cast<c_ui_element_env_mod_selector_slider*>(entry->property_list->items.get(2))
        ->place_value(menu->ui.ctx, 12.0f);
    menu->handle_ui_command(platform, data, 36);
    menu->handle_ui_command(platform, data, 2);
    uint32_t steps = 0;
    // The limit of 200 steps turns a menu that never requests the game into a failed assertion
    // instead of an endless loop.
    while (data.requested_state_kind == application_state_none && steps < 200)
    {
        menu->update_fixed(platform, data);
        menu->update(platform, data);
        ++steps;
    }
    ASSERT_EQ(data.requested_state_kind, uint32_t(application_state_game));
    data.requested_state_kind = application_state_none;
    on_transition_worker([&] { menu->unload(platform, data); });
    menu->after_unload();
    // From here on addons, saved and entry refer to a destroyed menu and must not be used.
    menu.reset();

    // The session's load makes the addon live and runs its onCreate.
    {
        c_application_state_game state;
        // Set before the load, like the wait limit. No frame is run afterwards: the load alone has
        // to bring the script through onCreate.
        state.use_logic_thread = false;
        state.scene->workshop_wait_limit_ms = 500;
        state.activate(platform, data);
        on_transition_worker([&] { state.load(platform, data); });
        c_playlist_script_instance* made = nullptr;
        for (c_playlist_script_instance* instance : state.scene->playlist_scripts.instances)
            if (instance->name.equals_c_string("Probe"))
                made = instance;
        ASSERT_NE(made, nullptr);
        c_playlist_lua_script& host = made->host;
        EXPECT_EQ(test_addon_last_error(host), "");
        EXPECT_EQ(test_addon_global(host, "created_with"), "true");
        EXPECT_EQ(test_addon_global(host, "seen_marks"), "false");
        // The global comes back as text, and comparing it as a number accepts "12" as well as
        // "12.0".
        EXPECT_EQ(std::stod(test_addon_global(host, "seen_minutes")), 12.0);
        on_transition_worker([&] { state.unload(platform, data); });
        state.after_unload();
    }

}
