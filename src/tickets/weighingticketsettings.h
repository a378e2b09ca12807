#pragma once

#include "ticketsettings.h"

struct TicketPrintSettings;

// The ticket outputs' settings from the station's ticket printing settings, for both weighings.
TicketSettings weighingTicketSettings(const TicketPrintSettings &print);
