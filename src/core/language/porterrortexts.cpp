/*
 * Turns failures of the serial port and of a socket into readable text from two constant tables. A
 * port error first becomes a fixed English message, and that message is then the key that finds
 * its row in the translation table, where the language code picks the column. The logging function
 * takes the same path for a message given as text and writes both wordings in one line. Socket
 * errors are found by number instead and take no language.
 */
#include "porterrortexts.h"

#include "errorlog.h"

#include <array>

namespace {

// One serial-port message and its translations.
struct PortMessage
{
    // Doubles as the lookup key, compared with letter case, so a changed spelling here must also
    // be made in PortErrorMessage or the row is no longer found. The rows fill the fields by
    // position, so the order of the fields is the order of the texts in each row.
    const char *en;
    // From here on the texts are UTF-8 and must be decoded as such; read as Latin-1, the "ı" of
    // "açılamıyor" would come out as two wrong characters.
    const char *tr;
    const char *az;
    const char *ru;
    const char *fa;
    const char *ar;
    const char *ch;
};

// clang-format off
const std::array<PortMessage, 30> kPortMessages{{
    {"Unable to open com port", "Com portu açılamıyor", "COM portu açmaq mümkün deyil", "Невозможно открыть COM-порт", "پورت کام باز نمیشه", "غير قادر على فتح منفذ الاتصال", "无法打开 COM 端口"},
    {"WriteFile function failed", "Yazma işlevi başarısız oldu", "Yazma funksiyası uğursuz oldu", "Ошибка функции записи", "نوشتن تابع ناموفق بود", "فشلت وظيفة الكتابة", "写入文件函数失败"},
    {"ReadFile function failed", "Okuma işlevi başarısız oldu", "Oxuma funksiyası uğursuz oldu", "Ошибка функции чтения", "تابع خواندن ناموفق بود", "فشلت وظيفة القراءة", "读取文件函数失败"},
    {"Invalid Async parameter", "Geçersiz Asenkron parametresi", "Yanlış asinxron parametr", "Неверный асинхронный параметр", "پارامتر Async نامعتبر است", "معلمة Async غير صالحة", "无效的异步参数"},
    {"PurgeComm function failed", "Temizleme İletişim işlevi başarısız oldu", "Rabitə təmizləmə funksiyası uğursuz oldu", "Ошибка функции очистки", "تابع ارتباطی پاکسازی ناموفق بود", "فشلت وظيفة التطهير Comm", "清除通信函数失败"},
    {"Unable to get async status", "Asenkron durum alınamıyor", "Asinxron vəziyyəti almaq mümkün deyil", "Не удалось получить асинхронный статус", "دریافت وضعیت ناهمگام امکانپذیر نیست", "غير قادر على الحصول على حالة غير متزامنة", "无法获取异步状态"},
    {"SetCommState function failed", "İletişim durumunu ayarlama işlevi başarısız oldu", "Rabitə vəziyyətini təyin etmə funksiyası uğursuz oldu", "Ошибка функции SetCommState", "تابع تنظیم وضعیت ارتباط ناموفق بود", "فشلت وظيفة تعيين حالة الاتصال", "设置通信状态函数失败"},
    {"SetCommTimeouts failed", "İletişim zaman aşımı ayarlaması başarısız oldu", "Rabitə gözləmə müddətlərinin təyini uğursuz oldu", "Ошибка установки CommTimeouts", "تنظیم CommTimeout ناموفق بود", "فشل تعيين CommTimeouts", "设置通信超时失败"},
    {"SetupComm function failed", "Kurulum İletişim işlevi başarısız oldu", "Rabitə quraşdırma funksiyası uğursuz oldu", "Ошибка функции SetupComm", "راهاندازی تابع ارتباط ناموفق بود", "فشلت وظيفة إعداد الاتصال", "设置通信函数失败"},
    {"ClearCommError function failed", "İletişim hatasını temizleme işlevi başarısız oldu", "Rabitə xətasını təmizləmə funksiyası uğursuz oldu", "Ошибка функции ClearCommError", "عملکرد پاک کردن خطای ارتباط ناموفق بود", "فشلت وظيفة مسح خطأ الاتصال", "清除通信错误函数失败"},
    {"GetCommModemStatus function failed", "İletişim modem durumunu alma işlevi başarısız oldu", "Modem vəziyyətini alma funksiyası uğursuz oldu", "Ошибка функции GetCommModemStatus", "عملکرد دریافت وضعیت مودم ارتباطی ناموفق بود", "فشلت وظيفة الحصول على حالة مودم الاتصال", "获取通信调制解调器状态函数失败"},
    {"EscapeCommFunction function failed", "İletişim Fonksiyonundan Kaçış işlevi başarısız oldu", "Rabitə idarəetmə funksiyası uğursuz oldu", "Ошибка функции EscapeCommFunction", "عملکرد فرار از تابع ارتباطی ناموفق بود", "فشلت وظيفة هروب الاتصال", "转义通信函数失败"},
    {"TransmitCommChar function failed", "İletişim karakterini iletme işlevi başarısız oldu", "Rabitə simvolunu ötürmə funksiyası uğursuz oldu", "Ошибка функции TransmitCommChar", "عملکرد انتقال کاراکتر ارتباطی ناموفق بود", "فشلت وظيفة نقل حرف الاتصال", "传输通信字符函数失败"},
    {"Cannot set property while connected", "Bağlıyken özellik ayarlanamıyor", "Qoşulu ikən xüsusiyyəti dəyişmək olmur", "Невозможно изменить свойство при подключении", "در حین اتصال نمیتوان ویژگی را تنظیم کرد", "لا يمكن تعيين الخاصية أثناء الاتصال", "连接时无法设置属性"},
    {"EnumPorts function failed", "Portları numaralandırma işlevi başarısız oldu", "Portları sadalama funksiyası uğursuz oldu", "Ошибка функции EnumPorts", "عملکرد شمارش پورتها ناموفق بود", "فشلت وظيفة تعداد المنافذ", "枚举端口函数失败"},
    {"Failed to store settings", "Ayarlar kaydedilemedi", "Ayarları yadda saxlamaq mümkün olmadı", "Не удалось сохранить настройки", "ذخیره تنظیمات ناموفق بود", "فشل في تخزين الإعدادات", "存储设置失败"},
    {"Failed to load settings", "Ayarlar yüklenemedi", "Ayarları yükləmək mümkün olmadı", "Не удалось загрузить настройки", "بارگذاری تنظیمات ناموفق بود", "فشل في تحميل الإعدادات", "加载设置失败"},
    {"Link (un)registration failed", "Bağlantı (kayıt) işlemi başarısız oldu", "Əlaqənin qeydiyyatı (ləğvi) uğursuz oldu", "Ошибка (де)регистрации связи", "ثبت (لغو ثبت) پیوند ناموفق بود", "فشل ربط (إلغاء) التسجيل", "链接（取消）注册失败"},
    {"Cannot change led state if ComPort is selected", "ComPort seçiliyken LED durumu değiştirilemez", "COM port seçilmişkən LED vəziyyətini dəyişmək olmur", "Невозможно изменить состояние индикатора, если выбран COM-порт", "در صورت انتخاب پورت COM، وضعیت LED قابل تغییر نیست", "لا يمكن تغيير حالة LED إذا تم تحديد منفذ الاتصال", "如果选择了 COM 端口，则无法更改 LED 状态"},
    {"Cannot wait for event if event thread is created", "Olay dizisi oluşturulmuşsa olay beklenemez", "Hadisə axını yaradılıbsa hadisəni gözləmək olmur", "Невозможно ожидать события, если создан поток событий", "اگر رشته رویداد ایجاد شده باشد، نمیتوان منتظر رویداد ماند", "لا يمكن انتظار الحدث إذا تم إنشاء مؤشر ترابط الحدث", "如果已创建事件线程，则无法等待事件"},
    {"WaitForEvent method failed", "Olayı bekletme yöntemi başarısız oldu", "Hadisəni gözləmə metodu uğursuz oldu", "Ошибка метода WaitForEvent", "روش انتظار برای رویداد ناموفق بود", "فشلت طريقة انتظار الحدث", "等待事件方法失败"},
    {"A component is linked to OnRxBuf event", "Bir bileşen OnRxBuf olayına bağlı", "Bir komponent OnRxBuf hadisəsinə bağlıdır", "Компонент связан с событием OnRxBuf", "یک مؤلفه به رویداد OnRxBuf متصل است", "مكون مرتبط بحدث OnRxBuf", "一个组件已链接到 OnRxBuf 事件"},
    {"Registry error", "Kayıt defteri hatası", "Reyestr xətası", "Ошибка реестра", "خطای رجیستری", "خطأ في السجل", "注册表错误"},
    {"Port Not Open", "Port açık değil", "Port açıq deyil", "Порт не открыт", "پورت باز نیست", "المنفذ ليس مفتوحا", "端口未打开"},
    {"Port Disconnected", "Port bağlantısı kesildi", "Portun əlaqəsi kəsildi", "Порт отключен", "پورت قطع شده است", "المنفذ مفصول", "端口已断开连接"},
    // Failures that the serial port reports on this platform beyond the messages above.
    {"Port not found", "Port bulunamadı", "Port tapılmadı", "Порт не найден", "پورت پیدا نشد", "المنفذ غير موجود", "未找到端口"},
    {"Access to the port denied", "Porta erişim reddedildi", "Porta giriş rədd edildi", "Доступ к порту запрещён", "دسترسی به پورت رد شد", "تم رفض الوصول إلى المنفذ", "端口访问被拒绝"},
    {"Port setting not supported", "Port ayarı desteklenmiyor", "Port ayarı dəstəklənmir", "Настройка порта не поддерживается", "تنظیم پورت پشتیبانی نمیشود", "إعداد المنفذ غير مدعوم", "不支持该端口设置"},
    {"Port operation timed out", "Port işlemi zaman aşımına uğradı", "Port əməliyyatının vaxtı bitdi", "Истекло время операции с портом", "زمان عملیات پورت به پایان رسید", "انتهت مهلة عملية المنفذ", "端口操作超时"},
    {"Unknown port error", "Bilinmeyen port hatası", "Naməlum port xətası", "Неизвестная ошибка порта", "خطای ناشناخته پورت", "خطأ غير معروف في المنفذ", "未知端口错误"},
}};

struct SocketText
{
    // Numbers in the Windows Sockets range, so a POSIX errno such as 111 finds no row and gets the
    // text for undefined errors.
    int code;
    const char *text;
};

// The search goes from the front and relies on no order of the rows. The size is part of the type,
// so a new row needs a higher count; a count above the number of rows would leave rows with code 0
// and a null text.
const std::array<SocketText, 41> kSocketTexts{{
    {10004, "Interrupted function call (işlev çağrısı kesildi)"},
    {10013, "Permission denied (İzin reddedildi)"},
    {10014, "Bad address (Kötü adres)"},
    {10022, "Invalid argument (Geçersiz bağımsız değişken)"},
    {10024, "Too many open files (Çok fazla açık dosya)"},
    {10035, "Resource temporarily unavailable (geçici olarak kullanılamıyor)"},
    {10036, "Operation now in progress (Operasyon devam ediyor)"},
    {10037, "Operation already in progress (Operasyon zaten sürüyor)"},
    {10038, "Socket operation on non-socket (olmayan soket üzerinde Soket operasyonu)"},
    {10039, "Destination address required (Hedef adresi gereklidir)"},
    {10040, "Message too long (çok uzun Mesaj)"},
    {10041, "Protocol wrong type for socket (soket için yanlış türde protokol)"},
    {10042, "Bad protocol option (Kötü protokol seçeneği)"},
    {10043, "Protocol not supported (Protokol desteklenmiyor)"},
    {10044, "Socket type not supported (Soket tipi desteklenmiyor)"},
    {10045, "Operation not supported (Çalışma desteklenmiyor)"},
    {10046, "Protocol family not supported (Protokol ailesi desteklenmiyor)"},
    {10047, "Address family not supported by protocol family (Adres ailesi tarafından protokol desteklenmiyor)"},
    {10048, "Address already in use (Adres zaten kullanımda)"},
    {10049, "Cannot assign requested address (Talep adresi atanamaz)"},
    {10050, "Network is down (Ağ çökmüş)"},
    {10051, "Network is unreachable (Ağ erişilemiyor)"},
    {10052, "Network dropped connection on reset (Ağ bağlantısı üzerinde sıfırlama)"},
    {10053, "Software caused connection abort (Yazılım bağlantı iptaline neden oldu)"},
    {10054, "Connection reset by peer (bağlantı eş tarafından sıfırlandı)"},
    {10055, "No buffer space available (Tampon alanı)"},
    {10056, "Socket is already connected (Soket zaten bağlı)"},
    {10057, "Socket is not connected (Soket bağlı değil)"},
    {10058, "Cannot send after socket shutdown (Yuva kapatıldıktan sonra gönderilemiyor)"},
    {10060, "Connection timed out (Bağlantı zaman aşımına uğradı)"},
    {10061, "Connection refused (Bağlantı reddedildi)"},
    {10064, "Host is down (Sunucu aşağı)"},
    {10065, "No route to host (Barındırmak için Yol bulunamadı)"},
    {10067, "Too many processes (Çok sayıda süreç)"},
    {10091, "Network subsystem is unavailable (Ağ alt sistemi kullanılamıyor)"},
    {10092, "WINSOCK.DLL version out of range (WINSOCK.DLL sürümü aralık dışında)"},
    {10093, "Successful WSAStartup not yet performed (WSAStartup henüz gerçekleştirilemiyor)"},
    {10094, "Graceful shutdown in progress (kapatma)"},
    {11001, "Host not found (Ana bilgisayar bulunamadı)"},
    {11002, "Non-authoritative host not found (yetkili bilgisayar bulunamadı)"},
    {11003, "This is a non-recoverable error (Bu olmayan bir kurtarılabilir hata)"},
}};
// clang-format on

const QString kEnDash = QStringLiteral(" \u2013 ");

} // namespace

