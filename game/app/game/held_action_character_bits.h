#pragma once

#include "engine/foundation/math/mm_bit_set.h"

// The held-action set as a character reads it. The main thread holds the first six actions
// in its bindings' order (up, down, left, right, crouch, jump), the character reads them as
// left, right, forward, back, jump, crouch; every later bit means the same to both. What
// travels to the host and what the character holds is the character's order, so that the
// host, the other peers and the AI's own steering all read one meaning.
mm_bits128 held_action_character_bits(const mm_bits128& held);
