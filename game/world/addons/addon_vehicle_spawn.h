#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/text/mm_string.h"

#include <cstdint>

class c_vehicle_spawn_list;
class c_vehicle_spawn_record;
class mm_file_system;
struct c_playlist_location_component;

// The tag of an addon's vehicle that the world moors where a player will find it (the
// rescue mission's boat, by its pier): spawned static, it stays put whatever the waves and
// the wind until someone takes one of its seats (game/session/vehicles/vehicle_mooring.h).
constexpr const char* addon_vehicle_moored_tag = "moored";

// A new spawn record for an addon's vehicle file. The game's and the workshop's addons read
// the file below the addon's own folder, so that no link in it leads the read elsewhere; the
// player's own (store 4) keep the user folder's reader, which also takes a compressed file.
// A file that cannot be read still gives the record, marked for removal.
c_vehicle_spawn_record* addon_vehicle_add_file(c_vehicle_spawn_list& spawns, mm_file_system& files,
                                               const mm_string& path, int32_t store, const mm_mat4_f64& transform);

// The addon's vehicle takes its component's box, flags and tags, any workbench may edit it,
// and a component with an active transponder gives it one for the whole vehicle at
// `transponder_position`, not yet known to the world's sources.
void addon_vehicle_apply_component(c_vehicle_spawn_record& vehicle, const c_playlist_location_component& component,
                                   const mm_vec3_f64& transponder_position);
