/*
 * Opens the output device and its context, creates the OpenAL sources and effect objects, plays
 * voices and drives the per-frame update. A null context means sound is off: the listener
 * position, clock and handles are still kept in order, but OpenAL is left alone. The entry points
 * take one lock, while update and end_voice_unlocked run with it already held. Each frame,
 * update_voices ends finished voices and passes the elapsed time to update for emitters and
 * streams. A source and its user point at each other, so giving a source up clears both sides.
 */
#include "engine/audio/mm_audio.h"

#include "engine/audio/mm_audio_al.h"
#include "engine/foundation/system/mm_clock.h"
#include "engine/foundation/system/mm_log_output.h"

#include <cmath>
#include <cstdlib>
#include <dlfcn.h>
#include <sys/stat.h>

namespace
{

// A relative source at the origin sits on the listener, so its sound is neither panned nor
// weakened by distance. If OpenAL makes no source the name stays 0, which shutdown takes as
// nothing to delete.
void make_source(mm_audio_source& source, float* group_gain, bool relative)
{
    ALuint name = 0;
    alGenSources(1, &name);
    alGetError();
    source.source = name;
    source.group_gain = group_gain;
    alSourcei(name, AL_SOURCE_RELATIVE, relative ? AL_TRUE : AL_FALSE);
    if (relative)
        alSource3f(name, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alGetError();
}

void make_effect_slot(uint32_t& slot, uint32_t& effect, uint32_t type)
{
    ALuint e = 0;
    alGenEffects(1, &e);
    alEffecti(e, AL_EFFECT_TYPE, ALint(type));
    alGetError();
    ALuint s = 0;
    alGenAuxiliaryEffectSlots(1, &s);
    alAuxiliaryEffectSloti(s, AL_EFFECTSLOT_EFFECT, ALint(e));
    alGetError();
    effect = e;
    slot = s;
}

void delete_effect_slot(uint32_t& slot, uint32_t& effect)
{
    ALuint s = slot;
    ALuint e = effect;
    if (s != 0)
        alDeleteAuxiliaryEffectSlots(1, &s);
    if (e != 0)
        alDeleteEffects(1, &e);
    alGetError();
    slot = 0;
    effect = 0;
}

// Unit vector, or (1, 0, 0) for a vector without length.
void normalise_or_x(float& x, float& y, float& z)
{
    float length = std::sqrt(x * x + y * y + z * z);
    // The negated test lets a NaN length take the fallback too. A vector such as (0, 3, 4) has
    // length 5 and becomes (0, 0.6, 0.8).
    if (!(length > 0.0f))
    {
        x = 1.0f;
        y = 0.0f;
        z = 0.0f;
        return;
    }
    x /= length;
    y /= length;
    z /= length;
}

} // namespace

namespace
{
// alsa-lib's error handler and its setter, declared here: the build has no ALSA headers,
// and the library is only ever loaded at run time.
using alsa_error_handler = void (*)(const char*, int, const char*, int, const char*, ...);
using alsa_set_error_handler = int (*)(alsa_error_handler);

void alsa_drop_error(const char*, int, const char*, int, const char*, ...) {}
} // namespace

void audio_quiet_device_library()
{
    // A user who set the level wants the libraries' own lines.
    if (std::getenv("ALSOFT_LOGLEVEL") != nullptr)
        return;
    ::setenv("ALSOFT_LOGLEVEL", "0", 0);
    // OpenAL-soft's ALSA backend loads alsa-lib, which prints its own lines for every
    // missing card through a process-wide handler; ours drops them. The library stays
    // loaded so that the handler does too, and OpenAL-soft's load finds this copy.
    if (void* alsa = ::dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL))
    {
        if (auto set = reinterpret_cast<alsa_set_error_handler>(::dlsym(alsa, "snd_lib_error_set_handler")))
            set(alsa_drop_error);
    }
}

