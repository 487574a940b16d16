#pragma once

// The base of the object that the application hands to every application state with each
// call; the game derives its own.
class mm_application_data
{
public:
    mm_application_data() = default;
    virtual ~mm_application_data() = default;
    mm_application_data(const mm_application_data&) = delete;
    mm_application_data& operator=(const mm_application_data&) = delete;
};
