#pragma once

// The world's way to the running addon scripts: the scripting layer implements it and the
// world calls it at the moments the scripts are told about.
class c_playlist_script_dispatch
{
public:
    virtual ~c_playlist_script_dispatch() = default;
    // "onDestroy" on every running script.
    virtual void dispatch_on_destroy() = 0;
};
