#pragma once

#include "engine/platform/mm_platform.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/render/mm_font.h"
#include "engine/render/mm_resource_manager.h"
#include "game/editors/mission/c_game_state_mission_editor.h"
#include "game/services/c_application_data.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/services/localisation/localisation_tsv.h"
#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/world/scene/c_scene.h"

#include "support/loaded_definition_library.h"
#include "support/user_files.h"

#include <memory>
#include <string>

// What the editor's create reads of the game: the built-in texts and the small font.
inline void mission_editor_test_texts_and_font(mm_platform& platform, c_application_data& data)
{
    localisation_register_builtin_texts(platform.file_system);
    localisation_reset_to_builtin(platform.file_system);
    data.main_font.reset(new mm_font);
    data.main_font.get()->load_bmfont(platform.file_system, mm_file_path(mm_file_root_system, "small.xml"));
    data.fixed_width_font = data.main_font;
}

// The editor created without GL over the build's data, with a user folder of its own for the
// working copies.
class mission_editor_fixture : public test_user_files
{
protected:
    void SetUp() override
    {
        platform = std::make_unique<mm_platform>();
        mission_editor_test_texts_and_font(*platform, data);
        scene = std::make_unique<c_scene>();
        editor = std::make_unique<c_game_state_mission_editor>(deferred, gpu, *scene);
        editor->create(*platform, gpu, data, scene->audio_environment, *scene, logic_to_game);
    }

    // Loading the definitions takes long: one library serves every test of the process that
    // builds vehicles.
    static std::unique_ptr<test_loaded_definition_library>& shared_definitions()
    {
        static std::unique_ptr<test_loaded_definition_library> library;
        return library;
    }
    static void TearDownTestSuite() { shared_definitions().reset(); }
    // The preview builds vehicles from the build's definitions.
    void use_definitions()
    {
        if (shared_definitions() == nullptr)
            shared_definitions() = std::make_unique<test_loaded_definition_library>();
        editor->preview_world.definitions = &shared_definitions()->library;
    }

    void TearDown() override
    {
        if (editor != nullptr)
            editor->destroy_ui(*platform, data);
        editor.reset();
    }

    // The addon's location with the id; null for none.
    c_playlist_location* location(uint32_t id) const
    {
        for (c_playlist_location* each : editor->playlist.locations)
            if (each->id == id)
                return each;
        return nullptr;
    }

    std::unique_ptr<mm_platform> platform;
    c_application_data data;
    std::unique_ptr<c_scene> scene;
    c_resource_manager_deferred deferred;
    mm_resource_manager gpu;
    c_event_logic_to_game_queue logic_to_game;
    std::unique_ptr<c_game_state_mission_editor> editor;
};
