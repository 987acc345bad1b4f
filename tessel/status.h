// The connection status strip along the bottom of the task window: read and
// write lights and the latest trace line. This keeps the strip's window and
// state; drawing it belongs to the status window proper.
#pragma once

#include <string>

#include "platform/xvt/xvt.h"

// Makes the strip, a child window of the task window.
void tsl_status_create(WINDOW task);
// Lays the strip out again after the task window changed size.
void tsl_status_layout();
// Shows text (every log line comes here).
void tsl_status_set_text(const char* text);
void tsl_status_read_on();
void tsl_status_read_off();
void tsl_status_write_on();
void tsl_status_write_off();

// The strip's state, as it would be drawn.
WINDOW tsl_status_window();
const std::string& tsl_status_text();
bool tsl_status_read_light();
bool tsl_status_write_light();
