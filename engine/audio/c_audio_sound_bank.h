#pragma once

#include "engine/audio/audio_sound_table.h"
#include "engine/audio/c_audio_sound.h"
#include "engine/foundation/files/mm_file_system.h"
#include "engine/templates/mm_queue.h"

#include <mutex>

// Where sounds are shared: every file asked for by name is decoded once and kept in
// `loaded_sounds`; the slots hold the sounds of the sound ids.
//
// get_sound may be called from several threads at once (the main thread's editors and the
// logic thread's components add names to one bank); the slots are written only while the
// owner loads and unloads.
class c_audio_sound_bank
{
public:
    c_audio_sound slots[audio_sound_count];
    mm_queue<c_audio_sound> loaded_sounds;

    c_audio_sound_bank() = default;
    c_audio_sound_bank(const c_audio_sound_bank&) = delete;
    c_audio_sound_bank& operator=(const c_audio_sound_bank&) = delete;

    // The sound of a file under "rom/", by its exact name. A name seen before returns the
    // sound loaded then and never reads the file again, even when that load failed (the
    // sound then has a buffer that plays nothing).
    c_audio_sound get_sound(mm_file_system& files, mm_string file_name);
    // The slot of a sound id; an empty sound for an id above the table (ids come from
    // peers and data files).
    const c_audio_sound& get_slot(uint32_t sound_id) const;
    // Lets go of the slots' buffers, keeping their names. Buffers that loaded_sounds or
    // other holders still share stay alive.
    void release_buffers();

private:
    std::mutex m_lock;
    c_audio_sound m_none;
};

// Fills every slot from the sound table, in slot order.
void load_sound_bank(c_audio_sound_bank& bank, mm_file_system& files);
