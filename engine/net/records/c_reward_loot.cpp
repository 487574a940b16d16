/*
 * Draws a random loot reward and appends it to a list as research points, money or both. Points
 * are paid for out of the money drawn, so the two entries depend on each other.
 */
#include "engine/foundation/math/mm_random.h"
#include "engine/net/records/event_item_records.h"

namespace
{

constexpr uint32_t loot_money_step = 500;
constexpr uint32_t loot_money_least_steps = 12;
constexpr uint32_t loot_money_step_choices = 9;
constexpr uint32_t loot_points_per_share = 3;
constexpr uint32_t loot_money_per_share = 1500;
constexpr uint32_t loot_least_shares = 2;
constexpr uint32_t loot_share_choices = 3;

} // namespace

void c_reward::draw_loot(mm_queue<c_reward>& rewards, bool unlock_all_components)
{
    // The remainder is 0 to 8, so 12 to 20 steps of 500 give 6000 to 10000.
    int32_t money = int32_t((uint32_t(mm_rand()) % loot_money_step_choices + loot_money_least_steps) * loot_money_step);
    // Research points buy nothing once every block type is unlocked: all of it is money then.
    if (!unlock_all_components)
    {
        // 2 to 4 shares, each worth 3 points and costing 1500: 4 shares give 12 points and take
        // 6000.
        const uint32_t shares = uint32_t(mm_rand()) % loot_share_choices + loot_least_shares;
        c_reward* points = rewards.emplace_back();
        points->kind = kind_research_points;
        points->amount = shares * loot_points_per_share;
        money -= int32_t(shares * loot_money_per_share);
    }
    // A draw of 6000 with 4 shares leaves 0, and then no money entry is added.
    if (money > 0)
    {
        c_reward* paid = rewards.emplace_back();
        paid->kind = kind_money;
        paid->amount = uint32_t(money);
    }
}
