#pragma once

#include <cstdint>

class mm_byte_buffer;
class mm_network_api;

// The host's relays of what happens to a character: each tells every joined peer, the host's
// own player included, whose appliers then change their copy of the world. Called for a
// client's request once the host's checks admitted it, and by the host's own session logic.

// A character recovers `amount` of its health, or is revived.
void server_broadcast_recover_character(mm_network_api& session, uint32_t character_id, float amount, bool revive);
// A character's health as its owner last computed it.
void server_broadcast_character_health(mm_network_api& session, uint32_t character_id, bool damaged, float health,
                                       int32_t incapacitated_ticks, float oxygen, float temperature);
// A player opened or left the wardrobe; leaving carries the outfit chosen, which each peer's
// event holds a copy of.
void server_broadcast_use_wardrobe(mm_network_api& session, uint16_t peer_id);
void server_broadcast_leave_wardrobe(mm_network_api& session, uint16_t peer_id, const mm_byte_buffer& outfit);
