/*
 * Shapes the sound of OpenAL sources by rewriting their direct filter and their auxiliary send.
 * Settings go into shared effect and filter objects first, and are then attached to a slot or a
 * source, which copies them at that moment. Per-sound calls combine distance damping with the
 * muffle and feed the reverb, while the emitter update resets voice chat sources or puts radio
 * ones on the distortion slot. The muffle advances only in that emitter update, so the filter
 * calls use whatever value it last reached.
 */
#include "engine/audio/c_audio_effects.h"

#include "engine/audio/mm_audio.h"
#include "engine/audio/mm_audio_al.h"
#include "engine/foundation/math/mm_scalar.h"

#include <algorithm>
#include <cmath>

namespace
{

// The routes here share send 0, so attaching a slot replaces the previous one: a source feeds the
// reverb, the equaliser or the distortion, not several at once.
void send_to(uint32_t source, uint32_t slot)
{
    alSource3i(source, AL_AUXILIARY_SEND_FILTER, ALint(slot), 0, AL_FILTER_NULL);
}

// The unfiltered direct sound stays audible; only the filter and the effect send are taken off.
void send_nowhere(uint32_t source)
{
    alSourcei(source, AL_DIRECT_FILTER, AL_FILTER_NULL);
    send_to(source, AL_EFFECTSLOT_NULL);
}

// Beyond this the high-frequency gain of a positional sound bottoms out.
constexpr float damping_distance = 300.0f;
// The floor is reached a little before the full distance: 1 - 270 / 300 = 0.1, so the gain is
// constant from 270 m on.
constexpr float least_damping_gain = 0.1f;

} // namespace

// Only stores settings; the reverb effect itself is not written until apply_reverb runs.
void c_audio_effects::init(mm_audio& audio_system)
{
    audio = &audio_system;
    reverb_amount = 1.0f;
    reverb_gain = 1.0f;
}

void c_audio_effects::update_emitters(mm_audio& group)
{
    {
        mm_ticket_lock_guard guard(&group.lock);
        if (group.context != nullptr)
        {
            for (const mm_sound_emitter_handle& handle : group.emitters)
            {
                const mm_sound_emitter* emitter = handle.get();
                if (emitter == nullptr || emitter->source == nullptr)
                    continue;
                if (emitter->radio)
                    send_to(emitter->source->source, group.equalizer_slot);
                else
                    send_nowhere(emitter->source->source);
            }
            alGetError();
            // Needs the lock still held here, and must follow the loop: both write send 0, so the
            // later write decides where a radio emitter ends up.
            apply_radio_distortion(group);
        }
    }

    // Either flag alone is enough to muffle, and both together muffle no further. This step runs
    // even when the group has no context.
    muffle.set_target(muffle_underwater || muffle_character ? muffled : 1.0f);
    muffle.update();
}

void c_audio_effects::apply_radio_distortion(mm_audio& group)
{
    for (const mm_sound_emitter_handle& handle : group.emitters)
    {
        const mm_sound_emitter* emitter = handle.get();
        if (emitter == nullptr || emitter->source == nullptr)
            continue;
        if (!emitter->radio)
        {
            send_nowhere(emitter->source->source);
            continue;
        }
        // One level drives both edge and gain, so a distortion of 0.8 is written as 0.5 to each.
        const float level = math_clamp_or_low(emitter->distortion, 0.015f, 0.5f);
        distortion_level = level;
        alEffectf(group.distortion_effect, AL_DISTORTION_EDGE, level);
        alEffectf(group.distortion_effect, AL_DISTORTION_GAIN, level);
        alEffectf(group.distortion_effect, AL_DISTORTION_LOWPASS_CUTOFF, 8000.0f);
        alEffectf(group.distortion_effect, AL_DISTORTION_EQCENTER, 3600.0f);
        alEffectf(group.distortion_effect, AL_DISTORTION_EQBANDWIDTH, 3600.0f);
        // The slot keeps its own copy of the effect's parameters, so it must be attached again
        // after the writes above or the new level stays unheard.
        alAuxiliaryEffectSloti(group.distortion_slot, AL_EFFECTSLOT_EFFECT, ALint(group.distortion_effect));
        send_to(emitter->source->source, group.distortion_slot);
    }
    alGetError();
}

