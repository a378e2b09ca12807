/*
 * Supplies the recogniser's settings file: plain "key = value" lines with default values, written
 * only when the folder has no such file yet. WriteAlprConfIfMissing gets the path from
 * AlprConfFile and the content from AlprConfDefaultText. Its success means that a file is there,
 * not that this call wrote it.
 */
#include "alprconf.h"

#include <QDir>
#include <QFile>

QByteArray AlprConfDefaultText()
{
    // InitializeALPR in the library looks up four of these keys: max_detection_input_width,
    // max_detection_input_height, must_match_pattern and max_plate_angle_degrees.
    static const char *const lines[] = {
        "runtime_dir = .\\runtime_dir",
        "ocr_img_size_percent = 1.33333333",
        "state_id_img_size_percent = 2.0",
        "prewarp =",
        "max_plate_width_percent = 100",
        "max_plate_height_percent = 100",
        "detection_iteration_increase = 1.1",
        "detection_strictness = 3",
        "max_detection_input_width = 3000",
        "max_detection_input_height = 3000",
        "detector = lbpcpu",
        "must_match_pattern = 1",
        "skip_detection = 0",
        "detection_mask_image =",
        "analysis_count = 2",
        "contrast_detection_threshold = 0.3",
        "max_plate_angle_degrees = 15",
        "ocr_min_font_point = 6",
        "postprocess_min_confidence = 65",
        "postprocess_confidence_skip_level = 80",
    };
    static const char *const debugSwitches[] = {
        "debug_general",       "debug_timing",         "debug_detector",      "debug_prewarp",
        "debug_state_id",      "debug_plate_lines",    "debug_plate_corners", "debug_char_segment",
        "debug_char_analysis", "debug_color_filter",   "debug_ocr",           "debug_postprocess",
        "debug_show_images",   "debug_pause_on_frame",
    };
    QByteArray text;
    for (const char *line : lines)
        text += QByteArray(line) + "\r\n";
    // The padding only lines up the equals signs: readConfig trims the blanks round a key.
    for (const char *name : debugSwitches)
        text += QByteArray(name).leftJustified(22, ' ') + "= 0\r\n";
    return text;
}

QString AlprConfFile(const QString &folder)
{
    return QDir(folder).absoluteFilePath(QLatin1String(AlprConfFileName));
}

bool WriteAlprConfIfMissing(const QString &folder)
{
    const QString path = AlprConfFile(folder);
    if (QFile::exists(path))
        return true;
    // NewOnly: a file that appeared meanwhile is still never overwritten.
    QFile file(path);
    // Opening also fails when the folder is missing or write-protected; the file then still does
    // not exist and the result is false.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return QFile::exists(path);
    const QByteArray text = AlprConfDefaultText();
    // write may only fill QFile's buffer, so a full disk can first show at flush.
    if (file.write(text) != text.size() || !file.flush()) {
        file.close();
        file.remove(); // a half-written file would never be rewritten
        return false;
    }
    return true;
}