// Picks the English text that serves as the key of the translation table; each text returned below
// for a real error has a row there with exactly this spelling.
QString PortErrorMessage(PortError error)
{
    // The switch has no default branch, so a compiler that warns about unhandled enumerators
    // points out a new PortError without a text here.
    switch (error) {
    case PortError::None:
        return {};
    case PortError::NotFound:
        return QStringLiteral("Port not found");
    case PortError::Removed:
        return QStringLiteral("Port Disconnected");
    case PortError::OpenFailed:
        return QStringLiteral("Unable to open com port");
    case PortError::PermissionDenied:
        return QStringLiteral("Access to the port denied");
    case PortError::ReadFailed:
        return QStringLiteral("ReadFile function failed");
    case PortError::WriteFailed:
        return QStringLiteral("WriteFile function failed");
    case PortError::NotOpen:
        return QStringLiteral("Port Not Open");
    case PortError::SettingNotSupported:
        return QStringLiteral("Port setting not supported");
    case PortError::TimedOut:
        return QStringLiteral("Port operation timed out");
    // Leaves the switch for the text at the end, which also answers a value cast from a number
    // outside the enumeration.
    case PortError::Unknown:
        break;
    }
    return QStringLiteral("Unknown port error");
}

// Chooses a column by language first and only then looks for the row. The order decides what an
// unknown message gives: with "EN" or an unlisted code it comes back as it is, while with "TR" it
// gives an empty text.
QString TranslatePortMessage(const QString &dilName, const QString &message)
{
    // Makes "tr" and "TR" equal. Blanks are not cut off, so " TR" counts as an unlisted code and
    // gives English.
    const QString code = dilName.toUpper();
    if (code == QLatin1String("EN"))
        return message;
    // A pointer to member holds the choice of column, so one loop over the rows serves the six
    // translated languages. It is set in each branch that does not return, so it is not null when
    // the loop uses it.
    const char *PortMessage::*column = nullptr;
    if (code == QLatin1String("TR"))
        column = &PortMessage::tr;
    else if (code == QLatin1String("AZ"))
        column = &PortMessage::az;
    else if (code == QLatin1String("RU"))
        column = &PortMessage::ru;
    else if (code == QLatin1String("FA"))
        column = &PortMessage::fa;
    else if (code == QLatin1String("AR"))
        column = &PortMessage::ar;
    else if (code == QLatin1String("CH"))
        column = &PortMessage::ch;
    else
        return message; // no translation for this language: the English text is still readable
    // Stops at the first row whose English text equals the whole message; for "Registry error" and
    // "RU" that gives "Ошибка реестра". A message with anything added, such as a port name,
    // matches no row.
    for (const PortMessage &row : kPortMessages) {
        if (message == QLatin1String(row.en))
            return QString::fromUtf8(row.*column);
    }
    return {};
}

