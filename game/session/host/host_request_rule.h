#pragma once

#include <cstdint>

// Why the host refused a client's request; named in the one log line a refusal writes.
enum e_host_request_rule : uint32_t
{
    host_request_rule_none = 0,
    // A remote sender that has not joined.
    host_request_rule_not_joined,
    // Past the most requests one message may carry.
    host_request_rule_message_size,
    // A number that is not finite, or outside its field's range.
    host_request_rule_number,
    // A character the sender does not play.
    host_request_rule_own_character,
    // A slot outside the inventory, an item type outside the item table, or an item the
    // slot does not hold.
    host_request_rule_item,
    // A vehicle block or an object that does not exist, or not of the kind the request acts on.
    host_request_rule_target,
    // Too far from the sender.
    host_request_rule_reach,
    // What the sender is not allowed to do.
    host_request_rule_rights,
    // More objects made than the sender's budget holds.
    host_request_rule_budget,
};

const char* host_request_rule_name(e_host_request_rule rule);
