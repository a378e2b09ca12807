/*
 * Finds the hint balloon text of a command button in a constant table compiled into the program. A
 * lookup goes from the key to a row, from the language code to a column, and from that cell to a
 * title and its note lines. Both steps ignore letter case, and a miss in either ends the lookup
 * early, with flags telling how far it got. The table is never changed, so calls need no order. A
 * cell's position in its row is its only tie to a language, so the table and the code list must
 * share one order.
 */
#include "buttonhinttexts.h"

#include <array>

namespace {

// One language's title and note lines; `gap` puts an empty line before the note.
struct HintCell
{
    // The literals hold UTF-8 bytes, so they have to go through QString::fromUtf8. Read as
    // Latin-1, each Cyrillic or Arabic letter would turn into two wrong characters.
    const char *title;
    // Becomes exactly one entry of the notes list, because the lookup does not split it.
    const char *note;
    // Chosen for each cell, not for each key: "PRINT" has the gap in five languages but not in
    // English. A cell that leaves the flag out gets false, so no gap.
    bool gap;
};

// Columns: TR, AZ, EN, RU, AR, FA.
struct HintRow
{
    // Has to be upper case here, because the lookup upper-cases only the caller's key. A row keyed
    // "Sil" would compile but never be found. Keys also have to be unique, since the first
    // matching row wins.
    const char *key;
    // Indexed with the result of languageColumn, from 0 for TR to 5 for FA. A row with fewer than
    // six cells still compiles; the cells left out hold null pointers, which would show as empty
    // texts.
    std::array<HintCell, 6> cells;
};

constexpr bool G = true;  // note after an empty line
constexpr bool N = false; // note directly under the title

// clang-format off
const std::array<HintRow, 21> kHints{{
    {"ARAC_G", {{
        {"Araç Giriş Yapımı", "Araç Giriş yapmak için Ekran.", G},
        {"Avtomobil Girişi", "Avtomobil girişi etmək üçün ekran.", G},
        {"VEHICLE ENTRY", "Screen to enter vehicle.", G},
        {"Въезд транспорта", "Экран для регистрации въезда транспорта.", G},
        {"دخول المركبة", "شاشة تسجيل دخول المركبة.", G},
        {"ورود خودرو", "صفحه ثبت ورود خودرو.", G}}}},
    {"ARAC_C", {{
        {"Araç Çıkış Yapımı", "Araç Çıkış yapmak için Ekran.", G},
        {"Avtomobil Çıxışı", "Avtomobil çıxışı etmək üçün ekran.", G},
        {"VEHICLE EXIT", "Screen to exit vehicle.", G},
        {"Выезд транспорта", "Экран для регистрации выезда транспорта.", G},
        {"خروج المركبة", "شاشة تسجيل خروج المركبة.", G},
        {"خروج خودرو", "صفحه ثبت خروج خودرو.", G}}}},
    {"RAPOR", {{
        {"Genel Rapor Ekran", "Datalar ile ilgili Genel RAPOR için Ekran.", G},
        {"Ümumi Hesabat Ekranı", "Məlumatlar üzrə ümumi hesabat üçün ekran.", G},
        {"GENERAL REPORT SCREEN", "Screen for general report related to data.", G},
        {"Общий отчёт", "Экран общего отчёта по данным.", G},
        {"شاشة التقرير العام", "شاشة التقرير العام الخاص بالبيانات.", G},
        {"صفحه گزارش کلی", "صفحه گزارش کلی مربوط به داده‌ها.", G}}}},
    {"S", {{
        {"KAYIT YAP", "Gereken Değişiklikler veya Yeni Data Girişini Kayıt Et.", N},
        {"QEYDİ YADDA SAXLA", "Lazımi dəyişiklikləri və ya yeni məlumatları yadda saxlayın.", N},
        {"SAVE RECORD", "Save the required changes or new data entries.", N},
        {"СОХРАНИТЬ", "Сохраните необходимые изменения или ввод новых данных.", N},
        {"حفظ السجل", "احفظ التغييرات المطلوبة أو إدخال البيانات الجديدة.", N},
        {"ذخیرهسازی", "تغییرات لازم یا ورود دادههای جدید را ذخیره کنید.", N}}}},
    {"SIL", {{
        {"SILME IŞLEMI", "Belirlenen Datayı Veri Tabanından Silme.", G},
        {"SİLMƏ ƏMƏLİYYATI", "Seçilmiş məlumatı verilənlər bazasından silin.", G},
        {"DELETE RECORD", "Delete the selected data from the database.", G},
        {"УДАЛЕНИЕ", "Удалить выбранные данные из базы данных.", G},
        {"حذف السجل", "حذف البيانات المحددة من قاعدة البيانات.", G},
        {"حذف رکورد", "حذف داده انتخاب‌شده از پایگاه داده.", G}}}},
    {"DUZENLE", {{
        {"KAYIT DÜZENLENMESI", "KAYIDI DÜZENLENMESI için TIKLAYINIZ.", G},
        {"QEYDİN REDAKTƏSİ", "Qeydi redaktə etmək üçün klikləyin.", G},
        {"EDIT RECORD", "Click to edit the record.", G},
        {"РЕДАКТИРОВАНИЕ", "Нажмите, чтобы изменить запись.", G},
        {"تعديل السجل", "انقر لتعديل السجل.", G},
        {"ویرایش رکورد", "برای ویرایش رکورد کلیک کنید.", G}}}},
    {"TANIMLA", {{
        {"YENİ KAYIT", "Yeni kayıt tanımlamak için tıklayınız.", G},
        {"YENİ QEYD", "Yeni qeyd təyin etmək üçün klikləyin.", G},
        {"NEW RECORD", "Click to define a new record.", G},
        {"НОВАЯ ЗАПИСЬ", "Нажмите, чтобы создать новую запись.", G},
        {"سجل جديد", "انقر لتعريف سجل جديد.", G},
        {"رکورد جدید", "برای تعریف رکورد جدید کلیک کنید.", G}}}},
    {"AC", {{
        {"Yeni Bir Dosya Aç", "Gerekli işlemler için Yeni Dosya.", G},
        {"Yeni Fayl Aç", "Lazımi əməliyyatlar üçün yeni fayl.", G},
        {"OPEN NEW FILE", "Open a new file for the required operations.", G},
        {"Открыть новый файл", "Откройте новый файл для нужных операций.", G},
        {"فتح ملف جديد", "افتح ملفًا جديدًا للعمليات المطلوبة.", G},
        {"باز کردن فایل جدید", "یک فایل جدید برای عملیات لازم باز کنید.", G}}}},
    {"AKTAR", {{
        {"Dataları Aktar", "Buraya tıklayarak veriyi aktarabilirsiniz.", G},
        {"Məlumatları Köçür", "Buraya klikləyərək məlumatları köçürə bilərsiniz.", G},
        {"TRANSFER DATA", "Click here to transfer the data.", G},
        {"Перенос данных", "Нажмите здесь, чтобы перенести данные.", G},
        {"نقل البيانات", "انقر هنا لنقل البيانات.", G},
        {"انتقال داده‌ها", "برای انتقال داده‌ها اینجا کلیک کنید.", G}}}},
    {"BUL", {{
        {"ARA VE BUL", "VERİLEN DATAYA GÖRE ARAMA YAPMAK İÇİN TIKLA.", G},
        {"AXTAR VƏ TAP", "Verilən məlumata görə axtarış etmək üçün klikləyin.", G},
        {"SEARCH AND FIND", "Click to search based on the given data.", G},
        {"ПОИСК", "Нажмите для поиска по заданным данным.", G},
        {"بحث", "انقر للبحث وفق البيانات المعطاة.", G},
        {"جستجو", "برای جستجو بر اساس داده واردشده کلیک کنید.", G}}}},
    {"E", {{
        {"EXCEL'LE DATALARI AKTAR", "Ekranda Görünen Tabloyu Excel Tablosuna da Kayıt Et.", G},
        {"MƏLUMATLARI EXCEL-Ə KÖÇÜR", "Ekrandakı cədvəli Excel cədvəlinə də yadda saxlayın.", G},
        {"Transfer data to Excel", "Also save the table displayed on the screen to the Excel table", G},
        {"Экспорт в Excel", "Сохранить таблицу с экрана также в таблицу Excel.", G},
        {"نقل البيانات إلى Excel", "احفظ الجدول المعروض على الشاشة في جدول Excel أيضًا.", G},
        {"انتقال داده‌ها به Excel", "جدول نمایش‌داده‌شده را در جدول Excel نیز ذخیره کنید.", G}}}},
    {"H", {{
        {"INTERNET'E DATALARI AKTAR", "Ekranda Görünen Tabloyu HTML Tablosuna da Internet Ortamında Kayıt Et.", N},
        {"MƏLUMATLARI İNTERNETƏ KÖÇÜR", "Ekrandakı cədvəli internet üçün HTML cədvəlinə də yadda saxlayın.", N},
        {"Transfer data to the Internet", "Also save the table displayed on the screen to an HTML table on the Internet", N},
        {"Экспорт в Интернет", "Сохранить таблицу с экрана также в HTML-таблицу для Интернета.", N},
        {"نقل البيانات إلى الإنترنت", "احفظ الجدول المعروض على الشاشة في جدول HTML على الإنترنت أيضًا.", N},
        {"انتقال داده‌ها به اینترنت", "جدول نمایش‌داده‌شده را در جدول HTML برای اینترنت نیز ذخیره کنید.", N}}}},
    {"PDF", {{
        {"PDF OLARAK AKTAR", "Ekranda Görünen Tabloyu PDF olarak Kayıt Et.", G},
        {"PDF KİMİ KÖÇÜR", "Ekrandakı cədvəli PDF kimi yadda saxlayın.", G},
        {"EXPORT AS PDF", "Save the table displayed on the screen as a PDF.", G},
        {"ЭКСПОРТ В PDF", "Сохранить таблицу с экрана в формате PDF.", G},
        {"تصدير بصيغة PDF", "احفظ الجدول المعروض على الشاشة بصيغة PDF.", G},
        {"خروجی PDF", "جدول نمایش‌داده‌شده را به صورت PDF ذخیره کنید.", G}}}},
    {"PRINT", {{
        {"YAZDIRMA", "Bilgileri Yazıcıya Göndermek için TIKLA.", G},
        {"ÇAP", "Məlumatları printerə göndərmək üçün klikləyin.", G},
        {"PRINT", "Click to send the information to the printer.", N},
        {"ПЕЧАТЬ", "Нажмите, чтобы отправить данные на принтер.", G},
        {"طباعة", "انقر لإرسال المعلومات إلى الطابعة.", G},
        {"چاپ", "برای ارسال اطلاعات به چاپگر کلیک کنید.", G}}}},
    {"RUN", {{
        {"START", "Bu islemi baslat.", G},
        {"BAŞLAT", "Bu əməliyyatı başladın.", G},
        {"START", "Start this operation.", G},
        {"СТАРТ", "Запустить эту операцию.", G},
        {"بدء", "ابدأ هذه العملية.", G},
        {"شروع", "این عملیات را شروع کنید.", G}}}},
    {"BAGLAN", {{
        {"Bağlantı Kur", "BAĞLANMAK İÇİN TIKLAYINIZ.", G},
        {"Qoşulma", "QOŞULMAQ ÜÇÜN KLİKLƏYİN.", G},
        {"Connect", "CLICK HERE TO CONNECT.", G},
        {"Подключение", "НАЖМИТЕ ДЛЯ ПОДКЛЮЧЕНИЯ.", G},
        {"اتصال", "انقر هنا للاتصال.", G},
        {"اتصال", "برای اتصال اینجا کلیک کنید.", G}}}},
    {"RESIMEKLE", {{
        {"RESIM SEÇ", "Konu ile ilgili RESIM Seç", G},
        {"ŞƏKİL SEÇ", "Mövzu ilə bağlı şəkil seçin.", G},
        {"SELECT IMAGE", "Select an image related to the topic.", G},
        {"ВЫБОР ИЗОБРАЖЕНИЯ", "Выберите изображение по теме.", G},
        {"اختيار صورة", "اختر صورة متعلقة بالموضوع.", G},
        {"انتخاب تصویر", "تصویری مرتبط با موضوع انتخاب کنید.", G}}}},
    {"GA", {{
        {"GENEL AYARLAR", "Programa Ait Prametreler ve Önemli Ayarlar.", G},
        {"ÜMUMİ AYARLAR", "Proqramın parametrləri və vacib ayarları.", G},
        {"GENERAL SETTINGS", "Program parameters and important settings.", G},
        {"ОБЩИЕ НАСТРОЙКИ", "Параметры программы и важные настройки.", G},
        {"الإعدادات العامة", "معلمات البرنامج والإعدادات المهمة.", G},
        {"تنظیمات عمومی", "پارامترهای برنامه و تنظیمات مهم.", G}}}},
    {"HELP", {{
        {"YARDIM DOSYA", "GEREKEN BİLGİLERİ VE AÇIKLAMALARI GÖRMEK İÇİN TIKLA.", N},
        {"KÖMƏK FAYLI", "Lazımi məlumatları və izahları görmək üçün klikləyin.", N},
        {"HELP FILE", "Click to view the necessary information and explanations.", N},
        {"СПРАВКА", "Нажмите, чтобы просмотреть нужные сведения и пояснения.", N},
        {"ملف المساعدة", "انقر لعرض المعلومات والشروح اللازمة.", N},
        {"فایل راهنما", "برای دیدن اطلاعات و توضیحات لازم کلیک کنید.", N}}}},
    {"K", {{
        {"MEVCUT EKRANI KAPAT", "Bu Formu Kapat", G},
        {"Cari ekranı bağla", "Bu formanı bağla", G},
        {"Close current screen", "Close this form", G},
        {"Закрыть текущий экран", "Закрыть эту форму", G},
        {"إغلاق الشاشة الحالية", "إغلاق هذا النموذج", G},
        {"بستن صفحه فعلی", "بستن این فرم", G}}}},
    {"KAPAT", {{
        {"PROGRAMDAN CIKIŞ YAP", "Programdan Cıkış Yap", G},
        {"PROQRAMDAN ÇIXIŞ", "Proqramdan çıxın.", G},
        {"EXIT PROGRAM", "Exit the program.", G},
        {"ВЫХОД ИЗ ПРОГРАММЫ", "Выйти из программы.", G},
        {"الخروج من البرنامج", "الخروج من البرنامج.", G},
        {"خروج از برنامه", "از برنامه خارج شوید.", G}}}},
}};
// clang-format on

int languageColumn(const QString &dilName)
{
    // Same order as the cells of a row, with AR at 4 and FA at 5. GridTextLanguage and
    // LanguageColumns put FA before AR, so their column numbers do not fit this table: using them
    // would swap the Arabic and Persian hints.
    static const char *const codes[] = {"TR", "AZ", "EN", "RU", "AR", "FA"};
    // Only the letter case is evened out. Blanks are kept, so " TR" matches no code.
    const QString code = dilName.toUpper();
    // The 6 is the length of the code list and of each row's cells; a new language has to change
    // all three together.
    for (int i = 0; i < 6; ++i) {
        if (code == QLatin1String(codes[i]))
            return i;
    }
    // An empty or unknown code is reported as -1 and not taken as Turkish, unlike in
    // GridTexts::languageFor. The caller has to test for it before indexing.
    return -1;
}

} // namespace

