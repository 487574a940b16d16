#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/text/mm_string.h"

#include <cstdint>
#include <span>

// The kind of a movable prop, 0 to 163. Values outside that range are read as a crate.
using e_movable_kind = int32_t;

constexpr e_movable_kind movable_kind_count = 164;
constexpr e_movable_kind movable_kind_drill_rod = 163;
constexpr e_movable_kind movable_kind_small_flare = 52;
// An explosive charge: its record names what it is fixed to.
constexpr e_movable_kind movable_kind_charge = 99;

// "meshes/<stem>.mesh"; the two loot kinds draw the Christmas crate in December.
mm_string movable_kind_mesh(e_movable_kind kind);
// The box size at scale 1, in metres.
mm_vec3 movable_kind_size(e_movable_kind kind);
// At scale 1.
float movable_kind_mass(e_movable_kind kind);
bool movable_kind_is_loot(e_movable_kind kind);
// Whether a character can pick it up into the inventory.
bool movable_kind_is_item(e_movable_kind kind);
// How strongly water lifts it: 1 floats, 0.1 sinks slowly, 0 gets no lift at all.
float movable_kind_buoyancy(e_movable_kind kind);
// The tile editor's text for the kind; null for the kinds only the game creates.
const char* movable_kind_label(e_movable_kind kind);
// The mesh stem of the kind outside any season (every kind's own file).
const char* movable_kind_mesh_stem(e_movable_kind kind);
// The kinds the tile editor's "Type" row offers, in the order it lists them.
std::span<const e_movable_kind> movable_kind_editor_order();
