#pragma once

class c_scene_object_character;
class c_scene_vehicle_component_seat;
class mm_physics_scene;

// Seats the character: links, ids, the saved seat name and the bed flag, and (when the
// seat's body has physics) the character placed 0.45 m up the seat and held by a fixed
// constraint. False, with the character's saved seat cleared, when someone else sits there.
// A seat held before (this one too) is left first; hands let go unless the seat hangs.
bool character_sit_in_seat(mm_physics_scene& scene, c_scene_object_character& character,
                           c_scene_vehicle_component_seat& seat);

// Gets the character up, crouched, beside where it sat; a client first puts it back at the
// seat point, a ragdoll is not moved. Not seated: only the saved seat and the bed flag are
// cleared. Either way a remote player's character goes back to kinematic.
void character_leave_seat(mm_physics_scene& scene, c_scene_object_character& character);

// On a client the seated character follows the seat by being put at its seat point each tick
// (the host's constraint does it there); a ragdoll is left alone.
void character_follow_seat_on_client(mm_physics_scene& scene, c_scene_object_character& character);
