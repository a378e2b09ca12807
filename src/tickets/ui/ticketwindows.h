#pragma once

#include <functional>

class WindowHost;
struct TicketContext;

// Makes the main window's ticket setup command ("Fis Ayari", manager only, with a tab) and manual
// ticket command ("&Manual Yazdirma", without a tab) open their windows. The context is asked for
// when a window is first made.
void registerTicketWindows(WindowHost &host, std::function<TicketContext &()> context);