void mm_audio_source_play(mm_audio_source& source, float gain, bool loop)
{
    source.gain = gain;
    // With a group gain of 0.5 and a gain of 0.8 OpenAL gets 0.4. The product is taken once, so a
    // later change of the group gain is not heard until the source's gain is set again.
    alSourcef(source.source, AL_GAIN, *source.group_gain * gain);
    alSourcei(source.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(source.source);
    alGetError();
}

mm_audio::mm_audio()
{
    // The gain pointers lead into this object itself, so a copy would point at the wrong gains;
    // they are valid even before a device is opened.
    for (mm_audio_source& v : voices)
        v.group_gain = &voice_gain;
    positional_source.group_gain = &positional_gain;
    for (mm_audio_source& s : stream_sources)
        s.group_gain = &stream_gain;
    for (mm_audio_source& s : emitter_sources)
        s.group_gain = &emitter_gain;
}

mm_audio::~mm_audio()
{
    shutdown();
}

void mm_audio::init()
{
    {
        // The guard ends with this block because init_with_device takes the same lock. If another
        // thread opens a device in between, init_with_device closes the one opened here.
        mm_ticket_lock_guard guard(&lock);
        if (device != nullptr)
        {
            last_update = get_time_ns();
            return;
        }
    }
    ALCdevice* opened = alcOpenDevice(nullptr);
    if (opened == nullptr)
    {
        // OpenAL names no cause; a machine without sound cards is the common one.
        struct stat cards;
        const bool no_cards = ::stat("/dev/snd", &cards) != 0;
        log_output_write(log_level_file,
                         no_cards ? "Sound is off: no audio output device could be opened (this system has no "
                                    "sound card); ALSOFT_LOGLEVEL=3 prints the audio library's reasons"
                                  : "Sound is off: no audio output device could be opened; ALSOFT_LOGLEVEL=3 "
                                    "prints the audio library's reasons");
        return;
    }
    init_with_device(opened, nullptr);
    if (context == nullptr)
        log_output_write(log_level_file, "Sound is off: the audio output device refused a playback context");
}

void mm_audio::init_with_device(ALCdevice* opened, const ALCint* attributes)
{
    mm_ticket_lock_guard guard(&lock);
    last_update = get_time_ns();
    if (opened == nullptr)
        return;
    if (device != nullptr)
    {
        alcCloseDevice(opened);
        return;
    }

    device = opened;
    // The list holds 32 values: the sends pair, at most 14 caller pairs and the closing 0. The
    // loop's last possible pass starts at used = 28 and leaves 30, so the 0 has room; further
    // pairs are left out.
    ALCint list[32] = {ALC_MAX_AUXILIARY_SENDS, 4};
    uint32_t used = 2;
    for (uint32_t i = 0; attributes != nullptr && attributes[i] != 0 && used + 2 < 32; i += 2)
    {
        list[used++] = attributes[i];
        list[used++] = attributes[i + 1];
    }
    list[used] = 0;
    context = alcCreateContext(device, list);
    // On failure both pointers go back to null, so the other methods find sound off rather than a
    // device without a context.
    if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE)
    {
        if (context != nullptr)
            alcDestroyContext(context);
        alcCloseDevice(device);
        context = nullptr;
        device = nullptr;
        return;
    }
    ALCint sends = 0;
    alcGetIntegerv(device, ALC_MAX_AUXILIARY_SENDS, 1, &sends);
    alGetError();

    for (mm_audio_source& v : voices)
        make_source(v, &voice_gain, true);
    make_source(positional_source, &positional_gain, false);
    for (mm_audio_source& s : stream_sources)
        make_source(s, &stream_gain, true);
    for (mm_audio_source& s : emitter_sources)
        make_source(s, &emitter_gain, true);

    make_effect_slot(reverb_slot, reverb_effect, reverb_effect_type);
    ALuint filter = 0;
    alGenFilters(1, &filter);
    alFilteri(filter, AL_FILTER_TYPE, ALint(lowpass_filter_type));
    alGetError();
    lowpass_filter = filter;
    make_effect_slot(equalizer_slot, equalizer_effect, equalizer_effect_type);
    make_effect_slot(distortion_slot, distortion_effect, distortion_effect_type);
}

void mm_audio::shutdown()
{
    mm_ticket_lock_guard guard(&lock);
    bool open = context != nullptr;
    // Also run when no context was opened: OpenAL is then left alone, but the links and flags are
    // still reset.
    auto close_source = [open](mm_audio_source& s) {
        if (open && s.source != 0)
        {
            audio_source_stop_and_clear(s);
            ALuint name = s.source;
            alDeleteSources(1, &name);
            alGetError();
        }
        s.source = 0;
        s.playing = 0;
    };

    for (mm_audio_source& v : voices)
    {
        close_source(v);
        if (v.voice.get() != nullptr)
            v.voice.get()->source = nullptr;
        v.voice.release();
        v.buffer.release();
    }
    close_source(positional_source);
    positional_source.buffer.release();
    for (mm_audio_source& s : stream_sources)
    {
        close_source(s);
        audio_detach_stream(s.stream);
        s.buffer.release();
    }
    for (mm_audio_source& s : emitter_sources)
    {
        close_source(s);
        if (s.emitter != nullptr)
            s.emitter->source = nullptr;
        s.emitter = nullptr;
        s.buffer.release();
    }
    // Emitters only the list still holds go now, while their buffers can be deleted.
    emitters.clear();

    if (open)
    {
        // The slots go after the sources, since OpenAL refuses to delete a slot that a source
        // still sends to.
        delete_effect_slot(reverb_slot, reverb_effect);
        delete_effect_slot(equalizer_slot, equalizer_effect);
        delete_effect_slot(distortion_slot, distortion_effect);
        ALuint filter = lowpass_filter;
        if (filter != 0)
            alDeleteFilters(1, &filter);
        alGetError();
        lowpass_filter = 0;
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
    }
    if (device != nullptr)
        alcCloseDevice(device);
    context = nullptr;
    device = nullptr;
}

