#pragma once

#include <cstdint>
#include <span>

// The platform accounts for which the script query "isDev" and the developer-only
// behaviours answer true. The list is a setting, empty unless the settings name accounts:
// no identity is built into the program. Set it at start-up; reading is thread-safe.
void set_privileged_accounts(std::span<const uint64_t> account_ids);
// True when all 64 bits of `account_id` match an entry.
bool is_privileged_account(uint64_t account_id);
