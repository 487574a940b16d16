#pragma once

#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/foundation/files/mm_user_file.h"
#include "engine/foundation/files/mm_user_paths.h"
#include "engine/platform/mm_steam_api.h"
#include "game/app/menu/c_application_state_menu.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/services/localisation/localisation_tsv.h"
#include "game/editors/mission_ui/locations/c_ui_mission_editor_location_selector.h"
#include "engine/ui/widgets/files/c_ui_element_file_grid.h"
#include "engine/ui/widgets/files/c_ui_element_file_thumbnail.h"
#include "game/ui/menu/c_ui_main_menu_default_view.h"
#include "game/ui/menu/c_ui_main_menu_interface.h"
#include "game/ui/menu/c_ui_main_menu_load_game_view.h"
#include "game/ui/menu/c_ui_main_menu_new_game_view.h"
#include "game/ui/menu/c_ui_main_menu_views.h"

#include "support/gl/gl_context.h"
#include "support/p2p_users.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <memory>
#include <string>

// The main menu on the test's GL context with the game's data, the null sound output, a
// user data folder and a temporary folder of its own, and a peer-to-peer user of its own
// (id 67) for the local server a started game opens. `load` runs the menu's load and the
// GPU work it queued, as the loading screen and the first frame would.
class main_menu_fixture : public gl_test
{
protected:
    static constexpr uint64_t local_user = 67;

    void SetUp() override
    {
        gl_test::SetUp();
        std::filesystem::create_directories(root.file("user"));
        std::filesystem::create_directories(root.file("temp"));
        platform.audio.init();
        ASSERT_TRUE(steam_api_init());
        data.network.set_p2p(&users.add(local_user));
        data.font_resource_manager = &menu->resource_manager;
        data.persistent.reset_to_defaults();
        localisation_register_builtin_texts(platform.file_system);
        localisation_reset_to_builtin(platform.file_system);
    }

    void TearDown() override
    {
        if (loaded)
        {
            menu->unload(platform, data);
            menu->after_unload();
        }
        data.network.disconnect();
        menu->resource_manager.collect_released();
        menu->resource_manager.release_all();
        menu.reset();
        localisation_reset_to_builtin(platform.file_system);
        network_set_is_server(false);
        network_set_session_is_open(false);
        steam_api_shutdown();
        platform.audio.shutdown();
        gl_test::TearDown();
    }

    void load()
    {
        menu->activate(platform, data);
        menu->load(platform, data);
        loaded = true;
        frame();
    }

    // The GPU work queued so far, as a frame runs it.
    void frame()
    {
        menu->update(platform, data);
        menu->resource_manager.create_pending(platform.file_system);
        menu->resource_manager.flush_and_release(platform.file_system);
    }

    // Fixed steps, with a frame after each.
    void steps(uint32_t count)
    {
        for (uint32_t i = 0; i < count; ++i)
        {
            menu->update_fixed(platform, data);
            frame();
        }
    }

    void command(uint32_t code) { menu->handle_ui_command(platform, data, code); }

    void put_user_file(const std::string& path, const std::string& text)
    {
        user_file_write(platform.file_system, mm_string(path.c_str()), mm_string(text.c_str()));
    }
    bool user_has(const std::string& path) { return user_file_exists(platform.file_system, mm_string(path.c_str())); }

    c_ui_main_menu_interface& ui_interface() { return *menu->interface; }

    // A save folder listed by the load view and clicked there, as the player chooses it.
    void choose_save(const std::string& name)
    {
        put_user_file("saves/" + name + "/scene.xml", "<scene/>");
        c_ui_main_menu_load_game_view& view = *ui_interface().load_game_view;
        view.refresh(menu->ui.ctx);
        for (c_ui_element_file_thumbnail* tile : view.grid->entries)
            if (tile->name.equals_c_string(name.c_str()))
                view.grid->on_child_click(menu->ui.ctx, tile, 0);
    }

    test_temp_folder root;
    // Its registry folder is made before TMPDIR moves.
    test_p2p_users users;
    test_scoped_env user_env{"TIDEHOLLOW_USER_DIR", root.file("user")};
    test_scoped_env temp_env{"TMPDIR", root.file("temp")};
    mm_platform platform;
    c_application_data data;
    std::unique_ptr<c_application_state_menu> menu = std::make_unique<c_application_state_menu>();
    bool loaded = false;
};
