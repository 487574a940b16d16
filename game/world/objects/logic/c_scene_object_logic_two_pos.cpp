/*
 * Slides and turns one scene object between two recorded marker poses. pos_factor says how far
 * along it is, from 0 at A to 1 at B, and pos_index says which end it is heading for. bind_targets
 * resolves the objects and copies the marker poses, so later movement of a marker has no effect
 * until the next bind. trigger starts a move through reverse, update waits out the delay and
 * advances pos_factor, and apply_position turns the factor into a pose for the movable.
 */
#include "game/world/objects/logic/c_scene_object_logic_two_pos.h"

#include "engine/foundation/serialise/mm_document.h"
#include "engine/foundation/serialise/mm_stream.h"
#include "engine/templates/mm_quat_from_mat4_f64.h"
#include "game/world/objects/properties/c_properties_element_container.h"
#include "game/world/objects/c_scene_object_container.h"
#include "game/world/objects/scene_object_create.h"

#include <algorithm>

namespace
{

// One key list for the tile file and the document.
template <class archive_t>
void logic_two_pos_keys(c_scene_object_logic_two_pos& mover, archive_t& archive, mm_xml_node* node)
{
    static const mm_string empty;
    archive.serialise_string(node, "target_a", mover.target_a, empty);
    archive.serialise_string(node, "target_b", mover.target_b, empty);
    archive.serialise_string(node, "target_movable", mover.target_movable, empty);
    archive.serialise_string(node, "target_triggered", mover.target_triggered, empty);
    // pos_index is signed while the u32 call works on an unsigned variable, so it goes through a
    // local. The copy back is what stores a value that was read; on a write it changes nothing.
    uint32_t index = uint32_t(mover.pos_index);
    archive.serialise_u32(node, "pos_index", index, 0);
    mover.pos_index = int32_t(index);
    archive.serialise_float(node, "pos_factor", mover.pos_factor, 0.0f);
    archive.serialise_u32(node, "anim_duration", mover.anim_duration, 0);
    archive.serialise_u32(node, "anim_delay", mover.anim_delay, 0);
    archive.serialise_u32(node, "anim_delay_back", mover.anim_delay_back, 0);
    archive.serialise_bool(node, "is_on", mover.is_on, false);
    archive.serialise_int(node, "behavior", mover.behavior, 0);
}

c_scene_object_logic_two_pos* two_pos_of(void* user)
{
    return static_cast<c_scene_object_logic_two_pos*>(user);
}

} // namespace

void c_scene_object_logic_two_pos::reverse()
{
    if (movable == nullptr)
        return;
    // Flips the end being aimed for: 0 gives -1 & 1 = 1, and 1 gives 0. The mask also brings an
    // index outside that pair back to 0 or 1. The delay is then chosen by the new direction,
    // anim_delay toward B and anim_delay_back toward A.
    pos_index = (pos_index - 1) & 1;
    delay_counter = pos_index == 1 ? anim_delay : anim_delay_back;
}

bool c_scene_object_logic_two_pos::is_active()
{
    // Exact comparison works because update clamps pos_factor to exactly 0 or 1 at the ends. After
    // a reverse from rest the mover counts as active at once, even while its delay is still
    // running.
    if (pos_index == 1)
        return pos_factor != 1.0f;
    if (pos_index == 0)
        return pos_factor != 0.0f;
    return true;
}

void c_scene_object_logic_two_pos::trigger()
{
    if (behavior == behavior_play_once)
    {
        // A trigger during a move or its delay is ignored, so a play-once move runs to its end
        // before it can be sent back.
        if (is_active())
            return;
    }
    else if (behavior == behavior_play_oscillate)
    {
        // Switching off does not stop the mover midway: it finishes the current move, and update
        // then switches the triggered object off. Switching on reverses at once, so a mover at 0.4
        // on its way to B heads back to A.
        is_on = !is_on;
        if (!is_on)
            return;
    }
    else
        return;
    reverse();
    if (triggered != nullptr)
        triggered->set_active(true);
}

void c_scene_object_logic_two_pos::update(mm_physics_scene* physics)
{
    c_scene_object::update(physics);
    // With a delay of 2 and an anim_duration of 4, two updates only count down, and the next four
    // take pos_factor through 0.25, 0.5 and 0.75 to 1.
    if (delay_counter != 0)
    {
        --delay_counter;
        return;
    }
    // A duration of 0 gives an infinite step: the move ends in one tick.
    const float step = 1.0f / float(anim_duration);
    if (pos_index == 0 && pos_factor > 0.0f)
    {
        pos_factor = std::max(pos_factor - step, 0.0f);
        apply_position(physics);
    }
    else if (pos_index == 1 && pos_factor < 1.0f)
    {
        pos_factor = std::min(pos_factor + step, 1.0f);
        apply_position(physics);
    }
    if (is_active())
        return;
    // This runs on each update spent at rest, not just on arrival, so a triggered object switched
    // on by something else is switched off again by the next such update.
    if (!is_on)
    {
        if (triggered != nullptr)
            triggered->set_active(false);
        return;
    }
    // Reached in the same update that applied the end pose, so the movable does stand exactly at
    // the marker before it turns back.
    reverse();
    if (triggered != nullptr)
        triggered->set_active(true);
}

