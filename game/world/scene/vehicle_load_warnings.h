#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue_owned.h"

#include <cstdint>

class c_network_peer;
class c_vehicle_spawn_record;

// HUD notification kinds of the load warnings.
constexpr uint32_t hud_notification_performance = 7;
constexpr uint32_t hud_notification_unsupported = 10;

// add_hud_notification to every peer that takes events this tick, the host's own player
// included; each gets its own copies of the texts.
void broadcast_hud_notification(mm_queue_owned<c_network_peer>& peers, const mm_string& title, const mm_string& text,
                                uint32_t kind);

// When a vehicle comes alive on the host: a warning per limit of the editor's build areas,
// the body, shape, light and monitor counts and the file size that it passes. The vehicle
// is kept either way; static vehicles are never checked.
void report_vehicle_load_warnings(mm_queue_owned<c_network_peer>& peers, const c_vehicle_spawn_record* record);
