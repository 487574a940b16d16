#pragma once

#include "engine/audio/c_audio_sound_bank.h"
#include "engine/audio/mm_audio.h"
#include "engine/foundation/files/mm_file_system.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/services/c_game_data.h"
#include "game/vehicle/definitions/library/component_definition_library.h"

// The library over the definition files the build writes into the game's data folder, loaded
// as a world start loads it, with nothing unlocked. The sound buffers need a device (the tests
// run on OpenAL's null backend), which outlives them; the library goes first.
struct test_loaded_definition_library
{
    mm_audio audio;
    mm_file_system files;
    c_resource_manager_deferred resources;
    c_audio_sound_bank sounds;
    c_game_data empty_game;
    component_definition_library library;

    test_loaded_definition_library()
    {
        audio.init();
        library.load_all(files, resources, empty_game, sounds);
    }
};
