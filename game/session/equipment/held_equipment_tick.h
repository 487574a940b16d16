#pragma once

class c_event_logic_to_game_queue;
class c_game_state_logic;
class c_resource_manager_deferred;
class c_scene_object;
class c_scene_object_character;
class mm_network_api;

// A character's items between the player's presses, once a tick on every peer: the dog
// whistle's signals reach the dogs around, batteries and contents run down, lights and
// transponders switch themselves on in water, a hose sprays what its tank pushes out, an
// extinguisher sprays, torches repair the aimed block, the geiger counter clicks, the
// locator pulses, the compass reports and automatic weapons fire while held. Only the
// character's own peer tells the others of a change; beacons are kept by the host. The
// resources take a rope taken back into the hand. A null character does nothing.
void held_equipment_tick(c_game_state_logic& logic, c_resource_manager_deferred& resources, mm_network_api& session,
                         c_scene_object_character* character, c_event_logic_to_game_queue& events);

// A strobe light or transponder lying in the world (an item object of type 65 or 66) runs
// down and keeps its beacon, as the same items do in a hand. A null object does nothing.
void loose_item_tick(c_game_state_logic& logic, c_scene_object* object);
