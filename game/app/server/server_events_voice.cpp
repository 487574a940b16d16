/*
 * Turns a voice message into sound at the speaking player's emitter: the data is decoded,
 * amplified, given the radio effect if needed, and queued with its volume and position. Emitter
 * fields are written under the audio lock, which is taken twice so that the sample work between
 * runs without it.
 */
#include "game/app/server/server_event_walk.h"

#include "engine/audio/mm_sound_emitter.h"
#include "engine/net/events/server_to_client_events_session.h"
#include "engine/net/transport/c_network_player.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/platform/mm_platform_base.h"
#include "game/app/game/voice_playback.h"
#include "game/services/c_application_data.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/scene/c_scene.h"

#include <algorithm>
#include <cmath>

// A player's voice, decoded, louder, over the radio when it came by radio, played from the
// player's emitter beside the listener.
void server_event_apply_voice(server_event_walk& walk, const c_server_to_client_event& event)
{
    // A plain cast with no test of the kind, so the caller must pass only voice events.
    const auto& voice = static_cast<const c_server_to_client_event_voice_message&>(event);
    mm_byte_buffer samples;
    uint32_t byte_count = 0;
    if (!voice_decode(voice.voice_data, voice.sample_rate, samples, byte_count))
        return;
    const uint16_t peer_id = uint16_t(voice.speaker);
    c_network_player* player = walk.session.find_player(peer_id);
    if (player == nullptr || player->voice_emitter.get() == nullptr)
        return;
    mm_sound_emitter* emitter = player->voice_emitter.get();
    // Finiteness is tested first because clamp lets NaN through. NaN and infinity both give 0,
    // while a finite 1.7 gives 1.
    const float quality = std::isfinite(voice.signal) ? std::clamp(voice.signal, 0.0f, 1.0f) : 0.0f;
    {
        mm_ticket_lock_guard guard(&walk.platform.audio.lock);
        emitter->radio = voice.is_radio ? 1 : 0;
        emitter->distortion = quality;
        player->voice_offset = voice.position;
    }
    // A player does not hear his own voice nearby, only over a radio.
    if (peer_id == walk.session.own_peer_id && !voice.is_radio)
        return;

    int16_t* pcm = reinterpret_cast<int16_t*>(samples.data);
    // Samples are 16 bits wide. An odd last byte is dropped: 961 bytes make 480 samples, and 960
    // bytes are queued.
    const uint32_t count = byte_count / 2;
    voice_amplify(pcm, count);
    if (voice.is_radio)
        voice_radio_effect(pcm, count, voice.range, quality);

    mm_ticket_lock_guard guard(&walk.platform.audio.lock);
    // The offset is added to the focus character's position if there is one, else to the local
    // player's, else to the origin.
    mm_vec3_f64 listener = walk.session.local_player != nullptr ? walk.session.local_player->position : mm_vec3_f64{};
    if (c_scene_object_character* character = walk.scene->get_focus_character())
        listener = math_mat4_f64_translation(character->transform);
    mm_sound_emitter::set_volume(player->voice_emitter,
                                 walk.data.persistent.volume_voice * walk.data.persistent.volume_master);
    mm_sound_emitter::queue_pcm(player->voice_emitter, samples.data, count * 2, voice.sample_rate);
    mm_sound_emitter::set_position(player->voice_emitter, listener.x + double(player->voice_offset.x),
                                   listener.y + double(player->voice_offset.y),
                                   listener.z + double(player->voice_offset.z));
    emitter->range = std::isfinite(voice.range) ? voice.range : 0.0f;
    emitter->radio = voice.is_radio ? 1 : 0;
    emitter->distortion = quality;
}
