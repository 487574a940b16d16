#pragma once

#include "engine/audio/audio_sound_table.h"
#include "engine/audio/c_audio_environment_manager.h"
#include "engine/audio/c_audio_manager.h"
#include "engine/audio/c_audio_positional_manager.h"
#include "engine/audio/c_audio_sound_bank.h"
#include "engine/audio/c_sfx_definition.h"
#include "engine/audio/mm_audio.h"
#include "engine/foundation/serialise/mm_xml_archive.h"

#include <gtest/gtest.h>

// A positional pool over an opened audio system and a bank that loads the game's own
// generated sounds from the build's data folder. Those sounds are 22050 Hz mono: a sound
// at pitch 1 advances 367 samples per update.
class generated_sounds_fixture
{
public:
    generated_sounds_fixture()
    {
        audio.init();
        pool.init(audio);
    }

    c_audio_sound sound(const char* name) { return bank.get_sound(files, mm_string(name)); }

    // A definition read from an "sfx_data" element, with the sounds of its layers fetched.
    void read_definition(c_sfx_definition& definition, const char* xml)
    {
        mm_xml_archive archive(false);
        ASSERT_TRUE(archive.parse(mm_string(xml)));
        archive.serialise_child(&archive, "sfx_data", definition);
        for (c_sfx_layer& layer : definition.layers)
            for (c_audio_sound* s : {&layer.start_sound, &layer.loop_sound, &layer.end_sound})
                if (!s->file_name.empty())
                    s->assign(bank.get_sound(files, s->file_name));
    }

    // The manager plays on this audio system with the generated ambient loops in its bank,
    // and the environment audio is bound to them.
    void bind_environment(c_audio_manager& manager, c_audio_environment_manager& environment)
    {
        manager.audio = &audio;
        for (uint32_t id = ambient_first_id; id <= ambient_last_id; ++id)
            manager.bank.slots[id].assign(manager.bank.get_sound(files, audio_sound_file_name(id)));
        environment.init(files, manager);
    }

    // The bank slots of the wind, rain and ocean loops.
    static constexpr uint32_t ambient_first_id = 10;
    static constexpr uint32_t ambient_last_id = 27;

    mm_file_system files;
    mm_audio audio;
    c_audio_sound_bank bank;
    c_audio_positional_manager pool;
};
