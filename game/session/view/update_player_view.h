#pragma once

class c_game_state_logic;

// The local player's view for this tick: the view point, the seat's or ladder's view rotation
// with the free-look limits the main thread applies, and in the outside view how far back
// the camera may go. The character is told where the player looks. Nothing changes without
// a local character or in photo mode.
void update_player_view(c_game_state_logic& logic);
