#pragma once

#include "engine/foundation/text/mm_string.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"

#include <cstdint>

// How each logic data kind (e_logic_node_type) is shown: its colour from the current
// colour palette, its localised name and the width of its links in the microcontroller
// editor. Kinds outside 0..8 give opaque black, the empty text and the plain width.

// 0xAABBGGRR.
uint32_t logic_kind_get_color(int32_t kind);
mm_string logic_kind_get_name(int32_t kind);
// Ropes are drawn thicker than signal links; emphasis widens both.
float logic_kind_get_link_width(int32_t kind, bool emphasised);
