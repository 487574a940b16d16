#include "engine/platform/mm_steam_call_result.h"

#include <deque>
#include <map>
#include <mutex>
#include <vector>

namespace
{
struct completed_call
{
    steam_api_call_t call;
    int32_t callback_id;
    bool io_failure;
    std::vector<uint8_t> bytes;
};

// Results nobody collects are dropped beyond this many.
constexpr size_t max_completed = 1024;

std::mutex registry_mutex;
// Held while a result is delivered and while a target is unregistered (before
// registry_mutex), so a target unregistered on another thread is never run afterwards.
std::recursive_mutex delivery_mutex;
steam_api_call_t next_call = 1;
std::map<steam_api_call_t, mm_steam_call_result_base*> targets;
std::deque<completed_call> completed;
}

void steam_register_call_result(mm_steam_call_result_base* target, steam_api_call_t call)
{
    if (target == nullptr || call == steam_api_call_invalid)
        return;
    std::lock_guard<std::mutex> lock(registry_mutex);
    targets[call] = target;
}

void steam_unregister_call_result(mm_steam_call_result_base* target, steam_api_call_t call)
{
    std::lock_guard<std::recursive_mutex> delivering(delivery_mutex);
    std::lock_guard<std::mutex> lock(registry_mutex);
    auto found = targets.find(call);
    if (found != targets.end() && found->second == target)
        targets.erase(found);
}

steam_api_call_t steam_new_api_call()
{
    std::lock_guard<std::mutex> lock(registry_mutex);
    steam_api_call_t call = next_call++;
    if (next_call == steam_api_call_invalid)
        next_call = 1;
    return call;
}

void steam_complete_api_call(steam_api_call_t call, int32_t callback_id, const void* result, uint32_t size,
                             bool io_failure)
{
    if (call == steam_api_call_invalid || size > steam_call_result_max_bytes || (result == nullptr && size != 0))
        return;
    const uint8_t* bytes = static_cast<const uint8_t*>(result);
    std::lock_guard<std::mutex> lock(registry_mutex);
    if (completed.size() >= max_completed)
        completed.pop_front();
    completed.push_back({call, callback_id, io_failure, std::vector<uint8_t>(bytes, bytes + size)});
}

void steam_run_call_results()
{
    std::deque<completed_call> round;
    {
        std::lock_guard<std::mutex> lock(registry_mutex);
        round.swap(completed);
    }
    for (completed_call& result : round)
    {
        // Looked up one at a time: an earlier result's handler may have unregistered this
        // target or destroyed it.
        std::lock_guard<std::recursive_mutex> delivering(delivery_mutex);
        mm_steam_call_result_base* target = nullptr;
        {
            std::lock_guard<std::mutex> lock(registry_mutex);
            auto found = targets.find(result.call);
            if (found == targets.end())
                continue;
            target = found->second;
            targets.erase(found);
        }
        target->run(result.bytes.data(), uint32_t(result.bytes.size()), result.callback_id, result.io_failure,
                    result.call);
    }
}

void steam_clear_call_results()
{
    std::lock_guard<std::recursive_mutex> delivering(delivery_mutex);
    std::lock_guard<std::mutex> lock(registry_mutex);
    targets.clear();
    completed.clear();
}
