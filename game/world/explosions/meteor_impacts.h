#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/templates/mm_queue.h"
#include "game/world/explosions/explosion_records.h"

class c_world_source_registry;
class mm_physics_scene;
class mm_physics_scene_object;
struct explosion_world;

// Sound bank slots of the blast heard near (three variants from the first) and far.
constexpr uint32_t meteor_impact_near_sounds = 63;
constexpr uint32_t meteor_impact_far_sounds = 66;

// A new blast wave, as a meteor's landing or an explosion makes it on every peer: the
// magnitude capped at 10, the near and far sounds of one drawn variant, and a blast point of
// the uncapped magnitude for this tick. A magnitude that is not a finite number (a damaged
// event) makes nothing: null.
meteor_impact* meteor_impact_make(mm_queue<meteor_impact>& impacts, c_world_source_registry* sources,
                                  const mm_vec3_f64& position, float magnitude, float base_strength);

// Pushes the object away from the blast when its centre lies strictly inside this tick's
// shell between the two squared radii; true when it was pushed.
bool meteor_impact_push_object(mm_physics_scene& physics, mm_physics_scene_object* object,
                               const meteor_impact& impact, float inner_squared, float outer_squared);

// One tick of every blast wave, in list order, on every peer: the first tick's hit and
// flashes, the front's growth and shake, the objects it passes, the wildlife, and near the
// centre the trees and fires. A wave is removed in the tick its countdown is found at 0.
void meteor_impacts_tick(const explosion_world& world);
