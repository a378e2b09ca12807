/*
 * Gives the report preview its texts in one of six languages, from a constant table with a row for
 * each element and a column for each language. The constructor turns a language code into a column
 * number once, and later lookups use that number together with the element's enumeration value as
 * plain indexes. The order of the rows must therefore follow the enumeration, and the columns must
 * follow the list of codes.
 */
#include "previewtexts.h"

#include "inifile.h"

#include <QFileInfo>
#include <array>

namespace {

// EN, TR, AZ, RU, FA, AR
using Row = std::array<const char *, 6>;

// clang-format off
const std::array<Row, 22> Texts = {{
    {"ThumbNails", "Küçük Resimler", "Kiçik Şəkillər", "Миниатюры", "تصاویر کوچک", "مصغرات الصور"},
    {"Search Results", "Arama Sonuçları", "Axtarış Nəticələri", "Результаты поиска", "نتایج جستجو", "نتائج البحث"},
    {"Search Text", "Metin Ara", "Mətni Axtar", "Текст для поиска", "متن جستجو", "نص البحث"},
    {"Zoom to fit", "Sığacak şekilde yakınlaştır", "Sığdırmaq üçün böyüt", "Показать полностью", "بزرگ\u200cنمایی برای تناسب", "تكبير للملاءمة"},
    {"Zoom to width", "Genişliğe göre yakınlaştır", "Enə görə böyüt", "По ширине", "بزرگ\u200cنمایی به عرض", "تكبير للعرض"},
    {"100% Size", "100% Boyut", "100% Ölçü", "100% размер", "اندازه 100%", "حجم 100%"},
    {"First page", "İlk sayfa", "İlk səhifə", "Первая страница", "صفحه اول", "الصفحة الأولى"},
    {"Next page", "Sonraki sayfa", "Növbəti səhifə", "Следующая страница", "صفحه بعدی", "الصفحة التالية"},
    {"Previous page", "Önceki sayfa", "Əvvəlki səhifə", "Предыдущая страница", "صفحه قبلی", "الصفحة السابقة"},
    {"Last page", "Son sayfa", "Son səhifə", "Последняя страница", "صفحه آخر", "الصفحة الأخيرة"},
    {"Select a Page", "Bir Sayfa Seçin", "Səhifə Seç", "Выбор страницы", "انتخاب یک صفحه", "حدد صفحة"},
    {"Search for Text", "Metin Ara", "Mətni Axtar", "Поиск текста", "جستجو برای متن", "البحث عن نص"},
    {"Printer setup", "Yazıcı ayarları", "Çap qurğusunun quraşdırılması", "Настройка принтера", "تنظیمات چاپگر", "إعداد الطابعة"},
    {"Print", "Yazdır", "Çap et", "Печать", "چاپ", "طباعة"},
    {"Save report", "Raporu kaydet", "Hesabatı yadda saxla", "Сохранить отчет", "ذخیره گزارش", "حفظ التقرير"},
    {"Load report", "Raporu yükle", "Hesabatı yüklə", "Загрузить отчет", "بارگذاری گزارش", "تحميل التقرير"},
    {"Close Preview", "Önizlemeyi Kapat", "Önizləməni Bağla", "Закрыть предпросмотр", "بستن پیش\u200cنمایش", "إغلاق المعاينة"},
    {"Report Preview : ", "Rapor Önizleme: ", "Hesabatın Önizləməsi: ", "Предпросмотр отчета: ", "پیش\u200cنمایش گزارش: ", "معاينة التقرير: "},
    {"&Close", "&Kapat", "B&ağla", "Выход", "&بستن", "&إغلاق"},
    {"Cancel the report", "Raporu iptal et", "Hesabatı ləğv et", "Отменить отчет", "لغو گزارش", "إلغاء التقرير"},
    {"Copy page to clipboard", "Sayfayı panoya kopyala", "Səhifəni mübadilə buferinə kopyala", "Скопировать страницу в буфер обмена", "کپی صفحه در کلیپ\u200cبورد", "نسخ الصفحة إلى الحافظة"},
    {"Set Display Zoom", "Ekran Yakınlaştırmasını Ayarla", "Ekran Böyütməsini Təyin Et", "Установить масштаб отображения", "تنظیم بزرگ\u200cنمایی نمایش", "تعيين تكبير العرض"},
}};
// clang-format on

const std::array<const char *, 6> Codes = {"EN", "TR", "AZ", "RU", "FA", "AR"};

} // namespace

PreviewTexts::PreviewTexts(const QString &dilName)
{
    const QString code = dilName.trimmed().toUpper();
    // Starts at 1 because column 0, English, is the value the member already has; an unknown or
    // empty code matches nothing and leaves it there.
    for (int i = 1; i < int(Codes.size()); ++i) {
        if (code == QLatin1String(Codes[i]))
            m_column = i;
    }
    // Taken from the list, not from the argument, so " tr " is reported as "TR" and an unknown
    // "XX" as "EN", in step with the texts.
    m_code = QLatin1String(Codes[m_column]);
}

PreviewTexts PreviewTexts::fromSettingsFile(const QString &iniPath)
{
    // The empty code stands for English, both here and as the default of the read below.
    if (!QFileInfo::exists(iniPath))
        return PreviewTexts(QString());
    return PreviewTexts(
        IniFile(iniPath).readString(QStringLiteral("Prog"), QStringLiteral("Dil"), QString()));
}

QString PreviewTexts::text(PreviewText element) const
{
    // No range check: the value must be one of the enumerators. FirstPage is 6, so in Turkish
    // (column 1) this reads "İlk sayfa".
    return QString::fromUtf8(Texts[size_t(element)][m_column]);
}

QString PreviewTexts::windowCaption(const QString &title) const
{
    // With title "Daily" the caption is "Report Preview : Daily" even in Turkish; only an empty
    // title gives "Rapor Önizleme: ".
    if (!title.isEmpty())
        return QStringLiteral("Report Preview : ") + title;
    return text(PreviewText::WindowCaption);
}
