/*
 * Checks the texts of the data grid and the report preview in six languages, numbered 0 to 5 in
 * the order TR, AZ, EN, RU, FA, AR. The grid tests cover the list of identifiers, some fixed
 * wordings and the step from a language name to a language. GridTexts::text is told its language,
 * while GridText uses what the latest SetGridTexts call chose, so the test of that shared choice
 * depends on the order of its calls. The preview tests write a settings file into a TestHome
 * folder and let PreviewTexts read the language from it.
 */
#include "gridtexts.h"
#include "previewtexts.h"
#include "testhome.h"

#include <QRegularExpression>
#include <QTest>

// Qt Test runs the private slots as tests. A slot ending in _data fills a table, and the slot of
// the same name without that ending runs once for each of its rows.
class TestGridTexts : public QObject
{
    Q_OBJECT

private slots:
    void everyIdentifierHasEveryLanguage()
    {
        const QStringList ids = GridTexts::identifiers();
        // The count and both ends of the list are pinned, so adding, dropping or reordering
        // identifiers at either end means changing these lines too.
        QCOMPARE(ids.size(), 230);
        QCOMPARE(ids.first(), QStringLiteral("scxGridRecursiveLevels"));
        QCOMPARE(ids.last(), QStringLiteral("cxSFilterToCaption"));
        // A set drops duplicates, so equal sizes mean that no identifier is listed twice.
        QCOMPARE(QSet<QString>(ids.begin(), ids.end()).size(), ids.size());
        const QRegularExpression placeholder(QStringLiteral("%s"));
        for (const QString &id : ids) {
            // English sets how many %s a text must hold. If the English text has two, a
            // translation with one or three fails, because the values filled in would no longer
            // match the places for them.
            const int expected = int(GridTexts::text(GridTextLanguage::EN, id).count(placeholder));
            // The number of languages is written out here and in the other loops, so a seventh
            // language stays untested until each limit is raised.
            for (int l = 0; l < 6; ++l) {
                const QString text = GridTexts::text(GridTextLanguage(l), id);
                QVERIFY2(!text.trimmed().isEmpty(), qPrintable(id));
                // The message joins the identifier and the language number, so a name ending in 3
                // points to the Russian text.
                QVERIFY2(text.count(placeholder) == expected, qPrintable(id + QString::number(l)));
            }
        }
        for (int l = 0; l < 6; ++l) {
            const QString twoLines =
                GridTexts::text(GridTextLanguage(l), "scxGridConverterIntermediaryMissing");
            // This text is shown on two lines in each language, so it must hold exactly one
            // carriage return and line feed pair.
            QCOMPARE(twoLines.count(QStringLiteral("\r\n")), 1);
        }
        QCOMPARE(GridTexts::text(GridTextLanguage::EN, "cxSFilterControlDialogNewFile"),
                 QStringLiteral("unnamed.flt"));
        // The bar separates the label from the file pattern, so it has to stay in the text along
        // with the pattern.
        QCOMPARE(GridTexts::text(GridTextLanguage::EN, "cxSFilterControlDialogFileFilter"),
                 QStringLiteral("Filters (*.flt)|*.flt"));
    }

