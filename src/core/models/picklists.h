#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

class QStringListModel;

// The fixed name lists that combo boxes offer, numbered as their files are.
enum class PickList
{
    Officers = 2,          // weighbridge officers
    Drivers = 3,           // drivers
    DispatchAddresses = 4, // dispatch addresses
    Origins = 5,           // where a vehicle comes from
    Branches = 6,          // branches
    Destinations = 7,      // where a vehicle goes (kept for the editor)
    ShipmentBranches = 8,  // shipment branches (kept for the editor)
};

// Reads the pick-list files `Dat/<DilName>_00N.Tovrelt` of the interface language and hands out one
// list model per list, shared by every combo box that offers it. After a list or the language
// changes, the models are read again and `listChanged` tells whoever keeps its own copy.
class PickLists final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PickLists)

public:
    PickLists(QString fileRegD, QString dilName, QObject *parent = nullptr);
    ~PickLists() override;

    static QString filePath(const QString &fileRegD, const QString &dilName, PickList list);
    // The entries of a list file: UTF-8 with or without a byte-order mark, else CP1254; a rich-text
    // file gives its plain lines; blank lines are no entries. A missing file gives no entries and
    // leaves *found false.
    static QStringList readFile(const QString &path, bool *found = nullptr);

    QString dilName() const { return m_dilName; }
    QString filePath(PickList list) const { return filePath(m_fileRegD, m_dilName, list); }
    // The list as its file holds it now.
    QStringList entries(PickList list) const;
    // The model of the list, read on first use and owned by this object.
    QStringListModel *model(PickList list);

    // Writes the list's file (UTF-8 with a byte-order mark, which every reader accepts) and
    // refreshes the list. False with *errorMessage set ("Kayıt hatası: ...") when it cannot.
    bool save(PickList list, const QStringList &lines, QString *errorMessage = nullptr);

public Q_SLOTS:
    // The list's file has changed (an editor saved it): its model is read again.
    void reload(PickList list);
    // Every list handed out is read again, e.g. after master data was imported.
    void reloadAll();
    // The lists of another interface language.
    void setLanguage(const QString &dilName);

Q_SIGNALS:
    void listChanged(PickList list);

private:
    QString m_fileRegD;
    QString m_dilName;
    QHash<int, QStringListModel *> m_models;
};
