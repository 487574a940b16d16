#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "game/app/server/server_request_context.h"
#include "game/world/dynamic/dynamic_object_data.h"

// A thrown or launched object made on the host: a new record of the type at the position,
// its Z axis along the velocity, left behind when its area unloads. `fill` sets the record
// before it goes live; the live object takes the velocity, and the remote peers get the
// record (the host's own player shares this world).
template <class fill_t>
dynamic_object_data* server_make_thrown_object(server_request_context& context, e_dynamic_object_type type,
                                               const mm_vec3_f64& position, const mm_vec3& velocity, fill_t&& fill);

dynamic_object_data* server_make_thrown_object_record(server_request_context& context, e_dynamic_object_type type,
                                                      const mm_vec3_f64& position, const mm_vec3& velocity);
void server_launch_thrown_object(server_request_context& context, dynamic_object_data& record);
// The same without telling the remote peers, for a caller that tells them in its own order.
void server_make_object_live(server_request_context& context, dynamic_object_data& record);

template <class fill_t>
dynamic_object_data* server_make_thrown_object(server_request_context& context, e_dynamic_object_type type,
                                               const mm_vec3_f64& position, const mm_vec3& velocity, fill_t&& fill)
{
    dynamic_object_data* record = server_make_thrown_object_record(context, type, position, velocity);
    fill(*record);
    server_launch_thrown_object(context, *record);
    return record;
}
