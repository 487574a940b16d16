#pragma once

class c_scene;
struct vehicle_world;

// Puts the world's own services into the vehicles' view of it: ocean, weather, clock,
// particles, sources with their drill rods, oil, rails, radios, characters, projectiles and
// the environment queries; the source registry reads the forest fire from the world's trees.
void scene_fill_vehicle_world(c_scene& scene, vehicle_world& services);
