/*
 * Adds up count times value over a vehicle's listed components and refuses the spawn once the
 * total passes the largest int32_t.
 */
#include "game/session/host/host_request_spawn_cost.h"

#include "engine/net/transport/network_messages.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/library/component_definition_library.h"

#include <cstdint>
#include <limits>

e_host_request_rule host_request_check_spawn_cost(const c_network_message_client_to_server_request_spawn_vehicle& message,
                                                  const component_definition_library& definitions)
{
    // A total of exactly 2147483647 still passes; one more is refused.
    constexpr uint64_t most = uint64_t(std::numeric_limits<int32_t>::max());
    uint64_t cost = 0;
    for (const component_count_entry& entry : message.component_counts)
    {
        // A name the library does not know adds nothing to the cost and does not refuse the
        // message.
        const component_definition* definition = definitions.find_by_name(entry.name);
        if (definition == nullptr)
            continue;
        // Both factors are below 2^32, so one product fits; the sum is tested after each.
        cost += uint64_t(entry.count) * definition->value;
        if (cost > most)
            return host_request_rule_number;
    }
    return host_request_rule_none;
}