void mm_audio::play_voice(const mm_sound_buffer_handle& sound, float gain, bool loop, mm_audio_voice_handle& out)
{
    mm_ticket_lock_guard guard(&lock);
    out.release();
    if (context == nullptr)
        return;

    // Here voice_count stands for nothing found yet, and each pass runs only while that holds.
    // With voices 0 and 1 busy and 2 free the pick is 2; with all 24 busy and only voice 5 on this
    // sound's buffer, voice 5 starts over.
    uint32_t pick = voice_count;
    for (uint32_t i = 0; i < voice_count && pick == voice_count; ++i)
        if (!voices[i].playing)
            pick = i;
    for (uint32_t i = 0; i < voice_count && pick == voice_count; ++i)
        if (voices[i].buffer.get_block() == sound.get_block())
            pick = i;
    if (pick == voice_count)
        pick = 0;

    mm_audio_source& voice = voices[pick];
    // Emptied before the old buffer is let go: OpenAL keeps a buffer in use alive.
    audio_source_stop_and_clear(voice);
    voice.buffer = sound;
    // An empty handle gives the name 0, which leaves the source without a buffer; update_voices
    // then finds it not playing and ends the voice.
    alSourcei(voice.source, AL_BUFFER, ALint(audio_buffer_name(sound)));
    alGetError();
    voice.playing = 1;

    if (voice.voice.get() != nullptr)
        voice.voice.get()->source = nullptr;
    // A new reference is made for each sound: holders of the previous one keep a null source and
    // cannot reach the sound that took its place.
    voice.voice.reset(new mm_audio_voice_ref{&voice});
    mm_audio_source_play(voice, gain, loop);
    out = voice.voice;
}

void mm_audio::end_voice_unlocked(mm_audio_source& voice)
{
    if (context != nullptr)
        audio_source_stop_and_clear(voice);
    voice.playing = 0;
    if (voice.voice.get() != nullptr)
        voice.voice.get()->source = nullptr;
    voice.voice.release();
}

void mm_audio::set_listener(float px, float py, float pz, float fx, float fy, float fz, float ux, float uy, float uz)
{
    mm_ticket_lock_guard guard(&lock);
    listener_position[0] = px;
    listener_position[1] = py;
    listener_position[2] = pz;
    if (context == nullptr)
        return;
    normalise_or_x(fx, fy, fz);
    normalise_or_x(ux, uy, uz);
    alListener3f(AL_POSITION, px, py, pz);
    // Forward and up have x and z negated, a half turn about the y axis, while the position goes
    // in unchanged: forward (0, 0, 1) is passed as (0, 0, -1).
    const ALfloat orientation[6] = {-fx, fy, -fz, -ux, uy, -uz};
    alListenerfv(AL_ORIENTATION, orientation);
    alGetError();
}

void mm_audio::update_voices(mm_file_system& files)
{
    mm_ticket_lock_guard guard(&lock);
    uint64_t now = get_time_ns();
    double seconds = double(now - last_update) / 1e9;
    // A frame of 16 ms gives 0.016; a pause of 5 s counts as 1 s, which limits how far a fade
    // jumps after a stall.
    float dt = seconds < 1.0 ? float(seconds) : 1.0f;
    last_update = now;

    if (context != nullptr)
    {
        for (mm_audio_source& voice : voices)
            if (voice.playing && audio_source_state(voice) != AL_PLAYING)
                end_voice_unlocked(voice);
    }
    update(dt, listener_position, files);
}

void mm_audio::update(float dt, const float listener[3], mm_file_system& files)
{
    // Runs before the context check, because emitters are listed even without a device and unused
    // ones would otherwise pile up.
    release_unused_emitters();
    if (context == nullptr)
        return;
    update_emitters(listener);
    update_streams(dt, files);
    end_stopped_sources();
}

void mm_audio::end_stopped_sources()
{
    // Comes after the refills: queuing a buffer does not restart a stopped source, so one that ran
    // dry is given up here with whatever it was handed this frame.
    for (mm_audio_source& s : stream_sources)
        if (s.playing && audio_source_state(s) != AL_PLAYING)
            audio_free_stream_source(s);
    for (mm_audio_source& s : emitter_sources)
        if (s.playing && audio_source_state(s) != AL_PLAYING)
            audio_free_emitter_source(s);
}
