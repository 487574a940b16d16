/*
 * Relays calls made on one scene object to the objects named by its ids. bind_targets turns the
 * ids into pointers, and until it has run there is nothing to forward to. trigger only arms the
 * switch; update counts the delay down, triggers the targets and starts the cooldown. release,
 * set_active and is_active reach the targets within the call itself and share the forwarding flag,
 * which stops rings of switches from recursing.
 */
#include "game/world/objects/logic/c_scene_object_logic_multi_switch.h"

#include "engine/foundation/serialise/mm_document.h"
#include "engine/foundation/serialise/mm_stream.h"
#include "game/world/objects/properties/c_properties_element_container.h"
#include "game/world/objects/c_scene_object_container.h"
#include "game/world/objects/scene_object_create.h"

#include <cstdio>

namespace
{

template <class archive_t>
void logic_multi_switch_keys(c_scene_object_logic_multi_switch& hub, archive_t& archive, mm_xml_node* node)
{
    static const mm_string empty;
    for (int i = 0; i < c_scene_object_logic_multi_switch::target_count; ++i)
    {
        // The longest key, "target_id_7", takes 11 characters and a terminator, so it fits in 16
        // bytes. Keys count from 0, while the property labels count from 1.
        char key[16];
        std::snprintf(key, sizeof key, "target_id_%d", i);
        archive.serialise_string(node, key, hub.target_ids[i], empty);
    }
    archive.serialise_u32(node, "trigger_on_delay", hub.trigger_on_delay, 0);
    archive.serialise_u32(node, "cooldown_time", hub.cooldown_time, 0);
}

c_scene_object_logic_multi_switch* multi_switch_of(void* user)
{
    return static_cast<c_scene_object_logic_multi_switch*>(user);
}

// One setter per slot: the row's callback carries no slot of its own.
template <int slot>
void multi_switch_set_target(void* user, const mm_string& text)
{
    multi_switch_of(user)->target_ids[slot] = text.to_lower();
}

using multi_switch_setter = void (*)(void*, const mm_string&);
// Entry i must write target_ids[i], because populate_properties picks the setter by index. Raising
// target_count without adding entries here would leave null setters at the end.
constexpr multi_switch_setter multi_switch_target_setters[c_scene_object_logic_multi_switch::target_count] = {
    multi_switch_set_target<0>, multi_switch_set_target<1>, multi_switch_set_target<2>, multi_switch_set_target<3>,
    multi_switch_set_target<4>, multi_switch_set_target<5>, multi_switch_set_target<6>, multi_switch_set_target<7>};

} // namespace

void c_scene_object_logic_multi_switch::trigger()
{
    // With no delay set, both counters stay at 0 after arming, so a second trigger before the next
    // update arms the switch again and still gives one firing.
    if (delay_counter > 0 || cooldown_counter > 0)
        return;
    delay_counter = int32_t(trigger_on_delay);
    pending = true;
}

void c_scene_object_logic_multi_switch::release()
{
    if (forwarding || delay_counter > 0 || cooldown_counter > 0)
        return;
    forwarding = true;
    for (c_scene_object* target : targets)
        if (target != nullptr)
            target->release();
    forwarding = false;
}

void c_scene_object_logic_multi_switch::set_active(bool active)
{
    if (forwarding)
        return;
    forwarding = true;
    for (c_scene_object* target : targets)
        if (target != nullptr)
            target->set_active(active);
    forwarding = false;
}

bool c_scene_object_logic_multi_switch::is_active()
{
    // A query that comes back round answers false, so it adds nothing to the result of the outer
    // call.
    if (forwarding)
        return false;
    forwarding = true;
    bool active = false;
    for (c_scene_object* target : targets)
        if (target != nullptr && target->is_active())
        {
            active = true;
            break;
        }
    // The loop leaves by break, not return, so that this reset runs; a flag left set would block
    // later forwards.
    forwarding = false;
    return active;
}

void c_scene_object_logic_multi_switch::update(mm_physics_scene* physics)
{
    c_scene_object::update(physics);
    // With trigger_on_delay 3, three updates take the counter to 0 and the fourth fires. The
    // cooldown then uses up cooldown_time updates in the same way.
    if (delay_counter > 0)
    {
        --delay_counter;
        return;
    }
    if (cooldown_counter > 0)
    {
        --cooldown_counter;
        return;
    }
    if (!pending)
        return;
    // Both fields are set before the loop because a target may trigger this switch in turn. A
    // running cooldown refuses that trigger; with cooldown_time 0 it arms the switch for a later
    // update, and nothing recurses because trigger does not forward.
    pending = false;
    cooldown_counter = int32_t(cooldown_time);
    for (c_scene_object* target : targets)
        if (target != nullptr)
            target->trigger();
}

void c_scene_object_logic_multi_switch::bind_targets(c_scene_object_container& tile)
{
    // Editing an id in the properties changes only target_ids; the pointers follow the next time
    // this runs.
    for (int i = 0; i < target_count; ++i)
        targets[i] = target_ids[i].empty() ? nullptr : tile.find_object(target_ids[i], 0);
}

void c_scene_object_logic_multi_switch::serialise(mm_document& document, mm_xml_node* node)
{
    c_scene_object::serialise(document, node);
    logic_multi_switch_keys(*this, document, node);
}

void c_scene_object_logic_multi_switch::serialise_xml(mm_xml_archive& archive, mm_xml_node* node)
{
    c_scene_object::serialise_xml(archive, node);
    logic_multi_switch_keys(*this, archive, node);
}

void c_scene_object_logic_multi_switch::serialise_state(mm_physics_scene* physics, mm_stream& stream)
{
    (void)physics;
    stream.serialise(delay_counter);
    stream.serialise(cooldown_counter);
    stream.serialise_bool(pending);
}

void c_scene_object_logic_multi_switch::populate_properties(c_properties_element_container& container)
{
    c_scene_object::populate_properties(container);
    container.add_u32(mm_string("trigger on delay"), &trigger_on_delay,
                      [](void* user, uint32_t value) { multi_switch_of(user)->trigger_on_delay = value; }, this);
    container.add_u32(mm_string("cooldown time"), &cooldown_time,
                      [](void* user, uint32_t value) { multi_switch_of(user)->cooldown_time = value; }, this);
    for (int i = 0; i < target_count; ++i)
    {
        char label[16];
        std::snprintf(label, sizeof label, "target id %d", i + 1);
        container.add_string(mm_string(label), &target_ids[i], multi_switch_target_setters[i], this);
    }
}

c_scene_object_logic_multi_switch* scene_object_create_logic_multi_switch(
    mm_queue_owned<c_scene_object_logic_multi_switch>& list, uint32_t numeric_id, const mm_string& id,
    const mm_mat4_f64& transform)
{
    return scene_object_create_in_list(list, numeric_id, id, transform);
}
