#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

// Asynchronous calls of the online-service layer: a call answers at once with a call
// handle, and its result record reaches the object registered for that handle when the
// callbacks are next run (steam_api_run_callbacks). Results that complete while a round of
// callbacks is delivered wait for the next round, so a handler that starts a new call from
// its result never sees that result in the same round.

using steam_api_call_t = uint64_t;
constexpr steam_api_call_t steam_api_call_invalid = 0;

// The receiving side of one call; mm_steam_call_result below is the typed form.
class mm_steam_call_result_base
{
public:
    virtual ~mm_steam_call_result_base() = default;
    // `result` holds `size` bytes of a record of kind `callback_id`.
    virtual void run(const void* result, uint32_t size, int32_t callback_id, bool io_failure,
                     steam_api_call_t call) = 0;
};

// A target is registered for one call at a time per handle; registering a second target
// for a handle replaces the first. Once unregistration has returned, the target is not run
// for that call, also when it is unregistered by an earlier result of the same round.
void steam_register_call_result(mm_steam_call_result_base* target, steam_api_call_t call);
void steam_unregister_call_result(mm_steam_call_result_base* target, steam_api_call_t call);

// For the layer's own calls: a new call handle, and its result. The result is copied; an
// invalid handle or a record larger than steam_call_result_max_bytes is dropped.
constexpr uint32_t steam_call_result_max_bytes = 4096;
steam_api_call_t steam_new_api_call();
void steam_complete_api_call(steam_api_call_t call, int32_t callback_id, const void* result, uint32_t size,
                             bool io_failure);
// Delivers the results completed before this call began to their registered targets, on the
// calling thread; results of unregistered calls are dropped.
void steam_run_call_results();
// Drops every pending result and registration.
void steam_clear_call_results();

// Runs `method` of `object` with the result record `P` (a plain record with a static
// `callback_id`) of the call it was set for. Unregisters itself when it goes.
template <class T, class P>
class mm_steam_call_result : public mm_steam_call_result_base
{
public:
    static_assert(std::is_trivially_copyable_v<P>, "result records are copied as bytes");
    using method_t = void (T::*)(P* result, bool io_failure);

    mm_steam_call_result() = default;
    ~mm_steam_call_result() override { cancel(); }
    mm_steam_call_result(const mm_steam_call_result&) = delete;
    mm_steam_call_result& operator=(const mm_steam_call_result&) = delete;

    // Replaces the call waited for; an invalid handle leaves none.
    void set(steam_api_call_t call, T* object, method_t method)
    {
        cancel();
        if (call == steam_api_call_invalid)
            return;
        m_call = call;
        m_object = object;
        m_method = method;
        steam_register_call_result(this, call);
    }
    bool is_active() const { return m_call != steam_api_call_invalid; }
    steam_api_call_t call() const { return m_call; }
    void cancel()
    {
        if (m_call == steam_api_call_invalid)
            return;
        steam_unregister_call_result(this, m_call);
        m_call = steam_api_call_invalid;
    }

private:
    void run(const void* result, uint32_t size, int32_t callback_id, bool io_failure, steam_api_call_t call) override
    {
        if (call != m_call || size != sizeof(P) || callback_id != P::callback_id)
            return;
        // Cleared first: the method may set a new call or destroy this object.
        m_call = steam_api_call_invalid;
        P record;
        std::memcpy(&record, result, sizeof(P));
        (m_object->*m_method)(&record, io_failure);
    }

    steam_api_call_t m_call = steam_api_call_invalid;
    T* m_object = nullptr;
    method_t m_method = nullptr;
};
