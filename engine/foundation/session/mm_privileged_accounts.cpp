/*
 * Keeps one process-wide list of account ids behind a mutex. Setting replaces the whole list and a
 * query scans it under the same lock, so a reader meets the old list or the new one, never a mix.
 */
#include "engine/foundation/session/mm_privileged_accounts.h"

#include "engine/foundation/system/mm_lock.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace
{

struct account_list
{
    std::mutex mutex;
    std::vector<uint64_t> ids;
};

account_list& accounts()
{
    static account_list list;
    return list;
}

} // namespace

void set_privileged_accounts(std::span<const uint64_t> account_ids)
{
    account_list& list = accounts();
    auto lock = lock_mutex_unique(list.mutex);
    list.ids.assign(account_ids.begin(), account_ids.end());
}

bool is_privileged_account(uint64_t account_id)
{
    account_list& list = accounts();
    auto lock = lock_mutex_unique(list.mutex);
    return std::find(list.ids.begin(), list.ids.end(), account_id) != list.ids.end();
}
