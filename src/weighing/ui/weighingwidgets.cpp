/*
 * Helpers shared by the weighing windows: they cap input lengths, route scale signals, report
 * failed deletes and wire help buttons. Scale traffic reaches a window only when its route names
 * that window's target. Connections use the window or button as context object, so Qt drops them
 * when it is destroyed.
 */
#include "weighingwidgets.h"

#include "errorlog.h"
#include "errorpanel.h"
#include "fieldwidths.h"
#include "notifier.h"
#include "scalelink.h"
#include "session.h"
#include "weighingcontext.h"

#include <QColor>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QWidget>

void LimitInputsToColumns(QWidget *window, const QString &table, DatabaseKind kind,
                          std::initializer_list<InputColumn> own)
{
    static constexpr InputColumn Shared[] = {
        {"ComboBox_Plaka", "Plaka"}, {"SoferBox", "SAd"},   {"MemurBox", "KAd"},
        {"MalCinsiBox", "Cins"},     {"SiraNoBox", "Irno"},
    };
    // An input the window lacks, a combo box without an editable line and a column without a known
    // width are skipped, so one shared table can serve different windows.
    const auto limit = [window, &table, kind](const InputColumn &input) {
        QWidget *control = window->findChild<QWidget *>(QLatin1String(input.objectName));
        auto *edit = qobject_cast<QLineEdit *>(control);
        if (auto *combo = qobject_cast<QComboBox *>(control))
            edit = combo->lineEdit();
        const int max = FieldWidths::maxLength(table, QLatin1String(input.column), kind);
        if (edit != nullptr && max > 0)
            edit->setMaxLength(max);
    };
    for (const InputColumn &input : Shared)
        limit(input);
    // Runs last, so an own entry naming a shared input overrides its limit.
    for (const InputColumn &input : own)
        limit(input);
}

void SetTextColour(QWidget *widget, const QColor &colour)
{
    QPalette p = widget->palette();
    // Both roles are compared and set, as labels normally paint with WindowText and edits with
    // Text.
    if (p.color(QPalette::WindowText) == colour && p.color(QPalette::Text) == colour)
        return;
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::Text, colour);
    widget->setPalette(p);
}

// `errors` is captured as a plain pointer and must stay valid as long as the window's connections
// do.
void ConnectScale(QWidget *window, ScaleLink &scale, ScaleTarget target, ErrorPanel *errors,
                  std::function<void(const ScalePacketRoute &)> onPacket, std::function<void(bool)> onCurrent)
{
    QObject::connect(&scale, &ScaleLink::packetRouted, window,
                     [target, onPacket = std::move(onPacket)](const ScalePacketRoute &route) {
                         if (route.target == target)
                             onPacket(route);
                     });
    QObject::connect(&scale, &ScaleLink::errorOccurred, window,
                     [target, errors](const ScaleLinkError &error) {
                         if (error.route.target == target)
                             errors->show(error.message, error.route.durationMs);
                     });
    // Current for this window: readings that go to the port setup window leave its weight stale.
    QObject::connect(&scale, &ScaleLink::readingCurrentChanged, window,
                     [&scale, target, onCurrent = std::move(onCurrent)](bool) {
                         // The signal's own flag is ignored; the link is asked about this window's
                         // target instead.
                         onCurrent(scale.isReadingCurrentFor(target));
                     });
}

void OpenScaleForWindow(WeighingContext &ctx)
{
    // Set even when the port is already open; the shared link is opened only if it is closed.
    ctx.session.Olmasin = true;
    if (!ctx.scale.isOpen())
        ctx.scale.open();
}

void ReportFailedDelete(WeighingContext &ctx, const QString &table, const QString &plate,
                        const DbResult &result)
{
    // One arg() call fills all the places in a single pass, so a "%1" inside a plate or message
    // isn't replaced again.
    ctx.log.WriteErrorLog(QStringLiteral("%1: %2 silinemedi: %3").arg(table, plate, result.message));
    ctx.notifier.error(QStringLiteral("HATA"),
                       QStringLiteral("%1 silinemedi: %2").arg(plate, result.message));
}

void ConnectHelpButton(QPushButton *button, const WeighingContext &ctx, int topic)
{
    button->setEnabled(bool(ctx.showHelp));
    // The function is copied here, so setting ctx.showHelp later affects neither the click nor the
    // enabled state.
    QObject::connect(button, &QPushButton::clicked, button, [help = ctx.showHelp, topic] {
        if (help)
            help(topic);
    });
}
