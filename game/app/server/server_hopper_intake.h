#pragma once

class c_world_source_registry;
class mm_network_api;

// The host's collection of loose items into hoppers: every item inside the intake box of a
// hopper that accepts its kind and has room goes into the first such hopper in list order.
// The hopper's pool counts it at once; the remote players are told its new count, and the
// item's record is marked for removal. Entries that no block or record holds any more are
// dropped as the walk meets them.
void server_collect_into_hoppers(c_world_source_registry& sources, mm_network_api& session);
