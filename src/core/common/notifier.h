#pragma once

#include <QString>

// What a notification reports; the kind decides its colour where it is shown.
enum class NoticeKind
{
    Error,   // red: a failure ("ONEMLI HATA", "HATA", a missing file)
    Refusal, // yellow: a refusal or a notice ("izinsiz Bölge", no internet connection)
    Success, // green: a save or transfer that succeeded
    Prompt,  // grey text: asks the operator to type something
};

// One notification: title (shown only when `showTitle`), message and how long it stays.
struct Notice
{
    // Every notification stays one second unless its caller names another time.
    static constexpr int DefaultTenths = 10;

    NoticeKind kind = NoticeKind::Error;
    QString title;
    QString message;
    bool showTitle = true;
    int tenths = DefaultTenths; // tenths of a second between sliding in and out; below 0 counts as 0

    int heldTenths() const { return tenths < 0 ? 0 : tenths; }
    bool operator==(const Notice &) const = default;
};

// The one way windows and services tell the operator about a failure, a refusal or a success.
// The program shows notices as sliding notifications; tests hand in a recording fake.
class Notifier
{
public:
    virtual ~Notifier() = default;
    virtual void notify(const Notice &notice) = 0;

    void error(const QString &title, const QString &message, int tenths = Notice::DefaultTenths)
    {
        notify({NoticeKind::Error, title, message, true, tenths});
    }
    // An error whose message stands alone ("RESIM BULUNMADI").
    void errorMessage(const QString &message, int tenths = Notice::DefaultTenths)
    {
        notify({NoticeKind::Error, QString(), message, false, tenths});
    }
    // Refusals never show their title; it still travels with the notice for the record.
    void refusal(const QString &message, const QString &title = QString(), int tenths = Notice::DefaultTenths)
    {
        notify({NoticeKind::Refusal, title, message, false, tenths});
    }
    void success(const QString &title, const QString &message, int tenths = Notice::DefaultTenths)
    {
        notify({NoticeKind::Success, title, message, true, tenths});
    }
    void prompt(const QString &message, int tenths = Notice::DefaultTenths)
    {
        notify({NoticeKind::Prompt, QString(), message, false, tenths});
    }
};