// Resolves the key first and the language second, filling the result in stages. For example, "s"
// with "en" finds the row "S" and column 2, giving the title "SAVE RECORD" and a single note line.
// "print" with "tr" gives two note lines, an empty one and then the Turkish note.
ButtonHintLookup LookupButtonHint(const QString &key, const QString &dilName)
{
    // Starts with both flags false and no text, so each early return below already hands back a
    // complete answer.
    ButtonHintLookup result;
    const QString upperKey = key.toUpper();
    // Stays null when no row matches. Otherwise it points into the constant table, which outlives
    // the call.
    const HintRow *row = nullptr;
    for (const HintRow &candidate : kHints) {
        if (upperKey == QLatin1String(candidate.key)) {
            row = &candidate;
            break;
        }
    }
    // The language is not examined on this path, so knownLanguage stays false for an unknown key
    // even when the code is "TR". The flag tells something about the language only when knownKey
    // is true.
    if (row == nullptr)
        return result;
    result.knownKey = true;
    const int column = languageColumn(dilName);
    // There is no fallback to another language: the caller gets knownKey true, knownLanguage false
    // and an empty text, and can tell this case from an unknown key.
    if (column < 0)
        return result;
    result.knownLanguage = true;
    // The column is 0 to 5 here, since the negative result has already returned. That matters
    // because the cast would turn -1 into a huge index and operator[] does not check bounds.
    const HintCell &cell = row->cells[static_cast<std::size_t>(column)];
    result.text.title = QString::fromUtf8(cell.title);
    // The empty line has to go in before the note, as it is its place at the front of the list
    // that makes the gap under the title.
    if (cell.gap)
        result.text.notes << QString();
    result.text.notes << QString::fromUtf8(cell.note);
    return result;
}

// Builds a new list on each call, in the order of the table rows and not alphabetically, so
// "ARAC_G" comes first and "KAPAT" last. Each key it returns is found again by LookupButtonHint.
QStringList ButtonHintKeys()
{
    QStringList keys;
    for (const HintRow &row : kHints)
        keys << QLatin1String(row.key);
    return keys;
}
