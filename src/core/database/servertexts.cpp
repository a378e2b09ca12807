/*
 * Picks a fixed message by language code, comparing the codes one after another and ending in
 * English, so a caller gets a text for every input.
 */
#include "servertexts.h"

QString ServerNotReachableText(const QString &dilName)
{
    // Blanks and letter case do not matter: " tr " is compared as "TR".
    const QString code = dilName.trimmed().toUpper();
    if (code == QLatin1String("TR"))
        return QStringLiteral("Sunucuya ulaşılamıyor: kayıt yapılmadı. Ağ bağlantısını ve sunucuyu kontrol "
                              "ediniz.");
    if (code == QLatin1String("AZ"))
        return QStringLiteral("Serverə çatmaq mümkün deyil: qeyd edilmədi. Şəbəkə bağlantısını və serveri "
                              "yoxlayın.");
    if (code == QLatin1String("RU"))
        return QStringLiteral(
            "Сервер недоступен: запись не сохранена. Проверьте сетевое подключение и сервер.");
    if (code == QLatin1String("AR"))
        return QStringLiteral("تعذر الوصول إلى الخادم: لم يتم الحفظ. تحقق من اتصال الشبكة ومن الخادم.");
    if (code == QLatin1String("FA"))
        return QStringLiteral("دسترسی به سرور ممکن نیست: ذخیره نشد. اتصال شبکه و سرور را بررسی کنید.");
    // "EN" has no test of its own; it arrives here like an empty or unknown code.
    return QStringLiteral(
        "Server not reachable: nothing was saved. Check the network connection and the server.");
}