void c_scene_object_logic_two_pos::apply_position(mm_physics_scene* physics)
{
    if (movable == nullptr)
        return;
    const float t = pos_factor;
    const mm_quat q = math_quat_slerp(rotation_a, rotation_b, t);
    float elements[9];
    math_quat_rotation_elements(q, elements);
    mm_mat3 rotation;
    std::copy(std::begin(elements), std::end(elements), rotation.m);
    const double td = double(t);
    // Positions are blended in double to keep precision far from the origin. With A at x = 10, B
    // at x = 14 and a factor of 0.25, x becomes 11.
    const mm_vec3_f64 p = {position_a.x + (position_b.x - position_a.x) * td,
                           position_a.y + (position_b.y - position_a.y) * td,
                           position_a.z + (position_b.z - position_a.z) * td};
    mm_mat4_f64 pose = movable->transform;
    math_mat4_f64_set_rotation(pose, rotation);
    pose.m[12] = p.x;
    pose.m[13] = p.y;
    pose.m[14] = p.z;
    // An unchanged pose skips the setters, so repeated calls with the same factor do not touch the
    // movable.
    if (std::equal(std::begin(pose.m), std::end(pose.m), std::begin(movable->transform.m)))
        return;
    movable->set_position(physics, p.x, p.y, p.z);
    movable->set_rotation(physics, rotation);
}

void c_scene_object_logic_two_pos::bind_targets(c_scene_object_container& tile, mm_physics_scene* physics)
{
    movable = tile.find_object(target_movable, 0);
    if (c_scene_object* marker = tile.find_object(target_a, 0))
    {
        position_a = marker->get_position();
        math_quat_from_mat4_f64(rotation_a, marker->transform);
    }
    if (c_scene_object* marker = tile.find_object(target_b, 0))
    {
        position_b = marker->get_position();
        math_quat_from_mat4_f64(rotation_b, marker->transform);
    }
    triggered = target_triggered.empty() ? nullptr : tile.find_object(target_triggered, 0);
    // Must come last, since it needs the movable and both poses. It also puts the movable where a
    // loaded pos_factor says, for example halfway for 0.5.
    apply_position(physics);
}

void c_scene_object_logic_two_pos::serialise(mm_document& document, mm_xml_node* node)
{
    c_scene_object::serialise(document, node);
    logic_two_pos_keys(*this, document, node);
}

void c_scene_object_logic_two_pos::serialise_xml(mm_xml_archive& archive, mm_xml_node* node)
{
    c_scene_object::serialise_xml(archive, node);
    logic_two_pos_keys(*this, archive, node);
}

void c_scene_object_logic_two_pos::serialise_state(mm_physics_scene* physics, mm_stream& stream)
{
    stream.serialise(pos_factor);
    stream.serialise(delay_counter);
    stream.serialise_bool(is_on);
    stream.serialise(pos_index);
    // update applies a pose only when pos_factor changes, so a mover restored at rest would
    // otherwise leave its movable in the old place. The targets must already be bound for this to
    // have an effect.
    if (!stream.writing)
        apply_position(physics);
}

void c_scene_object_logic_two_pos::populate_properties(c_properties_element_container& container)
{
    c_scene_object::populate_properties(container);
    // The setters change the stored ids only; movable, triggered and the marker poses stay as they
    // are until bind_targets runs again.
    container.add_string(mm_string("target id a"), &target_a,
                         [](void* user, const mm_string& text) { two_pos_of(user)->target_a = text.to_lower(); },
                         this);
    container.add_string(mm_string("target id b"), &target_b,
                         [](void* user, const mm_string& text) { two_pos_of(user)->target_b = text.to_lower(); },
                         this);
    container.add_string(
        mm_string("target movable"), &target_movable,
        [](void* user, const mm_string& text) { two_pos_of(user)->target_movable = text.to_lower(); },
        this);
    container.add_u32(mm_string("anim duration"), &anim_duration,
                      [](void* user, uint32_t value) { two_pos_of(user)->anim_duration = value; }, this);
    container.add_u32(mm_string("anim delay forward"), &anim_delay,
                      [](void* user, uint32_t value) { two_pos_of(user)->anim_delay = value; }, this);
    container.add_u32(mm_string("anim delay backward"), &anim_delay_back,
                      [](void* user, uint32_t value) { two_pos_of(user)->anim_delay_back = value; }, this);
    c_properties_element_mode* mode = container.add_mode(
        mm_string("behavior"), [](void* user, int32_t* out) { *out = two_pos_of(user)->behavior; },
        [](void* user, int32_t value) { two_pos_of(user)->behavior = value; }, this);
    mode->add_option(behavior_play_once, mm_string("play once"));
    mode->add_option(behavior_play_oscillate, mm_string("play oscillate"));
    container.add_bool(mm_string("On by default"), &is_on,
                       [](void* user, bool value) { two_pos_of(user)->is_on = value; }, this);
    container.add_string(
        mm_string("trigger target when active"), &target_triggered,
        [](void* user, const mm_string& text) { two_pos_of(user)->target_triggered = text.to_lower(); },
        this);
}

c_scene_object_logic_two_pos* scene_object_create_logic_two_pos(mm_queue_owned<c_scene_object_logic_two_pos>& list,
                                                                 uint32_t numeric_id, const mm_string& id,
                                                                 const mm_mat4_f64& transform)
{
    return scene_object_create_in_list(list, numeric_id, id, transform);
}
