#pragma once

class c_scene_object_creature;
class c_scene_vehicle_component_seat;
class mm_physics_scene;

// Seats the creature at its seat point by its species' height and the seat's render offset
// (lying on a bed-like seat of pose 3), held by a fixed constraint when the seat's body has
// physics. False, with the creature's saved seat cleared, when anyone else sits there.
bool creature_sit_in_seat_component(mm_physics_scene& scene, c_scene_object_creature& creature,
                                    c_scene_vehicle_component_seat& seat);

// Takes the creature out beside the seat (a client first puts it back at the seat point; a
// ragdoll is not moved). Its saved seat is cleared in every case.
void creature_leave_seat_component(mm_physics_scene& scene, c_scene_object_creature& creature);
