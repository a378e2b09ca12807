#pragma once

#include "masterdatacontext.h"

class TForm1;

// Binds the main window's master-data commands: customers and products open as tabs; users and
// pick lists as modal dialogs, users for managers only.
void RegisterMasterDataWindows(TForm1 &form, MasterDataContext &ctx);
// The program's own dialogs for the context's questions, messages and file choice.
void UseStandardDialogs(MasterDataContext &ctx);
