#pragma once

class mm_task_worker;

// What the vehicle tick hands every component and microcontroller node it runs.
struct vehicle_tick_context
{
    // Runs the HTTP requests of vehicle scripts; null: none are started.
    mm_task_worker* task_worker = nullptr;
    // This machine's user setting for vehicle script HTTP while a multiplayer session is
    // open, as the tick's owner read it from the settings.
    bool script_http_in_multiplayer = false;
};
