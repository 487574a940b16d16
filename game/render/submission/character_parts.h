#pragma once

#include "game/world/characters/c_scene_object_character.h"

#include <cstdint>

struct character_appearance;

// Which of a character's rigs are drawn, from its look. The walk still skips rigs that are not
// loaded.

// The style value is the seat's headgear code: 0 shows the character's own hat, 11, 12 and 58
// the matching built-in headgear. The table holds codes 0 to 58.
constexpr uint32_t character_style_table_size = 59;
// The rig slot the style value shows, or -1: codes outside the table come from saves and
// peers and show nothing.
int32_t character_style_rig(int32_t style);

// The rig slots drawn for `look`, in drawing order: the body, the clothing, the special outfit
// (with the gas mask for the hazmat suits), the style part, then hair, eyebrows, moustache,
// beard, glasses and mask, each by its rule. Without a look only the body. Returns the count.
uint32_t character_drawn_rigs(const character_appearance* look,
                              uint32_t (&out)[c_scene_object_character::rig_count]);

// The rig slots the main menu's island draws for `look`: the body, the own hat, the headset
// while the style value asks for it, then hair, eyebrows, moustache and beard, each by its
// rule. The headset is left out when the own hat is loaded (`hat_loaded`) and is itself the
// headset (hat rows 11 and 24), so it is never worn twice. Without a look only the body.
uint32_t character_menu_drawn_rigs(const character_appearance* look, bool hat_loaded,
                                   uint32_t (&out)[c_scene_object_character::rig_count]);

// The tint of the first-person hands: the skin, a glove colour for the suits that cover the
// hands, then the costume's colour when its clothing rig is loaded.
uint32_t character_hand_tint(const character_appearance& look, bool clothing_loaded);

// The intensity the clothing glows at (0: none): the skeleton costumes always; the hazmat
// suits in late October, pulsing with the clock `milliseconds`, out of step by `phase` (the
// count of characters before it).
float character_clothing_glow(int32_t clothing, bool late_october, double milliseconds, uint32_t phase);
