/*
 * Takes one picture at a time through the recognition library and keeps the outcome.
 * InitializeALPR has to succeed before a picture is read; the file overload only loads the bytes
 * and hands them to the byte overload, which replaces the last XML and plates.
 */
#include "talpr.h"
#include "alprlibrary.h"

#include <QFile>

TAlpr::TAlpr(AlprLibrary *library) : m_library(library ? library : &AlprLibrary::besideProgram())
{
    if (!m_library->load())
        m_lastErrorMsg = m_library->errorString();
}

TAlpr::~TAlpr()
{
    // m_initialised is set only after initializeALPR has run, so an object that merely loaded the
    // library releases nothing.
    if (m_initialised)
        m_library->releaseALPR();
}

bool TAlpr::InitializeALPR()
{
    if (!m_library->load())
        return false;
    if (m_library->setALPRConfigFile) {
        // The named byte array keeps the path alive during the call; the entry is optional and
        // skipped when null.
        const QByteArray config = QFile::encodeName(ConfigFile);
        m_library->setALPRConfigFile(config.constData());
    }
    const QByteArray country = PlateStyle.toLatin1();
    TALPRInit init{country.constData(), TopPlateNumbers};
    m_library->initializeALPR(&init);
    m_initialised = true;
    return true;
}

void TAlpr::AlprRecognition(const QString &imageFilePath)
{
    m_plates.clear();
    QFile file(imageFilePath);
    // A missing file has size 0, so it passes here and open() below supplies the error text.
    if (file.size() > AlprMaxPictureBytes) {
        m_lastErrorMsg = QStringLiteral("%1: picture too large").arg(imageFilePath);
        return;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        m_lastErrorMsg = file.errorString();
        return;
    }
    AlprRecognition(file.read(AlprMaxPictureBytes));
}

void TAlpr::AlprRecognition(const QByteArray &jpeg)
{
    m_plates.clear();
    m_xml.clear();
    if (!m_initialised || jpeg.isEmpty() || jpeg.size() > AlprMaxPictureBytes)
        return;
    PMyData data =
        m_library->startALPR2(reinterpret_cast<const uint8_t *>(jpeg.constData()), int32_t(jpeg.size()));
    if (!data)
        return;
    // One byte past the parser's cap is enough to tell that the result is too long.
    if (data->PlateXML)
        m_xml = QByteArray(data->PlateXML, qstrnlen(data->PlateXML, AlprResultLimits().maxBytes + 1));
    // m_xml already holds its own copy of the text, so the result can be freed before parsing.
    m_library->freeResult(data);

    const std::optional<QList<TPlate>> plates = ParseLicensePlateResult(m_xml);
    if (!plates)
        return;
    m_plates = *plates;
    if (OnPlate) {
        for (const TPlate &plate : std::as_const(m_plates)) {
            if (plate.PlatePointsPos && plate.PlatePointsPos->pointCount() == 4)
                OnPlate(plate);
        }
    }
}

QString TAlpr::LastErrorMsg()
{
    return std::exchange(m_lastErrorMsg, QString());
}
