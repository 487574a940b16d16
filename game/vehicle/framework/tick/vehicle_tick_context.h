#pragma once

// What the vehicle tick hands every component and microcontroller node it runs. Script
// nodes start and deliver their HTTP requests only in a tick that has one.
struct vehicle_tick_context
{
    // This machine's user setting for vehicle script HTTP while a multiplayer session is
    // open, as the tick's owner read it from the settings.
    bool script_http_in_multiplayer = false;
};
