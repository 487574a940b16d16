#pragma once

class c_network_message_sink;
class mm_network_api;

// The players the host's events go to: every joined peer whose update of this server tick is
// open. A client sends nothing, so it lists none.
void scene_tick_fill_players(c_network_message_sink& sink, mm_network_api& session);
