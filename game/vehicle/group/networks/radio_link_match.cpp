#include "game/vehicle/framework/logic/c_vehicle_logic_slot.h"
#include "game/vehicle/world/c_vehicle_world_radios.h"

#include <algorithm>
#include <cmath>

namespace
{

// Nothing received: the targets emptied. A video radio only carries video; `all` also
// empties the other targets of a video radio (a sending radio receives nothing at all).
void clear_targets(radio_endpoint& p, bool all)
{
    const bool video = (p.flags & radio_endpoint::flag_video) != 0;
    if (video && p.video_target != nullptr)
        p.video_target->clear();
    if (!video || all)
    {
        if (p.audio_target != nullptr)
            p.audio_target->reset();
        if (p.composite_target != nullptr)
            p.composite_target->reset();
    }
    if (p.strength_target != nullptr)
        *p.strength_target = 0.0f;
}

bool compatible(const radio_endpoint& a, const radio_endpoint& b)
{
    const uint32_t differ = a.flags ^ b.flags;
    return (differ & radio_endpoint::flag_video) == 0 || (differ & radio_endpoint::flag_second_kind) == 0;
}

// 1 at the receiver, falling to 0 at the effective range: the sum of both ranges scaled by
// both powers, cut to a quarter as the lower radio goes under the sea surface. Not finite
// (no power, values from files) counts as no signal.
float signal_between(const radio_endpoint& p, const radio_endpoint& q)
{
    const double f = (double(p.range) + double(q.range)) * double(p.power) * double(q.power);
    const double low = std::min(p.position.y, q.position.y);
    const double high = std::max(p.position.y, q.position.y);
    const double u = std::clamp((0.0 - low) / std::max(1.0, high - low), 0.0, 1.0);
    const double reach = f - 0.75 * f * u;
    const double dx = p.position.x - q.position.x;
    const double dy = p.position.y - q.position.y;
    const double dz = p.position.z - q.position.z;
    const double signal = 1.0 - std::sqrt(dx * dx + dy * dy + dz * dz) / reach;
    return std::isfinite(signal) ? float(signal) : 0.0f;
}

} // namespace

void radio_link_match(c_vehicle_world_radios& radios)
{
    mm_queue<radio_endpoint*>& list = radios.endpoints;
    for (uint32_t i = 0; i < list.size(); ++i)
    {
        radio_endpoint& p = *list.get(i);
        if (!p.listens())
        {
            clear_targets(p, true);
            continue;
        }

        const radio_endpoint* winner = nullptr;
        float best = 0.0f;
        for (uint32_t j = 0; j < list.size(); ++j)
        {
            const radio_endpoint& q = *list.get(j);
            if (&q == &p || !q.sends() || q.channel != p.channel || !compatible(p, q))
                continue;
            const float signal = signal_between(p, q);
            if (signal > best)
            {
                best = signal;
                winner = &q;
            }
        }

        if (winner == nullptr)
        {
            clear_targets(p, false);
            continue;
        }
        const float d = std::clamp(2.0f * best, 0.0f, 1.0f);
        if ((p.flags & radio_endpoint::flag_video) != 0)
        {
            if (p.video_target != nullptr)
            {
                if (winner->video_source != nullptr)
                    p.video_target->assign(*winner->video_source);
                else
                    p.video_target->clear();
                p.video_target->signal_strength *= d;
            }
        }
        else
        {
            if (p.audio_target != nullptr)
            {
                if (winner->audio_source != nullptr)
                    p.audio_target->set_value(winner->audio_source->value());
                else
                    p.audio_target->reset();
                // Without a block the level is 0 already.
                if (p.audio_target->holds_value())
                    p.audio_target->edit_value().level *= d;
            }
            if (p.composite_target != nullptr)
            {
                if (winner->composite_source != nullptr)
                    p.composite_target->set_value(winner->composite_source->value());
                else
                    p.composite_target->reset();
            }
        }
        if (p.strength_target != nullptr)
            *p.strength_target = best;
    }
}
