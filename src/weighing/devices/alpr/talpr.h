#pragma once

#include "alprresult.h"
#include "tplate.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

class AlprLibrary;

// Largest picture file handed to the recogniser; a larger file is not read at all.
constexpr qint64 AlprMaxPictureBytes = 32 * 1024 * 1024;

// The binding to the plate-recognition library for one recognition: initialise with a plate
// style and a candidate count, hand it a JPEG picture, read the plates it found.
class TAlpr
{
public:
    using TEvent = std::function<void(const TPlate &)>;

    // Uses the library beside the program unless another is given (tests).
    explicit TAlpr(AlprLibrary *library = nullptr);
    ~TAlpr();
    TAlpr(const TAlpr &) = delete;
    TAlpr &operator=(const TAlpr &) = delete;

    QString PlateStyle;
    int TopPlateNumbers = 1;
    // The configuration file the recogniser is built with (the station's alpr.conf in FileRegD);
    // empty: the library reads the one beside the program.
    QString ConfigFile;
    // Called for every plate that has its four corners, in list order, after a read.
    TEvent OnPlate;

    // Builds the recogniser for PlateStyle and TopPlateNumbers. False when the library is not
    // available (LastErrorMsg tells why).
    bool InitializeALPR();
    // Recognises the plates of a JPEG file or of JPEG bytes; the plate list is emptied first.
    // Without a library, a recogniser, a readable picture or a well-formed result it stays empty.
    void AlprRecognition(const QString &imageFilePath);
    void AlprRecognition(const QByteArray &jpeg);

    int PlateResultsCount() const { return int(m_plates.size()); }
    const TPlate &PlateResults(int index) const { return m_plates.at(index); }
    const QList<TPlate> &plates() const { return m_plates; }
    void ClearPlateList() { m_plates.clear(); }
    // The text of the last failure, cleared by reading it.
    QString LastErrorMsg();
    // The XML text of the last result.
    QByteArray lastXml() const { return m_xml; }

private:
    AlprLibrary *m_library;
    bool m_initialised = false;
    QString m_lastErrorMsg;
    QByteArray m_xml;
    QList<TPlate> m_plates;
};
