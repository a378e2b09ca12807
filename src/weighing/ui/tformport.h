#pragma once

#include "portsetup.h"

#include <QWidget>
#include <functional>
#include <memory>

class QTimer;
class ShellOpener;
struct ScaleLinkError;
struct ScalePacketRoute;
struct WeighingContext;

namespace Ui {
class TFormPort;
}

// What the port setup window asks of the program beyond the weighing context.
struct PortWindowHooks
{
    std::function<void(int panel, int image)> setPanelImage;
    // The main window's menu item that shows the stored port (`CPR2`).
    std::function<void(const QString &port)> setPortMenuCaption;
    // Runs before the window closes: reconfigures the scale port and restarts the RFID reader.
    std::function<void()> PortBak;
    std::function<void()> openDeviceManager;
    std::function<void()> showHelp;
    // The serial ports of the computer.
    std::function<QStringList()> availablePorts;
    // The save dialog: start folder and filter in, chosen name out (empty when cancelled).
    std::function<QString(const QString &folder, const QString &filter)> chooseSaveFile;
    // Opens the saved monitor file with the desktop (may be null).
    ShellOpener *opener = nullptr;
    // The message for a monitor file name left empty.
    std::function<void(const QString &text)> showMessage;
    // Whether the entry or the exit window exists.
    std::function<bool()> weighingWindowOpen;
};

// The scale port setup window (`TFormPort`): the manager chooses the scale's port, line settings
// and frame, connects by hand and watches the accepted packets and the raw bytes. While it exists
// every packet goes to its monitor. The rules live in `PortSetup`.
class TFormPort final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFormPort)

public:
    static constexpr int MaxMonitorLines = 500;
    static const QString MonitorFilter; // "Not Defteri ( TEXT Format )|*.txt"
    static const QString NoFileNameMessage;

    TFormPort(WeighingContext &ctx, PortWindowHooks hooks, QWidget *parent = nullptr);
    ~TFormPort() override;

    Ui::TFormPort &ui() { return *m_ui; }

    void Timer1Timer();
    void AdvGlowButton2Click(); // save
    void AdvGlowButton6Click(); // connect / disconnect
    void AdvGlowButton7Click(); // save the monitor
    void AdvGlowButton8Click(); // clear the monitor

    QTimer *Timer1 = nullptr;
    QTimer *TimerHata = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void setCaptions();
    void ApplyLanguageDirection();
    void listPorts();
    void onPacket(const ScalePacketRoute &route);
    void onScaleError(const ScaleLinkError &error);
    void onRawBytes(const QByteArray &bytes);
    void showConnected(bool open);

    WeighingContext &m_ctx;
    PortWindowHooks m_hooks;
    std::unique_ptr<Ui::TFormPort> m_ui;
    PortSetup m_setup;
    bool m_loading = true;
    bool m_closed = false;
};
