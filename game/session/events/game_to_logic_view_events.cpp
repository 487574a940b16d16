/*
 * Carries out the events about what the player sees and hears: photo mode, the camera, the map
 * screen and sound. Most values are copied into the session logic for later use, with flags
 * brought to 0 or 1. Camera status also turns the local character, unless photo mode is on. Events
 * that need to answer or notify the main thread use the queue back to it, and do nothing when that
 * queue is absent, though they still count as handled.
 */
#include "engine/audio/audio_volumes_apply.h"
#include "engine/platform/mm_platform_base.h"
#include "game/session/appliers/server_event_applier_context.h"
#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_map_get_hover_data.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_play_sound_global.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_reset_photo_mode.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_set_audio_volumes.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_set_camera_controller_status.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_set_is_photo_mode.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_set_is_render_player.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_set_is_roll_with_player.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_set_map_camera_data.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_set_map_lod.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_set_map_minimised.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_set_photo_mode_camera_parameters.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_set_photo_mode_time_parameters.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_toggle_photo_mode_paused.h"
#include "game/session/events/game_to_logic_handlers.h"
#include "game/session/map/c_event_logic_to_game_map_update_hover_data.h"
#include "game/session/map/map_compute_hover_data.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/scene/c_scene.h"

#include <algorithm>

namespace
{

// The map screen always gets an answer, nothing found included, so it is never left waiting.
void answer_map_hover(c_game_state_logic& logic, const c_event_game_to_logic_map_get_hover_data& query,
                      c_event_logic_to_game_queue& logic_to_game)
{
    // The answer is pushed whether or not the lookup wrote anything into this, so an untouched
    // record is what the map gets when nothing was under the cursor.
    c_map_hover_data hover;
    c_scene& world = *logic.scene;
    // A player record without its object is in no place the map could show.
    mm_vec3_f64 player{};
    // The transform is trusted only while the record has its object; otherwise the position stays
    // at the zero vector it was made with, and the lookup still runs.
    if (world.focus_object != nullptr && world.focus_object->instance != nullptr)
        player = math_mat4_f64_translation(world.focus_object->transform);
    map_compute_hover_data(world, query.cursor_x, query.cursor_y, query.view_projection, query.waypoint,
                           query.has_waypoint != 0, player, hover);
    logic_to_game.push(new c_event_logic_to_game_map_update_hover_data(hover));
}

void set_camera_status(c_game_state_logic& logic, const c_event_game_to_logic_set_camera_controller_status& status)
{
    // The camera is stored before the photo mode test below, so the photo camera moves the view
    // even though the character is left alone. The flying toggle and the tree ignition of the
    // developer events read this same position.
    logic.camera_position = status.position;
    logic.camera_rotation = status.rotation;
    logic.camera_look_yaw = status.yaw;
    logic.camera_look_pitch = status.pitch;
    logic.camera_extra = {status.distance, status.distance_target, status.zoom_progress};
    // The photo camera moves on its own: the character keeps looking where it looked.
    c_scene_object_character* character = logic.scene->get_focus_character();
    // With no character there is nothing to turn. In photo mode the return also leaves the seat
    // look pair as it was, so both pairs hold still together.
    if (character == nullptr || logic.photo_mode != 0)
        return;
    // The same angles go into two pairs of fields. They have to be written together, or the
    // character would look one way and walk or aim another.
    character->look_yaw = status.yaw;
    character->look_pitch = status.pitch;
    // The pair a character controlled here walks, turns its head and aims a seat's look by.
    // Left as its making, a seat or a ladder set it, W walked the same way after every turn.
    character->seat_look_yaw = status.yaw;
    character->seat_look_pitch = status.pitch;
}

// Hands the four volumes to the audio layer together with the scene's three audio parts. The file
// system is the applier's, or else the platform's, and stays null when there is neither.
void set_audio_volumes(const game_to_logic_context& context, const c_event_game_to_logic_set_audio_volumes& volumes)
{
    c_scene& world = *context.logic.scene;
    mm_file_system* files = context.applier.files;
    if (files == nullptr && context.platform != nullptr)
        files = &context.platform->file_system;
    // The four volumes are matched by position, so their order here has to follow the order of the
    // structure's members.
    audio_volumes_apply(audio_volumes{volumes.master, volumes.effects, volumes.ambience, volumes.music}, world.audio,
                        world.positional_audio, world.audio_environment, files);
}

} // namespace

