#pragma once

class c_scene_vehicle_body;

// Before the vehicle leaves the world on the host's word: the body forgets what was last
// sent to each peer, so nothing sends its motion after it is gone.
void body_reset_for_removal(c_scene_vehicle_body& body);
