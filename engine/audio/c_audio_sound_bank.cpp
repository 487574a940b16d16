/*
 * Decodes each named file once and hands out copies that share the buffer, then fills the id slots
 * through the same lookup, so ids with the same file name share one buffer.
 */
#include "engine/audio/c_audio_sound_bank.h"

c_audio_sound c_audio_sound_bank::get_sound(mm_file_system& files, mm_string file_name)
{
    // Held through the decoding as well, so two threads asking for one new name cannot both load
    // it.
    std::lock_guard<std::mutex> guard(m_lock);
    for (const c_audio_sound& sound : loaded_sounds)
        if (sound.file_name.equals(file_name))
            return sound;

    // Listed before it is decoded, so a file that fails is not tried again.
    c_audio_sound* entry = loaded_sounds.emplace_back();
    // The path is built before the name is moved away below.
    entry->buffer = audio_load_sound_buffer(files, mm_file_path(mm_file_root_rom, file_name));
    entry->file_name = std::move(file_name);
    return *entry;
}

const c_audio_sound& c_audio_sound_bank::get_slot(uint32_t sound_id) const
{
    return sound_id < audio_sound_count ? slots[sound_id] : m_none;
}

void c_audio_sound_bank::release_buffers()
{
    for (c_audio_sound& slot : slots)
        slot.buffer.release();
}

void load_sound_bank(c_audio_sound_bank& bank, mm_file_system& files)
{
    for (uint32_t id = 0; id < audio_sound_count; ++id)
        bank.slots[id].assign(bank.get_sound(files, audio_sound_file_name(id)));
}