bool handle_view_game_to_logic_event(const game_to_logic_context& context, const c_event_game_to_logic& event)
{
    c_game_state_logic& logic = context.logic;
    c_event_logic_to_game_queue* logic_to_game = context.applier.logic_to_game;
    switch (event.get_type())
    {
    case c_event_game_to_logic_set_is_photo_mode::event_kind:
        // Switching photo mode has to reach the main thread too, so without the queue the mode is
        // left as it is and not changed on one side only.
        if (logic_to_game != nullptr)
            logic.set_photo_mode(game_to_logic_as<c_event_game_to_logic_set_is_photo_mode>(event).on != 0, *logic_to_game);
        return true;
    case c_event_game_to_logic_set_photo_mode_camera_parameters::event_kind:
    {
        const auto& parameters = game_to_logic_as<c_event_game_to_logic_set_photo_mode_camera_parameters>(event);
        // Only the two switches are taken over; the event's slider values are not read here. The
        // single switch events further down write these same two fields, so whichever event comes
        // last decides.
        logic.photo_roll_with_player = parameters.roll_with_player != 0 ? 1 : 0;
        logic.photo_render_player = parameters.render_player != 0 ? 1 : 0;
        return true;
    }
    case c_event_game_to_logic_set_photo_mode_time_parameters::event_kind:
    {
        const auto& parameters = game_to_logic_as<c_event_game_to_logic_set_photo_mode_time_parameters>(event);
        // The time is stored even when the override is off, so the two fields always come from the
        // same event.
        logic.photo_time_override = parameters.override_time != 0 ? 1 : 0;
        logic.photo_time_of_day = parameters.time_of_day;
        return true;
    }
    case c_event_game_to_logic_reset_photo_mode::event_kind:
        if (logic_to_game != nullptr)
            logic.reset_photo_mode(*logic_to_game, true);
        return true;
    case c_event_game_to_logic_toggle_photo_mode_paused::event_kind:
        // Flips what is stored, so the result depends on the state before it: 0 becomes 1, and a
        // second event brings back 0.
        logic.photo_mode_paused = logic.photo_mode_paused != 0 ? 0 : 1;
        return true;
    case c_event_game_to_logic_set_is_roll_with_player::event_kind:
        logic.photo_roll_with_player = game_to_logic_as<c_event_game_to_logic_set_is_roll_with_player>(event).roll_with_player != 0 ? 1 : 0;
        return true;
    case c_event_game_to_logic_set_is_render_player::event_kind:
        logic.photo_render_player = game_to_logic_as<c_event_game_to_logic_set_is_render_player>(event).render_player != 0 ? 1 : 0;
        return true;
    case c_event_game_to_logic_set_camera_controller_status::event_kind:
        set_camera_status(logic, game_to_logic_as<c_event_game_to_logic_set_camera_controller_status>(event));
        return true;
    case c_event_game_to_logic_map_get_hover_data::event_kind:
        // The query is answered within this call, so the answer reflects the world as it stands
        // when the event is handled.
        if (logic_to_game != nullptr)
            answer_map_hover(logic, game_to_logic_as<c_event_game_to_logic_map_get_hover_data>(event), *logic_to_game);
        return true;
    case c_event_game_to_logic_set_map_lod::event_kind:
        // The distance goes to the map icons, which pick their own detail from it; it is not kept
        // in the logic here.
        logic.map_icons.set_detail_for_zoom(game_to_logic_as<c_event_game_to_logic_set_map_lod>(event).view_distance);
        return true;
    case c_event_game_to_logic_set_map_minimised::event_kind:
        logic.map_minimised = game_to_logic_as<c_event_game_to_logic_set_map_minimised>(event).minimised != 0 ? 1 : 0;
        return true;
    case c_event_game_to_logic_set_map_camera_data::event_kind:
    {
        const auto& data = game_to_logic_as<c_event_game_to_logic_set_map_camera_data>(event);
        // Camera and view values arrive in one event and are stored together, so the map's state
        // never mixes one view's camera with another's rectangle.
        logic.map_camera = data.camera;
        logic.map_view_rect = data.view_rect;
        return true;
    }
    case c_event_game_to_logic_set_audio_volumes::event_kind:
        set_audio_volumes(context, game_to_logic_as<c_event_game_to_logic_set_audio_volumes>(event));
        return true;
    case c_event_game_to_logic_play_sound_global::event_kind:
    {
        // The handle goes at once: the sound plays out on its own.
        const int32_t sound_id = game_to_logic_as<c_event_game_to_logic_play_sound_global>(event).sound_id;
        // The sign is tested before the cast, since -1 would turn into 4294967295 as an unsigned
        // id. A negative id plays nothing.
        if (sound_id >= 0)
            logic.scene->audio.play_sound(uint32_t(sound_id), false, 1.0f, 1.0f);
        return true;
    }
    // A kind this family does not know changes nothing and gives false, which leaves the caller
    // free to offer the event to another family.
    default:
        return false;
    }
}
