#pragma once

class QWidget;

// Tab goes from control to control through the whole window: grids and memos pass it on instead
// of keeping it (a grid moves between its cells with the arrow keys, a memo takes no tab
// characters), so that Tab reaches every command. The window host applies it to every window.
void LetTabReachEveryControl(QWidget *window);
