/*
 * Turns a refusal rule into fixed text through a switch, returning string literals that the caller
 * need not free.
 */
#include "game/session/host/host_request_rule.h"

const char* host_request_rule_name(e_host_request_rule rule)
{
    switch (rule)
    {
    case host_request_rule_none:
        return "none";
    case host_request_rule_not_joined:
        return "not joined";
    case host_request_rule_message_size:
        return "message size";
    case host_request_rule_number:
        return "number";
    case host_request_rule_own_character:
        return "own character";
    case host_request_rule_item:
        return "item";
    case host_request_rule_target:
        return "target";
    case host_request_rule_reach:
        return "reach";
    case host_request_rule_rights:
        return "rights";
    case host_request_rule_budget:
        return "budget";
    }
    // Reached only by a value that matches no case, such as a new rule not yet named above, so the
    // result is never null.
    return "unknown";
}
