#pragma once

#include "platechoice.h"

#include <QImage>
#include <QString>
#include <functional>
#include <memory>

class AlprLibrary;
class Notifier;
class QLabel;
class QPlainTextEdit;

// The vehicle picture of a weighing window and its plate reading (`Button1Click`): the picture is
// kept at its own size, so that the plate's outline and cut-out are taken in picture pixels, and is
// shown fitted into `Image_Araba`. The choice of a reading is `ChoosePlateReadings`; this class
// only shows what it decided.
class PlateReadingView
{
public:
    struct Controls
    {
        QLabel *Image_Araba = nullptr;
        QLabel *Image_Plaka = nullptr;
        QPlainTextEdit *Memo_Temp = nullptr; // the exit window's list of every candidate
    };
    // Puts a reading into the window's plate box (the exit window then finds the vehicle).
    using PlateSetter = std::function<void(const QString &plate)>;

    // `configFile`: the station's alpr.conf, the one file the recogniser is built with.
    PlateReadingView(Controls controls, QString snapshotFile, QString configFile, Notifier &notifier,
                     PlateSetter setPlate);

    // The recognition library (the one beside the program unless set).
    void setLibrary(AlprLibrary *library) { m_library = library; }
    // Loads the recognition library now, so that the first reading does not wait for it.
    void preloadLibrary();
    // How long recognition waits for a snapshot still being written.
    void setSnapshotWaitMs(int milliseconds) { m_waitMs = milliseconds; }

    // Reads the picture file (within the decoding bounds) as the vehicle picture; false with the
    // picture unchanged when it cannot be read.
    bool showVehiclePicture(const QString &path, QString *error = nullptr);
    void showVehiclePicture(const QImage &picture);
    // The vehicle picture at its own size, with the outlines drawn on it.
    QImage vehiclePicture() const { return m_picture; }
    QImage plateCutOut() const { return m_cutOut; }
    void clearPlateCutOut();

    // One recognition over the snapshot file, shown in the window; returns what was decided.
    PlateReadingOutcome Button1Click();

private:
    void showPicture();

    Controls m_ui;
    QString m_snapshot;
    QString m_configFile;
    Notifier &m_notifier;
    PlateSetter m_setPlate;
    AlprLibrary *m_library = nullptr;
    int m_waitMs = 500;
    QImage m_picture;
    QImage m_cutOut;
    // Expires with the view: a wait that lets the window go tells by it that nothing is left.
    std::shared_ptr<int> m_alive = std::make_shared<int>();
};
