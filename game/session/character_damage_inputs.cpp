/*
 * Reads and raises two damage amounts that a character keeps as raw 32-bit words in session_words.
 * The words hold the bits of floats, converted on each read and each addition; amounts add up in
 * place, with no clamp and no reset here.
 */
#include "game/session/character_damage_inputs.h"

#include "game/world/characters/c_scene_object_character.h"

#include <bit>
#include <cstdint>

namespace
{

constexpr uint32_t direct_damage_word = 1;
constexpr uint32_t scaled_damage_word = 4;

void add_to_word(uint32_t& word, float amount)
{
    // Added to directly, the word would sum bit patterns, not amounts.
    word = std::bit_cast<uint32_t>(std::bit_cast<float>(word) + amount);
}

} // namespace

float character_direct_damage(const c_scene_object_character& character)
{
    return std::bit_cast<float>(character.session_words[direct_damage_word]);
}

float character_scaled_damage(const c_scene_object_character& character)
{
    return std::bit_cast<float>(character.session_words[scaled_damage_word]);
}

void add_character_direct_damage(c_scene_object_character& character, float amount)
{
    add_to_word(character.session_words[direct_damage_word], amount);
}

void add_character_scaled_damage(c_scene_object_character& character, float amount)
{
    add_to_word(character.session_words[scaled_damage_word], amount);
}
