#pragma once

class c_game_state_logic;
class c_scene_object_creature;
class mm_network_api;

// The authority's survival model of a land creature, once a tick: fire (on its perception
// turns, for the 64 ticks between them), breath, radiation, depth and impacts move its
// health and oxygen; a death lets go of everything; a hurt creature cries out and, unless
// it is of the undead, is hurt; the peers learn the new health.
void creature_survival_update(c_game_state_logic& logic, mm_network_api& session, c_scene_object_creature& creature,
                              bool perception_turn);
