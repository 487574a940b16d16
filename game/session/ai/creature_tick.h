#pragma once

class c_game_state_logic;
class c_scene_object_creature;
class mm_network_api;

// One tick of a live land creature's session rules, on every peer: on its perception turn
// (one tick in 64, staggered by its id) what it looks at, flees from, hunts and fetches;
// every tick its look, its resolved targets and attachments, the path to a followed
// character and its incapacitation; on the authority its decisions, fetch requests and
// survival, sent to the peers. A creature without a species row perceives nothing.
void creature_tick(c_game_state_logic& logic, mm_network_api& session, c_scene_object_creature& creature);

// The creature's carried object and seat follow its record's attachments.
void creature_reconcile_attachments(c_game_state_logic& logic, c_scene_object_creature& creature);
