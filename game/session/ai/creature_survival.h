#pragma once

class c_game_state_logic;
class c_scene_object_creature;
class mm_network_api;

// The authority's survival model of a land creature, once a tick: a healing seat, fire (the
// world's, a forest's and burning vehicles', on its perception turns, for the 64 ticks
// between them), breath, radiation, depth and impacts move its health and oxygen, and
// pending healing comes in 5 % a tick; a death lets go of everything (and the undead are
// dead for good at once); a hurt creature cries out and, unless it is of the undead, is
// hurt; the peers learn the new health.
void creature_survival_update(c_game_state_logic& logic, mm_network_api& session, c_scene_object_creature& creature,
                              bool perception_turn);