void c_audio_effects::apply_radio_equalizer()
{
    if (audio == nullptr)
        return;
    mm_ticket_lock_guard guard(&audio->lock);
    if (audio->context == nullptr)
        return;
    const struct
    {
        ALenum parameter;
        float value;
    } preset[] = {
        {AL_EQUALIZER_LOW_GAIN, 0.2f},     {AL_EQUALIZER_LOW_CUTOFF, 200.0f},   {AL_EQUALIZER_MID1_GAIN, 1.0f},
        {AL_EQUALIZER_MID1_CENTER, 500.0f}, {AL_EQUALIZER_MID1_WIDTH, 1.0f},     {AL_EQUALIZER_MID2_GAIN, 1.0f},
        {AL_EQUALIZER_MID2_CENTER, 3000.0f}, {AL_EQUALIZER_MID2_WIDTH, 1.0f},    {AL_EQUALIZER_HIGH_GAIN, 0.2f},
        {AL_EQUALIZER_HIGH_CUTOFF, 6000.0f},
    };
    // Low and high bands drop to a gain of 0.2 while both middle bands stay at 1, which leaves
    // mainly the range between the 200 Hz and 6000 Hz cutoffs.
    for (const auto& p : preset)
    {
        alEffectf(audio->equalizer_effect, p.parameter, p.value);
        alGetError();
    }
    alAuxiliaryEffectSloti(audio->equalizer_slot, AL_EFFECTSLOT_EFFECT, ALint(audio->equalizer_effect));
    alGetError();
}

void c_audio_effects::apply_reverb(float amount, float gain)
{
    // Stored before the checks for audio and context, so the settings are kept even when nothing
    // can be written yet.
    reverb_amount = std::clamp(amount, 0.0f, 1.0f);
    reverb_gain = std::clamp(gain, 0.0f, 1.0f);
    if (audio == nullptr)
        return;
    mm_ticket_lock_guard guard(&audio->lock);
    if (audio->context == nullptr)
        return;
    alEffectf(audio->reverb_effect, AL_REVERB_GAIN, reverb_gain);
    alGetError();
    alEffectf(audio->reverb_effect, AL_REVERB_GAINHF, 0.2f);
    alGetError();
    // An amount of 0.5 gives 0.5 * 10 + 0.1 = 5.1 s; the added 0.1 keeps the decay above zero for
    // an amount of 0.
    alEffectf(audio->reverb_effect, AL_REVERB_DECAY_TIME, reverb_amount * 10.0f + 0.1f);
    alGetError();
    alAuxiliaryEffectSloti(audio->reverb_slot, AL_EFFECTSLOT_EFFECT, ALint(audio->reverb_effect));
    alGetError();
}

// One filter object serves all sources with different gains because each source copies it. The
// parameter write and both attachments must therefore stay within one hold of the lock, or another
// source's gain could slip in between. A source of 0 updates the filter but attaches it to
// nothing.
void c_audio_effects::filter_into_reverb(uint32_t source, float gain_hf)
{
    alFilterf(audio->lowpass_filter, AL_LOWPASS_GAINHF, gain_hf);
    if (source != 0)
    {
        // The source takes the filter's parameters as they are now.
        alSourcei(source, AL_DIRECT_FILTER, ALint(audio->lowpass_filter));
        alSource3i(source, AL_AUXILIARY_SEND_FILTER, ALint(audio->reverb_slot), 0, ALint(audio->lowpass_filter));
    }
    alGetError();
}

void c_audio_effects::apply_positional_filter(const c_audio_positional_sound& sound, const double listener[3])
{
    if (audio == nullptr)
        return;
    // Subtracting in double before narrowing to float keeps the distance accurate far from the
    // world origin.
    const double dx = sound.position[0] - listener[0];
    const double dy = sound.position[1] - listener[1];
    const double dz = sound.position[2] - listener[2];
    const float distance = std::sqrt(float(dx * dx + dy * dy + dz * dz));
    const float near = math_clamp_or_low(1.0f - distance / damping_distance, least_damping_gain, 1.0f);
    // At 150 m the damping gives 0.5; a fully muffled sound that water affects then gets 0.5 *
    // 0.025 = 0.0125.
    const float gain_hf = near * (sound.underwater_affected ? muffle.get() : 1.0f);

    mm_ticket_lock_guard guard(&audio->lock);
    if (audio->context == nullptr)
        return;
    const mm_audio_source* voice = sound.voice.get() != nullptr ? sound.voice.get()->source : nullptr;
    filter_into_reverb(voice != nullptr ? voice->source : 0, gain_hf);
}

void c_audio_effects::apply_environment_filter(const mm_audio_voice_handle& voice)
{
    if (audio == nullptr)
        return;
    mm_ticket_lock_guard guard(&audio->lock);
    // The source is looked up under the lock, since a voice can lose it to another sound.
    const mm_audio_source* source = voice.get() != nullptr ? voice.get()->source : nullptr;
    if (audio->context == nullptr || source == nullptr)
        return;
    filter_into_reverb(source->source, muffle.get());
}
