#pragma once

#include <cstdint>
#include <ctime>

#include "game/session/states/performance_report_record.h"

class c_application_data;
class c_game_state_simulation;
class mm_platform_base;

// A benchmark session's timing report: a text file in the user folder with the machine,
// the settings and, every 60 frames of a 3600-frame run, the frame rate and load of the
// render loop and of every profiled thread, then a summary. The run settles first and
// asks for the main menu once it is over.
constexpr int32_t performance_report_settle_frames = 300;
constexpr int32_t performance_report_sample_frames = 3600;
constexpr int32_t performance_report_line_frames = 60;
constexpr int32_t performance_report_return_frame = 3780;

// The wall clock the report's name and dates are taken from (UTC); tests set their own.
extern std::time_t (*performance_report_clock)();

// On entering the simulation: the banner shown, the file opened and its header written.
void write_performance_report(c_game_state_simulation& state, mm_platform_base& platform, c_application_data& data);
// Every rendered frame while the benchmark runs.
void sample_performance_report(c_game_state_simulation& state, mm_platform_base& platform, c_application_data& data);
// On leaving the simulation: the summary, and the file closed.
void finish_performance_report(c_game_state_simulation& state, c_application_data& data);

// The same on the record alone, without the screen: the file opened (the path kept even
// when it could not be) and its header written; one frame's sample with its status text
// (false, nothing done, while no file is open); the summary and the file closed.
void performance_report_open(performance_report_record& report, mm_platform_base& platform, c_application_data& data);
bool performance_report_sample(performance_report_record& report, mm_platform_base& platform,
                               c_application_data& data, mm_string& status);
void performance_report_close(performance_report_record& report, c_application_data& data);

// The report's file name for a save name and a UTC time: the save name keeps letters,
// digits, "-", "_" and spaces (others become "_") and is shortened so the whole name fits
// a file name of 255 bytes.
void performance_report_file_name(const char* save_name, const std::tm& utc, char (&out)[256]);
