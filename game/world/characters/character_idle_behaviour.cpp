/*
 * Steers where an AI character looks and decides when it plays an idle gesture. Several counters
 * in its ai_controller run at their own pace: one eases the look angles towards a target, two
 * others set that target from the reference character's position, and one refreshes the list of
 * gestures. A separate countdown then picks a gesture and hands it to the animator, provided the
 * character is free to make one.
 */
#include "game/world/characters/character_idle_behaviour.h"

#include "engine/foundation/math/mm_bit_set.h"
#include "engine/foundation/math/mm_random.h"
#include "game/world/characters/c_scene_object_character.h"

#include <cmath>

namespace
{
// Same bit as character_bit_modifier in character_input_bits.h; the two must stay equal.
constexpr uint32_t idle_bit_modifier = 6;

// Every (period + 1)-th call.
bool idle_period_elapsed(uint32_t& counter, uint32_t period)
{
    // With period 5 the counter passes 0 to 4 and the sixth call returns true; period 0 returns
    // true on every call. Callers test this first in their conditions, so the counter advances
    // even when the rest fails.
    const uint32_t before = counter++;
    if (before < period)
        return false;
    counter = 0;
    return true;
}

mm_vec2 idle_direction_to(const c_scene_object_character* reference, const c_scene_object_character& character,
                          float& length_squared)
{
    const mm_vec3_f64& to = math_mat4_f64_translation(reference->transform);
    const mm_vec3_f64& from = math_mat4_f64_translation(character.transform);
    const mm_vec2 d = {float(to.x - from.x), float(to.z - from.z)};
    length_squared = d.x * d.x + d.y * d.y;
    const float length = std::sqrt(length_squared);
    // Two characters on the same spot would divide by zero, so a fixed direction stands in. Height
    // is ignored throughout.
    return length == 0.0f ? mm_vec2{1.0f, 0.0f} : mm_vec2{d.x / length, d.y / length};
}

float idle_turn_towards(const mm_vec2& dir, float yaw)
{
    // The result is an offset from the current yaw, not an absolute heading, so easing towards it
    // turns by just that angle.
    return yaw + math_vec2_signed_angle(dir, {std::sin(yaw), std::cos(yaw)});
}
} // namespace

void character_update_idle_behaviour(const c_scene_object_character* reference, c_scene_object_character& character)
{
    if (character.ai_kind != 1 && character.ai_kind != 2)
        return;
    character_ai_controller& ai = character.ai_controller;
    const int32_t state = character.attachment_state;

    if (idle_period_elapsed(ai.look_ease_counter, ai.look_ease_period))
    {
        // States other than none and following get factor 0, which holds the look still. From 0
        // towards a target of 1, factor 0.1 gives 0.1, then 0.19.
        const float factor = state == character_attachment_none ? 0.1f
                                                                : (state == character_attachment_following ? 0.5f : 0.0f);
        character.look_yaw += (ai.target_yaw - character.look_yaw) * factor;
        character.look_pitch += (ai.target_pitch - character.look_pitch) * factor;
    }

    if (idle_period_elapsed(ai.notice_counter, ai.notice_period) && reference != nullptr &&
        state == character_attachment_none)
    {
        float length_squared = 0.0f;
        const mm_vec2 dir = idle_direction_to(reference, character, length_squared);
        // Compared squared, so this is 50 units. The flag keeps its last value while the character
        // is in another state or there is no reference.
        ai.reference_near = length_squared < 2500.0f;
        if (ai.reference_near)
        {
            float yaw = 0.0f, pitch = 0.0f;
            character.get_look_angles(yaw, pitch);
            if (std::fabs(math_vec2_signed_angle(dir, {-std::sin(yaw), -std::cos(yaw)})) > 1.0f)
                ai.target_yaw = idle_turn_towards(dir, character.look_yaw);
        }
    }

    if (idle_period_elapsed(ai.face_counter, ai.face_period) && reference != nullptr &&
        (state == character_attachment_none || state == character_attachment_following))
    {
        float length_squared = 0.0f;
        const mm_vec2 dir = idle_direction_to(reference, character, length_squared);
        if (length_squared < 100.0f)
            ai.target_yaw = idle_turn_towards(dir, character.look_yaw);
    }

    c_character_animator& animator = character.animator;
    if (idle_period_elapsed(ai.emote_list_counter, ai.emote_list_period))
    {
        mm_queue<c_character_animator::state_entry*> variations;
        animator.get_idle_variations(variations);
        // Only a change in size causes a new copy, so the place in the list survives ordinary
        // refreshes.
        if (variations.size() != ai.idle_emotes.size())
        {
            ai.idle_emotes.clear();
            for (uint32_t i = 0; i < variations.size(); ++i)
                ai.idle_emotes.push_back(*variations.at(i));
            ai.idle_emote_index = variations.size() == 0 ? 0 : uint32_t(mm_rand()) % variations.size();
        }
    }

    const uint16_t wait = ai.emote_wait;
    // At 0 this wraps to 65535, but the new wait below replaces it within the same call.
    ai.emote_wait = uint16_t(wait - 1);
    if (wait != 0)
        return;
    const uint16_t span = uint16_t(ai.emote_wait_max - ai.emote_wait_min);
    // The upper bound is excluded: 400 and 800 give 400 to 799. Drawn before the checks below, so
    // a gesture that is refused waits a whole new interval. A span of 0 must skip the modulo.
    ai.emote_wait = uint16_t(ai.emote_wait_min + (span == 0 ? 0 : uint16_t(mm_rand() % span)));
    const bool free_to_gesture =
        state == character_attachment_none || state == character_attachment_following ||
        state == character_attachment_carrying_character || state == character_attachment_carrying_object ||
        state == character_attachment_carrying_creature;
    if (ai.idle_emotes.size() == 0 || animator.override_entry != nullptr || character.submersion != 0.0f ||
        !character.is_on_ground || character.is_crouched || character.is_diving ||
        math_bits128_test(character.input.action_bits, idle_bit_modifier) || !free_to_gesture)
        return;
    if (!ai.reference_near && animator.idle_variant == 1)
    {
        animator.set_override_clip(animator.slots[c_character_animator::slot_emote_wave_big]);
        return;
    }
    // Steps on before playing and wraps at the end: with three gestures, index 2 goes to 0.
    ai.idle_emote_index = ai.idle_emote_index + 1 >= ai.idle_emotes.size() ? 0 : ai.idle_emote_index + 1;
    animator.set_override_clip(*ai.idle_emotes.at(ai.idle_emote_index));
}
