/*
 * Drives the on state of one light, found by id in the same tile. bind_targets has to run before
 * anything shows; until then the switched state still changes but reaches no light. `is_on` is
 * what the switch says, while the light's own flag is what is seen, and the two differ during a
 * flicker or the dark part of a flash. Each update lets a running flicker finish first and only
 * then advances the flashing rhythm.
 */
#include "game/world/objects/logic/c_scene_object_logic_light.h"

#include "engine/foundation/serialise/mm_document.h"
#include "engine/foundation/math/mm_random.h"
#include "engine/foundation/serialise/mm_stream.h"
#include "game/world/objects/properties/c_properties_element_container.h"
#include "game/world/objects/c_scene_object_container.h"
#include "game/world/objects/scene_object_create.h"
#include "game/world/objects/lights/c_scene_object_lights.h"

#include <cmath>

namespace
{

template <class archive_t>
void logic_light_keys(c_scene_object_logic_light& light, archive_t& archive, mm_xml_node* node)
{
    static const mm_string empty;
    archive.serialise_string(node, "target", light.target, empty);
    // Files without these keys give a switched-off object with flash durations of 0, whereas a new
    // one starts switched on with 30 and 30.
    archive.serialise_bool(node, "is_on", light.is_on, false);
    archive.serialise_bool(node, "is_flashing", light.is_flashing, false);
    archive.serialise_u32(node, "flicker_duration", light.flicker_duration, 0);
    archive.serialise_u32(node, "flash_on_duration", light.flash_on_duration, 0);
    archive.serialise_u32(node, "flash_off_duration", light.flash_off_duration, 0);
}

c_scene_object_logic_light* logic_light_of(void* user)
{
    return static_cast<c_scene_object_logic_light*>(user);
}

} // namespace

// Writes only the light's flag and never `is_on`, so flicker and flashing can change what is seen
// without losing the switched state. A missing target is ignored, which lets callers skip the
// check.
void c_scene_object_logic_light::set_target_on(bool on)
{
    if (target_light == nullptr)
        return;
    if (c_scene_object_light_omni* omni = target_light->as_light_omni())
        omni->is_on = on;
    else if (c_scene_object_light_spot* spot = target_light->as_light_spot())
        spot->is_on = on;
    else if (c_scene_object_light_tube* tube = target_light->as_light_tube())
        tube->is_on = on;
}

void c_scene_object_logic_light::trigger()
{
    is_on = !is_on;
    // With a flicker_duration of 0 the counter stays 0 and the light is simply on.
    if (is_on)
        flicker_counter = flicker_duration;
    set_target_on(is_on);
}

void c_scene_object_logic_light::set_active(bool active)
{
    if (active != is_on)
        trigger();
}

void c_scene_object_logic_light::update(mm_physics_scene* physics)
{
    c_scene_object::update(physics);
    // Without a light both counters stand still, so a flicker started earlier is still waiting
    // when a target is bound.
    if (target_light == nullptr)
        return;
    if (flicker_counter != 0)
    {
        --flicker_counter;
        bool on = is_on;
        // On the last tick the counter has reached 0 and `on` keeps the switched state, so a
        // flicker always ends on the right value whatever the rolls were.
        if (flicker_counter != 0)
        {
            // Rare at first, then more and more often as the flicker runs out.
            const float progress = float(flicker_duration - flicker_counter) / float(flicker_duration);
            // The chance doubles with each further tenth of the flicker. With a duration of 30, it
            // is 2^-5, about 0.03, when 15 ticks remain, and 2^-1, or 0.5, when 3 remain.
            const float chance = std::exp2(10.0f * (progress - 1.0f));
            // The mask keeps the roll within 0 to 32767, so the division below gives 0 to 1.
            const int32_t roll = mm_rand() & 0x7fff;
            on = chance >= float(roll) / 32767.0f;
        }
        set_target_on(on);
        // The flash counter is not touched during a flicker; the rhythm goes on afterwards from
        // where it stood.
        return;
    }
    if (!is_flashing)
        return;
    if (flash_counter == 0)
    {
        // Starts a new cycle. With 30 and 30 the counter is set to 60 and the switched state
        // shown; 59 down to 30 leave it alone, and 29 down to 0 show the opposite. If both
        // durations are 0, this branch runs on every update and the light stays steady.
        flash_counter = flash_on_duration + flash_off_duration;
        set_target_on(is_on);
        return;
    }
    --flash_counter;
    // Still in the first part of the cycle, where the value set at its start holds. With a
    // flash_off_duration of 0 this is true every time, so the light never changes.
    if (flash_counter >= flash_off_duration)
        return;
    set_target_on(!is_on);
}

void c_scene_object_logic_light::bind_targets(c_scene_object_container& tile)
{
    // The pointer is kept and not looked up again, so it must not be used after the target is
    // deleted. Editing the target text later changes nothing until this is called again.
    target_light = tile.find_object(target, 0);
    set_target_on(is_on);
}

void c_scene_object_logic_light::serialise(mm_document& document, mm_xml_node* node)
{
    c_scene_object::serialise(document, node);
    logic_light_keys(*this, document, node);
}

void c_scene_object_logic_light::serialise_xml(mm_xml_archive& archive, mm_xml_node* node)
{
    c_scene_object::serialise_xml(archive, node);
    logic_light_keys(*this, archive, node);
}

void c_scene_object_logic_light::serialise_state(mm_physics_scene* physics, mm_stream& stream)
{
    (void)physics;
    // The order is the format: writing and reading both follow it, so a field moved or inserted
    // here shifts those after it. The target is not included and has to come from bind_targets.
    stream.serialise_bool(is_on);
    stream.serialise_bool(is_flashing);
    stream.serialise(flash_counter);
    stream.serialise(flicker_counter);
}

void c_scene_object_logic_light::populate_properties(c_properties_element_container& container)
{
    c_scene_object::populate_properties(container);
    // The id is stored in lower case, whatever was typed.
    container.add_string(mm_string("target id a"), &target,
                         [](void* user, const mm_string& text) { logic_light_of(user)->target = text.to_lower(); },
                         this);
    // Writes the field directly, unlike trigger: no flicker starts and the light is not updated at
    // once.
    container.add_bool(mm_string("On by default"), &is_on,
                       [](void* user, bool value) { logic_light_of(user)->is_on = value; }, this);
    container.add_u32(mm_string("flicker on duration"), &flicker_duration,
                      [](void* user, uint32_t value) { logic_light_of(user)->flicker_duration = value; }, this);
    container.add_bool(mm_string("flashing"), &is_flashing,
                       [](void* user, bool value) { logic_light_of(user)->is_flashing = value; }, this);
    container.add_u32(mm_string("flash on duration"), &flash_on_duration,
                      [](void* user, uint32_t value) { logic_light_of(user)->flash_on_duration = value; }, this);
    container.add_u32(mm_string("flash off duration"), &flash_off_duration,
                      [](void* user, uint32_t value) { logic_light_of(user)->flash_off_duration = value; }, this);
}

c_scene_object_logic_light* scene_object_create_logic_light(mm_queue_owned<c_scene_object_logic_light>& list,
                                                             uint32_t numeric_id, const mm_string& id,
                                                             const mm_mat4_f64& transform)
{
    // No light is bound yet, so the new object needs a target id and then bind_targets before it
    // has any visible effect.
    return scene_object_create_in_list(list, numeric_id, id, transform);
}
