/*
 * Runs plate recognition over the snapshot file and shows the result beside the vehicle picture.
 * Button1Click hands over each plate text, then draws the outline into the stored picture and
 * takes the cut-out from it, while showPicture only scales a copy for the label. The vehicle
 * picture must be set beforehand for outlines and cut-outs to appear, and outlines stay in it
 * until another picture replaces it.
 */
#include "platereadingview.h"

#include "alprlibrary.h"
#include "camerafiles.h"
#include "notifier.h"
#include "waits.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>

PlateReadingView::PlateReadingView(Controls controls, QString snapshotFile, QString configFile,
                                   Notifier &notifier, PlateSetter setPlate)
    : m_ui(controls), m_snapshot(std::move(snapshotFile)), m_configFile(std::move(configFile)),
      m_notifier(notifier), m_setPlate(std::move(setPlate))
{}

void PlateReadingView::preloadLibrary()
{
    (m_library ? *m_library : AlprLibrary::besideProgram()).load();
}

bool PlateReadingView::showVehiclePicture(const QString &path, QString *error)
{
    const QImage picture = LoadPictureLimited(path, error);
    if (picture.isNull())
        return false;
    showVehiclePicture(picture);
    return true;
}

void PlateReadingView::showVehiclePicture(const QImage &picture)
{
    m_picture = picture.convertToFormat(QImage::Format_RGB32);
    showPicture();
}

void PlateReadingView::showPicture()
{
    QLabel *label = m_ui.Image_Araba;
    if (!label)
        return;
    if (m_picture.isNull()) {
        label->clear();
        return;
    }
    const QPixmap pixmap = QPixmap::fromImage(m_picture);
    // A label that scales its contents does the fitting itself, and one under 2 pixels wide or
    // high has no useful size to fit into, so both get the full pixmap.
    if (label->hasScaledContents() || label->width() < 2 || label->height() < 2)
        label->setPixmap(pixmap);
    else
        label->setPixmap(pixmap.scaled(label->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void PlateReadingView::clearPlateCutOut()
{
    m_cutOut = QImage();
    if (m_ui.Image_Plaka) {
        m_ui.Image_Plaka->clear();
        m_ui.Image_Plaka->repaint();
    }
}

PlateReadingOutcome PlateReadingView::Button1Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!QFileInfo(m_snapshot).isFile()) {
        // The wait processes messages, so this object may be destroyed inside it. The weak pointer
        // is a local and can be tested afterwards without touching a member.
        const std::weak_ptr<int> alive = m_alive;
        WaitProcessingMessages(m_waitMs);
        if (alive.expired()) { // the window was closed meanwhile: nothing to read into
            QApplication::restoreOverrideCursor();
            return {};
        }
    }
    const PlateReadingOutcome outcome = RecognizeSnapshotPlates(m_snapshot, m_configFile, m_library);
    // After the no-picture outcome the candidate list of the previous reading stays as it was.
    const bool pictureFound = !(outcome.toast && *outcome.toast == NoPictureToast());
    if (pictureFound && m_ui.Memo_Temp) {
        m_ui.Memo_Temp->clear();
        for (const QString &line : outcome.candidateLines)
            m_ui.Memo_Temp->appendPlainText(line);
    }

    for (const PlateReadingOutcome::Reading &reading : outcome.readings) {
        if (m_setPlate)
            m_setPlate(reading.plateText);
        // The plate text is already handed over here; without corners or a picture only the
        // outline and the cut-out are left out.
        if (!reading.corners || m_picture.isNull())
            continue;
        m_picture = DrawPlateOutlines(m_picture, {*reading.corners});
        showPicture();
        const QSize target = m_ui.Image_Plaka ? m_ui.Image_Plaka->size() : QSize();
        m_cutOut = PlateCutOut(m_picture, *reading.corners, target);
        if (m_ui.Image_Plaka && !m_cutOut.isNull()) {
            m_ui.Image_Plaka->setPixmap(QPixmap::fromImage(m_cutOut));
            m_ui.Image_Plaka->repaint();
        }
    }
    QApplication::restoreOverrideCursor();
    if (outcome.toast) {
        const PlateToast &toast = *outcome.toast;
        m_notifier.notify({NoticeKind::Error, toast.title, toast.message, toast.showTitle, toast.tenths});
        // Other toasts leave the plate cut-out in place.
        if (toast == NoReadingToast())
            clearPlateCutOut();
    }
    return outcome;
}
