#pragma once

#include "ttov_dialog.h"

#include <QWidget>

class QLabel;

// The splash shown while the program starts, and the keeper of what every window borrows:
// the timed message dialog and the shared dialogs. It lives for the whole run.
class TAnaEkran final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TAnaEkran)

public:
    explicit TAnaEkran(const QString &version, QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;
    TTov_Dialog *Tov_Dialog1 = nullptr;
};
