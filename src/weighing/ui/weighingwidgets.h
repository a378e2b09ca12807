#pragma once

#include "dbresult.h"
#include "scalerouting.h"

#include <QString>
#include <functional>
#include <initializer_list>

class ErrorPanel;
class QColor;
class QLineEdit;
class QPushButton;
class QWidget;
class ScaleLink;
enum class DatabaseKind;
struct WeighingContext;

// What the entry and exit weighing windows share in how they show and take things.

// An input of a weighing window (a combo box or a line edit, by object name) and its column.
struct InputColumn
{
    const char *objectName;
    const char *column;
};

// Limits the inputs to the widths of their columns in `table`, so that nothing longer can be
// typed (the save checks again, before any number is used): the inputs both weighing windows
// have (plate, driver, officer, product, waybill), then the window's `own`.
void LimitInputsToColumns(QWidget *window, const QString &table, DatabaseKind kind,
                          std::initializer_list<InputColumn> own);

// Sets the text colour of a label or an edit, leaving the palette alone when it already has it.
void SetTextColour(QWidget *widget, const QColor &colour);

// Connects the scale link to a weighing window: the packets and the port errors meant for
// `target` (errors are shown in `errors` for their time), and the changes of whether the reading
// is current for that window.
void ConnectScale(QWidget *window, ScaleLink &scale, ScaleTarget target, ErrorPanel *errors,
                  std::function<void(const ScalePacketRoute &)> onPacket,
                  std::function<void(bool)> onCurrent);

// Opens the scale port when the window has loaded; `Olmasin` marks the first moments after it.
void OpenScaleForWindow(WeighingContext &ctx);

// A weighing window's help button: opens the help file at `topic`; disabled when the station has
// no help file.
void ConnectHelpButton(QPushButton *button, const WeighingContext &ctx, int topic);

// A delete from one of the vehicle lists that the database refused: the operator is told why and
// the error log keeps a line naming the table and the plate.
void ReportFailedDelete(WeighingContext &ctx, const QString &table, const QString &plate,
                        const DbResult &result);
