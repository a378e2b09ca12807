#pragma once

#include "axlereadings.h"
#include "windowkit.h"

#include <QDialog>
#include <QString>
#include <memory>
#include <optional>

class LanguageTable;
struct StationBehaviour;

namespace Ui {
class TFormAx3;
}

// The axle window (`TFormAx3`): takes the axle weights of a vehicle one by one from the live
// reading and gives the entry window the vehicle's weight.
class TFormAx3 final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFormAx3)

public:
    TFormAx3(const LanguageTable &StrDil, const QString &dilName, const StationBehaviour &behaviour,
             QWidget *parent = nullptr);
    ~TFormAx3() override;

    // The message shown instead of the window when the axle count is 0.
    static const QString NoAxlesMessage;

    // The live reading (the scale's weight while the window is open): `SonTart`, and `Label1`
    // with automatic axle reading (`OtoAks`).
    void showReading(const QString &text, std::optional<double> value);
    // Takes the live reading into the next axle slot.
    void AdvGlowButton1Click();

    // The result: `AxTart`'s text and its number.
    QString resultText() const;
    double resultValue() const { return m_readings.total(); }
    const AxleReadings &readings() const { return m_readings; }

private:
    void refresh();

    std::unique_ptr<Ui::TFormAx3> m_ui;
    AxleReadings m_readings;
    bool m_auto = false;
    std::optional<double> m_live;
    WindowKit m_kit; // last: goes first
};
