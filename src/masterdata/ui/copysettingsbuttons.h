#pragma once

class QDialog;
class QLabel;
class QPushButton;
struct SettingsWindowContext;

// The buttons the MySQL and SAP copy dialogs share: close, save and help with their pictures and
// hints, help enabled only where the station has help (opening `helpTopic`), and the transfer
// picture. The dialogs connect save themselves.
void SetUpCopySettingsButtons(QDialog *dialog, SettingsWindowContext &context, QPushButton *close,
                              QPushButton *save, QPushButton *help, int helpTopic, QLabel *picture);
