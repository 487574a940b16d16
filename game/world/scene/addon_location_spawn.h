#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"

#include <cstdint>

class c_scene;
class mm_file_system;
struct c_playlist;
struct c_playlist_location;

// Who spawns a placed addon location, which decides what of it is made.
enum e_addon_location_spawn_mode : uint32_t
{
    // The world's automatic placements: only cargo zones stay, the kinds that only pass
    // through are spawned, creatures only with the arid content.
    addon_location_spawn_automatic = 0,
    // The addon editor's test: every kind (creatures only with the arid content), zones kept,
    // what it made recorded in the world's test location.
    addon_location_spawn_test = 1,
    // A script: every kind, zones kept.
    addon_location_spawn_script = 2,
};

// Every component of one placed location, in list order: vehicle files named from the
// addon's folder, zones kept in the world's list, the rest spawned through records of this
// call; then the components that name a parent vehicle of the location hang on the vehicle
// it spawned (one whose file could not be read leaves them unattached).
void spawn_location(c_scene& scene, mm_file_system& files, const c_playlist& playlist, uint32_t playlist_index,
                    c_playlist_location& location, const mm_mat4_f64& placement, e_addon_location_spawn_mode mode);
