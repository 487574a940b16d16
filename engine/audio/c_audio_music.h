#pragma once

#include "engine/audio/mm_sound_stream.h"
#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/text/mm_string.h"

#include <cstdint>

class mm_audio;

// What the controller's callers tell it each tick.
struct c_audio_music_inputs
{
    float altitude = 0.0f; // height of the camera, metres
    float motion = 0.0f;   // 1 while the player's character moves
    bool seated = false;
    bool editing = false; // in a vehicle, character or mission editor
    uint32_t requested_mood = 0;
};

// The music: a main theme and three moods of rising intensity, each a streamed track. A
// switch between moods starts the new track where the old one was, so the moods share
// one timeline; the theme loops, a mood plays once and leaves a silence whose length,
// with what the player does, decides when music comes back.
//
// Moods: 1 main theme, 2 low, 3 mid, 4 high; 0 (or anything above 4) asks for none.
// Tracks: 0 theme, 1 low, 2 mid, 3 high, track_none for silence.
//
// Ticks count calls of update, at ticks_per_second. Every stream field and OpenAL call
// is touched under the audio lock; the controller's own fields belong to the one thread
// that drives it at a time.
class c_audio_music
{
public:
    static constexpr uint32_t track_none = 5;
    static constexpr uint32_t track_count = 4;

    uint32_t ticks_per_second = 60;
    mm_string track_files[track_count] = {mm_string("audio/music/main_theme.xml"), mm_string("audio/music/mood_low.xml"),
                                          mm_string("audio/music/mood_mid.xml"), mm_string("audio/music/mood_high.xml")};
    float volume = 1.0f;
    uint32_t current_track = track_none;
    mm_sound_stream_handle stream; // of the current (or last) track
    bool switched = false;         // a track switch since the requested mood last changed
    uint32_t silence_ticks = 0;    // while no track plays
    uint32_t mood_ticks = 0;       // in mood 3 or 4 since it was requested
    c_audio_music_inputs inputs;
    c_audio_music_inputs previous_inputs;

    // One tick of the mood rules.
    void update(mm_audio& audio, mm_file_system& files);
    // Switches to track t (track_none: the old track fades out and nothing starts). With
    // `continue_position` the new track starts at the old one's position. The track
    // playing already is left alone.
    void play_track(mm_audio& audio, mm_file_system& files, uint32_t track, bool continue_position, bool loop,
                    float fade_time);
    // The music volume (clamped to 0 to 1), applied at once to the stream that plays.
    void set_volume(mm_audio& audio, float new_volume);

private:
    // The mood rules of moods 3 and 4 (target track 2 or 3).
    void update_intense_mood(mm_audio& audio, mm_file_system& files, uint32_t mood, uint32_t silence);
    // Bytes of decoded sound that the stream has played, or 0 when it is not on a source.
    // The caller holds the audio lock.
    uint32_t stream_position() const;
};

// The one music controller of the process, made on first use; every audio manager plays
// through it, so music carries on from one application state to the next.
c_audio_music& audio_music_instance();
