#pragma once

class c_world_source_registry;
class mm_network_api;

// The host's upkeep of the world's voice entries, once per server update: the seats' voice
// entries list the talking players within reach of them, and the radios that carry voices
// say whether they carry any. Entries that no block holds any more are dropped.
void server_update_voice_sources(c_world_source_registry& sources, mm_network_api& session);
