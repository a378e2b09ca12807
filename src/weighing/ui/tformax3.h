#pragma once

#include "axlereadings.h"

#include <QDialog>
#include <QString>
#include <array>
#include <optional>

class LanguageTable;
class QLabel;
class QPushButton;
struct StationBehaviour;

// The axle window (`TFormAx3`): takes the axle weights of a vehicle one by one from the live
// reading and gives the entry window the vehicle's weight.
class TFormAx3 final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFormAx3)

public:
    TFormAx3(const LanguageTable &StrDil, const QString &dilName, const StationBehaviour &behaviour,
             QWidget *parent = nullptr);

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

    std::array<QLabel *, AxleReadings::Slots> TartAx{};
    std::array<QLabel *, AxleReadings::Slots> axleTitles{}; // Label3, Label2, Label4, Label5, Label9..12
    QLabel *SonTart = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *AxTart = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label_SonTartim = nullptr;
    QLabel *Label7 = nullptr;
    QPushButton *AdvGlowButton1 = nullptr; // take a reading
    QPushButton *AdvGlowButton4 = nullptr; // close

private:
    void refresh();

    AxleReadings m_readings;
    bool m_auto = false;
    std::optional<double> m_live;
};
