/*
 * Supplies the states the application runs and does the work due around them. The first state
 * comes after the tuned values, texts and saved settings are loaded and the network thread is
 * started; each later one comes after the settings are saved. States are allocated without
 * throwing, so a null result can mean a failed allocation as well as an unknown kind.
 */
#include "game/app/c_application.h"

#include "engine/platform/c_realtime_values.h"
#include "game/app/c_application_transition.h"
#include "game/app/game/c_application_state_game.h"
#include "game/app/menu/c_application_state_menu.h"
#include "game/editors/component/c_application_state_component_editor.h"
#include "game/editors/tile/c_application_state_tile_editor.h"
#include "game/services/items/item_types.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/services/settings/developer_options.h"

#include <new>

mm_application_state_transition<c_application_data>* c_application::create_transition_state(mm_platform&)
{
    return new (std::nothrow) c_application_transition();
}

mm_application_state<c_application_data>* c_application::create_first_state(mm_platform& platform)
{
    c_realtime_values::instance().load_all(platform.file_system);
    localisation_register_builtin_texts(platform.file_system);
    // Before any language is loaded: the item names and hints stay English.
    item_types_refresh_texts();
    data.persistent.load(platform.file_system);
    // Copied after the load, because the developer options take their value from the saved
    // settings.
    developer_options_get().fluid_types = data.persistent.developer_fluid_types;
    // Hosting and joining both need the network thread, from the menu's first join on; it
    // runs until shutdown.
    data.network.start_network();
    return new (std::nothrow) c_application_state_menu();
}

mm_application_state<c_application_data>* c_application::create_state(mm_platform& platform, uint32_t kind)
{
    // Saved before the kind is examined, so even a kind that yields no state writes the settings.
    data.persistent.save(platform.file_system);
    switch (kind)
    {
    case application_state_menu:
        return new (std::nothrow) c_application_state_menu();
    case application_state_game: {
        auto* game = new (std::nothrow) c_application_state_game();
        // Set before the state is returned, so the observer is in place before the caller can run
        // the game.
        if (game != nullptr)
            game->tick_observer = tick_observer;
        return game;
    }
    case application_state_component_editor:
        return new (std::nothrow) c_application_state_component_editor();
    case application_state_tile_editor:
        return new (std::nothrow) c_application_state_tile_editor();
    default:
        return nullptr;
    }
}
