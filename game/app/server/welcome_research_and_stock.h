#pragma once

class c_scene;
class c_server_to_client_event_list;

// The host's research and stocks for a joining player: every research in progress, the
// technologies researched, each block type's unlocked flag, and every workbench's stock.
void welcome_push_research_and_stock(c_scene& world, c_server_to_client_event_list& events);
