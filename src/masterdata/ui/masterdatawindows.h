#pragma once

#include "masterdatacontext.h"

#include <functional>

class WindowHost;

// Binds the main window's master-data commands: customers and products open as tabs; users and
// pick lists as modal dialogs, users for managers only. `context` is asked for when a window
// opens, after the start steps have chosen the database.
void RegisterMasterDataWindows(WindowHost &host, std::function<MasterDataContext &()> context);
// The program's own dialogs for the context's questions, messages and file choice.
void UseStandardDialogs(MasterDataContext &ctx);
