/*
 * Moves a character's hands on and off vehicle handles, keeping the hand's pointer, the handle's
 * list of holders and the saved attachment in step. Both hands share one grab and one release
 * routine, which work on a small view of the hand's fields. The public functions just choose which
 * hand is meant and which is the other.
 */
#include "game/world/characters/attachments/character_handle_grip.h"

#include "game/vehicle/components/c_scene_vehicle_component_handle.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/characters/attachments/character_climb_cancel.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/characters/attachments/vehicle_attachment_of.h"

namespace
{
// One hand's links: the handle it grips, its active flag and its saved attachment.
struct grip_hand
{
    // References into the character, so a view passed by value still changes the character's own
    // fields.
    c_scene_vehicle_component_handle*& handle;
    bool& active;
    // Null when the character has no owner record; the grip then works without being saved.
    c_vehicle_attachment* saved;
};

grip_hand grip_right(c_scene_object_character& c)
{
    return {c.right_handle, c.right_handle_active,
            c.owner_record != nullptr ? &c.owner_record->attach_state.vehicle_handle_right : nullptr};
}

grip_hand grip_left(c_scene_object_character& c)
{
    return {c.left_handle, c.left_handle_active,
            c.owner_record != nullptr ? &c.owner_record->attach_state.vehicle_handle_left : nullptr};
}

void grip_release(c_scene_object_character& character, grip_hand hand)
{
    if (hand.handle != nullptr)
    {
        if (hand.saved != nullptr)
            *hand.saved = c_vehicle_attachment{};
        mm_queue<c_scene_object_character*>& holders = hand.handle->holders;
        for (uint32_t i = 0; i < holders.size(); ++i)
            if (holders.get(i) == &character)
            {
                // Removes one entry and stops, so a second entry from the other hand stays listed.
                holders.erase(i);
                break;
            }
        hand.handle = nullptr;
    }
    hand.active = false;
}

void grip_grab(mm_physics_scene& scene, c_scene_object_character& character, c_scene_vehicle_component_handle& handle,
               grip_hand hand, grip_hand other)
{
    // Letting go first also covers gripping the same handle again: the old entry leaves the list
    // before the new one is added.
    if (hand.handle != nullptr)
        grip_release(character, hand);
    if (hand.saved != nullptr)
        *hand.saved = vehicle_attachment_of(handle);
    hand.handle = &handle;
    character_cancel_climb(scene, character);
    handle.holders.push_back(&character);
    // When a handle changes hands, the character is briefly listed twice; this release removes one
    // entry and leaves one.
    if (other.handle == &handle)
        grip_release(character, other);
}
} // namespace

void character_grab_handle_grip_1(mm_physics_scene& scene, c_scene_object_character& character,
                                  c_scene_vehicle_component_handle& handle)
{
    grip_grab(scene, character, handle, grip_right(character), grip_left(character));
}

void character_grab_handle_grip_2(mm_physics_scene& scene, c_scene_object_character& character,
                                  c_scene_vehicle_component_handle& handle)
{
    grip_grab(scene, character, handle, grip_left(character), grip_right(character));
}

void character_release_grip_1(c_scene_object_character& character)
{
    grip_release(character, grip_right(character));
}

void character_release_grip_2(c_scene_object_character& character)
{
    grip_release(character, grip_left(character));
}
