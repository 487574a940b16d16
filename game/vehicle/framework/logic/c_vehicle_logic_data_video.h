#pragma once

#include <cstdint>

class c_microprocessor_lua_script;

// A video signal. It carries no pixels: it names the camera whose picture it shows and the
// chain of scripts that draw over it, nearest the camera first. Ports copy it whole.
struct c_vehicle_logic_data_video
{
    static constexpr uint32_t max_scripts = 32;

    struct script_entry
    {
        // The vehicle that owns the microcontroller running the script.
        uint32_t vehicle_id = 0;
        // Not owned.
        c_microprocessor_lua_script* script = nullptr;
    };

    // The chain's entries, max_scripts of them, every one past the count zero. Most ports
    // never carry a script (a camera's picture alone, or nothing), so the room is made at
    // the first script and then kept: such a port holds one pointer instead of 512 bytes.
    class script_list
    {
    public:
        script_list() = default;
        script_list(const script_list& other);
        script_list(script_list&& other) noexcept : entries(other.entries) { other.entries = nullptr; }
        script_list& operator=(const script_list& other);
        script_list& operator=(script_list&& other) noexcept;
        ~script_list();

        const script_entry& operator[](uint32_t i) const;
        void set(uint32_t i, const script_entry& entry);

    private:
        script_entry* entries = nullptr;
    };

    // 0: no camera.
    uint32_t camera_vehicle_id = 0;
    // The unique id of the body holding the camera.
    uint32_t camera_body_id = 0;
    int32_t camera_voxel[3] = {};
    // 0 to 1.
    float signal_strength = 0.0f;
    script_list scripts;
    // Entries of `scripts` in use.
    uint32_t script_count = 0;
    // Set when the chain met a script twice or had no room left.
    uint8_t feedback_loop = 0;
    // The picture is overlaid with noise while the signal is weaker than 1.
    uint8_t noise = 0;

    void construct() { clear(); }
    // Every field zero.
    void clear();
    void assign(const c_vehicle_logic_data_video& other);

    // A script node passing the signal on: appends (vehicle, script), or sets feedback_loop
    // when the chain is full or already lists the script.
    void append_script(uint32_t vehicle_id, c_microprocessor_lua_script* script);
};
