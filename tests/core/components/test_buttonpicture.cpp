/*
 * Checks that button pictures can be found by name or by action, and that hints built on them
 * reach real buttons. A ButtonPicture goes into SetButtonPicture for the glyph, or into
 * SetButtonHint with a key and a language for title, notes, tooltip and style. The tests then read
 * the button back through ButtonHintTitle, ButtonHintNotes and the Qt getters. Several tests call
 * SetButtonHint repeatedly on one button, because what a later call keeps or clears depends on the
 * hint already there.
 */
#include "buttonpicture.h"
#include "testhome.h"

#include <QApplication>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

class TestButtonPicture : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sharedPictureNames_loadFromTheProgramItself()
    {
        const char *const names[] = {
            "img_G",      "img_C",         "img_R",           "img_Tanitim",  "imgMAraba", "imgAyar",
            "ImageAyar",  "Image_Ayar",    "ImageHelp",       "imgKapat",     "imgVaz",    "imgOk",
            "imgSave",    "ImageSil",      "ImageSil_k",      "Image_Update", "imgAktar",  "imgPrint",
            "imgFis",     "imgPdf",        "img_Excel",       "img_Html",     "img_Word",  "img_K",
            "Image_Cek",  "Image_C1",      "Image_C2",        "Image_Port",   "imgDingil", "imgKamiyon",
            "imgBul",     "imgAra",        "Image_Bul_k",     "ImageSave1",   "imgClear",  "Image_Ok_k",
            "Image_Kg_k", "Image_Dosya_k", "ImagePrinterSet", "Image6",       "img_P",     "Image3",
            "Image4"};
        for (const char *name : names) {
            const ButtonPicture picture = ButtonPicture::named(QLatin1String(name));
            // The name is passed as the failure message, so a missing picture is reported by the
            // name that failed.
            QVERIFY2(!picture.isNull(), name);
            // Rendering at 24 x 24 goes further than isNull(): the image data must really decode
            // into pixels.
            QVERIFY2(!picture.icon().pixmap(24, 24).isNull(), name);
        }
        // One action, one picture: the close buttons' two names and any letter case.
        QCOMPARE(ButtonPicture::named("imgKapat").resourcePath(),
                 ButtonPicture::named("IMGVAZ").resourcePath());
        QCOMPARE(ButtonPicture::named("imgSave").resourcePath(),
                 ButtonPicture::action("save").resourcePath());
        QVERIFY(ButtonPicture::named("Image_Araba").isNull());
        QVERIFY(ButtonPicture::action("nothing").isNull());
    }

    void setButtonHint_helpInEnglish()
    {
        QToolButton button;
        // Key and language are given in lower case on purpose; both must match regardless of case.
        // The true puts the text under the icon, while the false further down puts it beside.
        SetButtonHint(ButtonPicture::named("ImageHelp"), &button, "help", true, "en");
        QCOMPARE(ButtonHintTitle(&button), QString("HELP FILE"));
        QCOMPARE(ButtonHintNotes(&button),
                 QStringList{"Click to view the necessary information and explanations."});
        QCOMPARE(button.toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        QVERIFY(button.toolTip().contains("HELP FILE"));
        QVERIFY(button.toolTip().contains(ButtonPicture::named("ImageHelp").resourcePath()));

        SetButtonHint(ButtonPicture::named("imgVaz"), &button, "K", false, "AR");
        QCOMPARE(ButtonHintTitle(&button), QString::fromUtf8("إغلاق الشاشة الحالية"));
        QCOMPARE(button.toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    }

    void setButtonHint_unknownKeyOrLanguage()
    {
        QPushButton button;
        SetButtonHint(ButtonPicture::named("imgSave"), &button, "s", false, "TR");
        // Kept for the next step: an unknown key blanks the title but leaves these notes standing.
        const QStringList notes = ButtonHintNotes(&button);
        QCOMPARE(ButtonHintTitle(&button), QString("KAYIT YAP"));

        SetButtonHint(ButtonPicture::named("Image_C2"), &button, "KOP", false, "TR");
        QCOMPARE(ButtonHintTitle(&button), QString());
        QCOMPARE(ButtonHintNotes(&button), notes);

        // Restores the title that the unknown key blanked, so that the unknown language DE has a
        // title to keep. There the outcome is reversed: the title stays and the notes are emptied.
        SetButtonHint(ButtonPicture::named("imgSave"), &button, "s", false, "TR");
        SetButtonHint(ButtonPicture::named("imgSave"), &button, "S", false, "DE");
        QCOMPARE(ButtonHintTitle(&button), QString("KAYIT YAP"));
        QVERIFY(ButtonHintNotes(&button).isEmpty());
    }

    void nullPicture_leavesGlyphAndHintUntouched()
    {
        QToolButton button;
        SetButtonPicture(ButtonPicture::named("imgSave"), &button);
        SetButtonHint(ButtonPicture::named("imgSave"), &button, "S", false, "TR");
        // The cache key changes when the button is given another icon, so an equal key later shows
        // the glyph was not replaced.
        const qint64 glyph = button.icon().cacheKey();
        const QString tip = button.toolTip();

        SetButtonPicture(ButtonPicture(), &button);
        // Uses a valid key, another language and the other text position, so any part applied
        // despite the null picture would show up below.
        SetButtonHint(ButtonPicture(), &button, "HELP", true, "EN");
        QCOMPARE(button.icon().cacheKey(), glyph);
        QCOMPARE(button.toolTip(), tip);
        QCOMPARE(ButtonHintTitle(&button), QString("KAYIT YAP"));
        QCOMPARE(button.toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    }
};

TOVRELT_TEST_MAIN(TestButtonPicture)
#include "test_buttonpicture.moc"