    void givenRows_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("texts"); // TR, AZ, EN, RU, FA, AR
        QTest::newRow("deleteFocused")
            << "scxGridDeletingFocusedConfirmationText"
            << QStringList{"Kayıt silinsin mi ?", "Qeyd silinsinmi?",   "Delete the record?",
                           "Удалить запись?",     "آیا رکورد حذف شود؟", "هل تريد حذف السجل؟"};
        QTest::newRow("noData") << "scxGridNoDataInfoText"
                                << QStringList{
                                       "<Gösterilecek kayıt yok>",       "<Göstəriləcək qeyd yoxdur>",
                                       "<No records to display>",        "<Нет записей для отображения>",
                                       "<رکوردی برای نمایش وجود ندارد>", "<لا توجد سجلات للعرض>"};
        QTest::newRow("like") << "cxSFilterOperatorLike"
                              << QStringList{"içerir",   "daxil edir", "contains",
                                             "содержит", "شامل",       "يحتوي على"};
        QTest::newRow("all") << "cxSFilterBoxAllCaption"
                             << QStringList{"Hepsi", "Hamısı", "All", "Все", "همه", "الكل"};
        QTest::newRow("find") << "scxGridFindPanelInfoText"
                              << QStringList{
                                     "Aramak için metin girin...",     "Axtarış üçün mətn daxil edin...",
                                     "Enter text to search...",        "Введите текст для поиска...",
                                     "متن را برای جستجو وارد کنید...", "أدخل النص للبحث..."};
        QTest::newRow("saveQuery")
            << "scxGridInplaceEditFormSaveChangesQuery"
            << QStringList{
                   "Verileriniz değiştirildi. Değişiklikleri kaydetmek istiyor musunuz?",
                   "Məlumat dəyişdirilib. Dəyişiklikləri yadda saxlamaq istəyirsinizmi?",
                   "Your data is modified. Do you want to save the changes?",
                   "Ваши данные были изменены. Сохранить изменения?",
                   QString::fromUtf8(
                       "داده\u200cهای شما تغییر کرده\u200cاند. آیا می\u200cخواهید آن\u200cها را ذخیره کنید؟"),
                   "تم تعديل البيانات. هل ترغب في حفظ التغييرات؟"};
    }
    void givenRows()
    {
        QFETCH(QString, id);
        QFETCH(QStringList, texts);
        // The same number picks the language and the list entry: texts[2] is compared with
        // language 2, English. Each row therefore needs six texts in enum order. The first
        // mismatch ends the row, so later languages are not compared in that run.
        for (int l = 0; l < 6; ++l)
            QCOMPARE(GridTexts::text(GridTextLanguage(l), id), texts[l]);
    }

    void languageChoice_data()
    {
        QTest::addColumn<QString>("dilName");
        QTest::addColumn<int>("language");
        // The language is stored as an int, so a failed comparison prints plain numbers.
        QTest::newRow("tr") << "tr" << int(GridTextLanguage::TR);
        // An empty name and an unknown one such as DE both give Turkish for the grid. The preview
        // falls back to English instead, as its own rows show.
        QTest::newRow("empty") << "" << int(GridTextLanguage::TR);
        QTest::newRow("unknown") << "DE" << int(GridTextLanguage::TR);
        QTest::newRow("ru lower") << "ru" << int(GridTextLanguage::RU);
        QTest::newRow("Ru") << "Ru" << int(GridTextLanguage::RU);
        QTest::newRow("fa") << "fa" << int(GridTextLanguage::FA);
        QTest::newRow("AR") << "AR" << int(GridTextLanguage::AR);
        QTest::newRow("en") << "En" << int(GridTextLanguage::EN);
        // The mixed case shows that the name is matched without regard to case.
        QTest::newRow("az") << "aZ" << int(GridTextLanguage::AZ);
    }
    void languageChoice()
    {
        QFETCH(QString, dilName);
        QFETCH(int, language);
        QCOMPARE(int(GridTexts::languageFor(dilName)), language);
    }

    void lastWindowOpenedWins()
    {
        // The choice is global and each call replaces the one before: the same identifier reads as
        // Arabic, then as English. Swapping a call with its comparison would break the test.
        SetGridTextsFor(QStringLiteral("AR"));
        QCOMPARE(GridText("cxSFilterBoxAllCaption"), QStringLiteral("الكل"));
        SetGridTextsFor(QStringLiteral("EN"));
        QCOMPARE(GridText("cxSFilterBoxAllCaption"), QStringLiteral("All"));
        // Turkish has its own function without a language name, and it must also override the
        // English set just before. The choice stays in force after this test ends.
        SetGridTextsTR();
        QCOMPARE(GridText("cxSGridSortColumnAsc"), QStringLiteral("Artan Sırala"));
    }

    void previewLanguageFromSettingsFile_data()
    {
        QTest::addColumn<QByteArray>("ini"); // empty: no file
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("printHint");
        // The blanks around the value are cut and the code is put in capitals, so " ru " becomes
        // RU.
        QTest::newRow("ru with blanks")
            << QByteArray("[Prog]\r\nDil= ru \r\n") << "RU" << QStringLiteral("Печать");
        QTest::newRow("ar") << QByteArray("[Prog]\r\nDil=AR\r\n") << "AR" << QStringLiteral("طباعة");
        // A missing file, an empty value and the unknown code DE each end in English, the same
        // result as asking for EN.
        QTest::newRow("no file") << QByteArray() << "EN" << QStringLiteral("Print");
        QTest::newRow("empty") << QByteArray("[Prog]\r\nDil=\r\n") << "EN" << QStringLiteral("Print");
        QTest::newRow("en") << QByteArray("[Prog]\r\nDil=EN\r\n") << "EN" << QStringLiteral("Print");
        QTest::newRow("unknown") << QByteArray("[Prog]\r\nDil=DE\r\n") << "EN" << QStringLiteral("Print");
    }
    void previewLanguageFromSettingsFile()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, code);
        QFETCH(QString, printHint);
        TestHome home;
        // The file has to be written before PreviewTexts reads it. For the row without bytes
        // nothing is written, yet the path is still passed on, which exercises the missing file.
        if (!ini.isEmpty())
            home.write(QStringLiteral("Tovrelt3.ini"), ini);
        const PreviewTexts texts = PreviewTexts::fromSettingsFile(home.file(QStringLiteral("Tovrelt3.ini")));
        QCOMPARE(texts.code(), code);
        QCOMPARE(texts.text(PreviewText::Print), printHint);
        // A titled report keeps the platform's caption in every language; an untitled one is localised.
        QCOMPARE(texts.windowCaption(QStringLiteral("SEVK")), QStringLiteral("Report Preview : SEVK"));
        QCOMPARE(texts.windowCaption(QString()), texts.text(PreviewText::WindowCaption));
    }

    void previewPersianKeepsTheJoinerBreaks()
    {
        const PreviewTexts fa(QStringLiteral("FA"));
        // U+200C is the zero-width non-joiner, which Persian uses to part letters inside a word.
        // It can't be seen in an editor, so its loss would go unnoticed without this check.
        QVERIFY(fa.text(PreviewText::ExitButtonHint).contains(QChar(0x200C)));
        // The joiner is written as an escape to keep it visible. The colon and the blank at the
        // end belong to the caption.
        QCOMPARE(fa.text(PreviewText::WindowCaption), QString::fromUtf8("پیش\u200cنمایش گزارش: "));
    }
};

// The class has Q_OBJECT but is declared in a .cpp file, so the .moc file included below must
// supply its meta-object code.
TOVRELT_TEST_MAIN_CORE(TestGridTexts)
#include "test_gridtexts.moc"