// Hands back the translation alone, without port name or machine tag, while the log line carries
// them all. The English message is in the line too, so the entry stays readable when the
// translation is empty.
QString TranslateComPortError(const ErrorLog &log, const QString &portName, const QString &dilName,
                              const QString &message, const QString &machineTag)
{
    const QString translation = TranslatePortMessage(dilName, message);
    // For "Port Not Open" on COM3 in Turkish this is "Port Not Open   : [ COM3 ] Port açık değil".
    // With "EN" the same text stands on both sides of the port name.
    const QString tail = message + QStringLiteral("   : [ ") + portName + QStringLiteral(" ] ") + translation;
    // A tag of blanks alone counts as none. The trimming is for this test only; a tag that passes
    // is written as given, so tag "2" makes the line begin with "Makina -->  2  ".
    if (!machineTag.trimmed().isEmpty())
        log.WriteErrorLog(QStringLiteral("Makina -->  ") + machineTag + QStringLiteral("  ") + tail);
    else
        log.WriteErrorLog(QLatin1Char(' ') + tail);
    return translation;
}

// Joins the two steps from error to message and from message to language. A real error gives a
// text in any language, since an unlisted code falls back to English and the table has a row for
// each message of PortErrorMessage.
QString SerialPortErrorText(PortError error, const QString &dilName)
{
    if (error == PortError::None)
        return {};
    return TranslatePortMessage(dilName, PortErrorMessage(error));
}

QString SocketErrorText(int code)
{
    for (const SocketText &row : kSocketTexts) {
        // Code 10061 gives "Socket error 10061 – Connection refused (Bağlantı reddedildi)".
        if (row.code == code)
            return QStringLiteral("Socket error ") + QString::number(code) + kEnDash +
                   QString::fromUtf8(row.text);
    }
    // The number stays in the text, so an unlisted code such as 10059 can still be looked up. This
    // form has a plain hyphen where listed codes have an en dash, so code that splits the text
    // cannot count on one separator.
    return QStringLiteral("Socket error ") + QString::number(code) + QStringLiteral(" - TANIMSIZ HATA");
}
