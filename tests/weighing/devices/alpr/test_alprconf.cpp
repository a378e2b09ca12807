/*
 * Checks the default alpr.conf text and the rule that it is written into a station's folder when
 * no such file is there yet. The whole default is pinned byte by byte, then the writer is run on a
 * folder without the file, on one that already has an edited file, and on a path where nothing can
 * be created. Files are read back through the test's own home folder, so the comparison is with
 * what reached the disk.
 */
#include "alprconf.h"
#include "testhome.h"

#include <QCoreApplication>
#include <QtTest>

class TestAlprConf : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaultText()
    {
        // Spelled out in full, CR LF line ends and the padding before the debug switches' equals
        // signs included, so a change to the default text has to be made here too.
        const QByteArray expected = "runtime_dir = .\\runtime_dir\r\n"
                                    "ocr_img_size_percent = 1.33333333\r\n"
                                    "state_id_img_size_percent = 2.0\r\n"
                                    "prewarp =\r\n"
                                    "max_plate_width_percent = 100\r\n"
                                    "max_plate_height_percent = 100\r\n"
                                    "detection_iteration_increase = 1.1\r\n"
                                    "detection_strictness = 3\r\n"
                                    "max_detection_input_width = 3000\r\n"
                                    "max_detection_input_height = 3000\r\n"
                                    "detector = lbpcpu\r\n"
                                    "must_match_pattern = 1\r\n"
                                    "skip_detection = 0\r\n"
                                    "detection_mask_image =\r\n"
                                    "analysis_count = 2\r\n"
                                    "contrast_detection_threshold = 0.3\r\n"
                                    "max_plate_angle_degrees = 15\r\n"
                                    "ocr_min_font_point = 6\r\n"
                                    "postprocess_min_confidence = 65\r\n"
                                    "postprocess_confidence_skip_level = 80\r\n"
                                    "debug_general         = 0\r\n"
                                    "debug_timing          = 0\r\n"
                                    "debug_detector        = 0\r\n"
                                    "debug_prewarp         = 0\r\n"
                                    "debug_state_id        = 0\r\n"
                                    "debug_plate_lines     = 0\r\n"
                                    "debug_plate_corners   = 0\r\n"
                                    "debug_char_segment    = 0\r\n"
                                    "debug_char_analysis   = 0\r\n"
                                    "debug_color_filter    = 0\r\n"
                                    "debug_ocr             = 0\r\n"
                                    "debug_postprocess     = 0\r\n"
                                    "debug_show_images     = 0\r\n"
                                    "debug_pause_on_frame  = 0\r\n";
        QCOMPARE(AlprConfDefaultText(), expected);
        // Reached when the texts are equal, so it counts the default's lines as well: 20 settings
        // and 14 debug switches make 34.
        QCOMPARE(expected.count("\r\n"), 34);
    }

    void writtenOnlyWhenMissing()
    {
        TestHome home;
        QVERIFY(WriteAlprConfIfMissing(home.path()));
        QCOMPARE(home.read(QStringLiteral("alpr.conf")), AlprConfDefaultText());

        // The content differs from the default in its value, its length and its bare line feed, so
        // any rewrite by the second call would show. That call still returns true: a file already
        // there counts as success.
        home.write(QStringLiteral("alpr.conf"), "detector = lbpgpu\n");
        QVERIFY(WriteAlprConfIfMissing(home.path()));
        QCOMPARE(home.read(QStringLiteral("alpr.conf")), QByteArray("detector = lbpgpu\n"));
    }

    // /proc takes no new folders, even from root, so the write fails whoever runs the tests.
    void unwritableFolder() { QVERIFY(!WriteAlprConfIfMissing(QStringLiteral("/proc/no-such-folder"))); }
};

int main(int argc, char **argv)
{
    fixTestEnvironment();
    QCoreApplication app(argc, argv);
    TestAlprConf tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "test_alprconf.moc"
