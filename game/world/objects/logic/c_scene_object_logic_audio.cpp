/*
 * Plays a start, loop and end sound for a counted run of updates. bind_sounds must come first: it
 * fetches the sounds by file name and copies them, with the ranges and the pool, into the player.
 * A trigger then loads play_counter, and each update takes one off and tells the player whether
 * any ticks remain. The counter is the only run-time state serialised, while file names, ranges,
 * gain and duration are saved as keys and edited through property rows.
 */
#include "game/world/objects/logic/c_scene_object_logic_audio.h"

#include "engine/audio/c_audio_sound_bank.h"
#include "engine/foundation/serialise/mm_document.h"
#include "engine/foundation/serialise/mm_stream.h"
#include "game/world/objects/properties/c_properties_element_container.h"
#include "game/world/objects/scene_object_create.h"

namespace
{

template <class archive_t>
void logic_audio_keys(c_scene_object_logic_audio& audio, archive_t& archive, mm_xml_node* node)
{
    static const mm_string empty;
    archive.serialise_string(node, "start_filename", audio.start_filename, empty);
    archive.serialise_string(node, "loop_filename", audio.loop_filename, empty);
    archive.serialise_string(node, "end_filename", audio.end_filename, empty);
    archive.serialise_float(node, "range_inner", audio.range_inner, 0.0f);
    archive.serialise_float(node, "range_outer", audio.range_outer, 0.0f);
    archive.serialise_float(node, "audio_gain", audio.audio_gain, 0.0f);
    // A file without this key gives false, although a newly made object starts with true. The
    // other defaults match the starting values.
    archive.serialise_bool(node, "audio_underwater_affected", audio.audio_underwater_affected, false);
    archive.serialise_u32(node, "play_duration", audio.play_duration, 0);
}

c_scene_object_logic_audio* logic_audio_of(void* user)
{
    return static_cast<c_scene_object_logic_audio*>(user);
}

} // namespace

c_scene_object_logic_audio::~c_scene_object_logic_audio()
{
    // This runs before any member is destroyed, so the player still has its sounds. The pool
    // passed to bind_sounds must still exist, since the channels go back to it here.
    player.stop();
}

void c_scene_object_logic_audio::trigger()
{
    // Only an idle object starts, so repeated triggers neither restart nor lengthen a run. A
    // play_duration of 0 leaves the counter at 0 and nothing plays.
    if (play_counter == 0)
        play_counter = play_duration;
}

void c_scene_object_logic_audio::set_active(bool active)
{
    (void)active;
    // A false value starts a run as well; it cannot cut short one that is playing.
    trigger();
}

void c_scene_object_logic_audio::update(mm_physics_scene* physics)
{
    c_scene_object::update(physics);
    // Counted down before the player is told. With a duration of 3 the updates see 2, 1 and 0, so
    // the player gets true twice and then false. The test for 0 keeps the unsigned counter from
    // wrapping.
    if (play_counter != 0)
        --play_counter;
    const mm_vec3_f64 at = get_world_position();
    const double position[3] = {at.x, at.y, at.z};
    // Called while idle too, because the change to false is how the player learns that the run has
    // ended. The position is read afresh each time, so the sound follows an object that moves.
    player.update(audio_gain, play_counter != 0, position, 1.0f, 1.0f, 1.0f, 0.75f, 10.0f);
}

void c_scene_object_logic_audio::bind_sounds(mm_file_system& files, c_audio_sound_bank& bank,
                                             c_audio_positional_manager* pool)
{
    // The player works from copies of these values. File names, ranges or the underwater flag
    // edited later have no effect on it until this is called again; the gain is also passed by
    // every update, so a change to it arrives sooner.
    start_sound = bank.get_sound(files, start_filename);
    loop_sound = bank.get_sound(files, loop_filename);
    end_sound = bank.get_sound(files, end_filename);
    player.start_sound = start_sound;
    player.loop_sound = loop_sound;
    player.end_sound = end_sound;
    player.range_inner = range_inner;
    player.range_outer = range_outer;
    player.gain = audio_gain;
    player.pitch = 1.0f;
    player.priority = 1.0f;
    player.pool = pool;
    player.underwater_affected = audio_underwater_affected ? 1 : 0;
}

void c_scene_object_logic_audio::serialise(mm_document& document, mm_xml_node* node)
{
    c_scene_object::serialise(document, node);
    logic_audio_keys(*this, document, node);
}

void c_scene_object_logic_audio::serialise_xml(mm_xml_archive& archive, mm_xml_node* node)
{
    c_scene_object::serialise_xml(archive, node);
    logic_audio_keys(*this, archive, node);
}

void c_scene_object_logic_audio::serialise_state(mm_physics_scene* physics, mm_stream& stream)
{
    (void)physics;
    // Restoring the counter resumes a run with its remaining ticks, without going through trigger.
    stream.serialise(play_counter);
}

void c_scene_object_logic_audio::populate_properties(c_properties_element_container& container)
{
    c_scene_object::populate_properties(container);
    // The row callbacks only write the field. They convert to plain functions because they capture
    // nothing, which is why the object travels as the user pointer.
    container.add_file(mm_string("start file"), &start_filename,
                       [](void* user, const mm_string& path) { logic_audio_of(user)->start_filename = path; }, this);
    container.add_file(mm_string("loop file"), &loop_filename,
                       [](void* user, const mm_string& path) { logic_audio_of(user)->loop_filename = path; }, this);
    container.add_file(mm_string("end file"), &end_filename,
                       [](void* user, const mm_string& path) { logic_audio_of(user)->end_filename = path; }, this);
    container.add_f32(mm_string("range inner"), &range_inner,
                      [](void* user, float value) { logic_audio_of(user)->range_inner = value; }, this);
    container.add_f32(mm_string("range outer"), &range_outer,
                      [](void* user, float value) { logic_audio_of(user)->range_outer = value; }, this);
    container.add_f32(mm_string("audio gain"), &audio_gain,
                      [](void* user, float value) { logic_audio_of(user)->audio_gain = value; }, this);
    container.add_bool(mm_string("underwater affected"), &audio_underwater_affected,
                       [](void* user, bool value) { logic_audio_of(user)->audio_underwater_affected = value; }, this);
    container.add_u32(mm_string("play duration"), &play_duration,
                      [](void* user, uint32_t value) { logic_audio_of(user)->play_duration = value; }, this);
}

c_scene_object_logic_audio* scene_object_create_logic_audio(mm_queue_owned<c_scene_object_logic_audio>& list,
                                                             uint32_t numeric_id, const mm_string& id,
                                                             const mm_mat4_f64& transform)
{
    // The new object has a play_duration and gain of 0 and no sounds, so it stays silent until
    // these are set and bind_sounds has run.
    return scene_object_create_in_list(list, numeric_id, id, transform);
}
