#pragma once

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>

#include <QMenu>

// The program's icon in the desktop's notification area, with a tool tip of at most 62
// characters. Clicks are passed on as signals; a right click shows the pop-up menu first.
class TTrayI final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TTrayI)

public:
    static constexpr int ToolTipMaxChars = 62;

    explicit TTrayI(QObject *parent = nullptr);
    ~TTrayI() override;

    bool active() const { return m_active; }
    // Shows the icon (true) or removes it (false).
    void setActive(bool active);
    QString toolTip() const { return m_toolTip; }
    void setToolTip(const QString &text);
    QIcon icon() const { return m_icon; }
    void setIcon(const QIcon &icon);
    void setPopupMenu(QMenu *menu) { m_menu = menu; }
    QMenu *popupMenu() const { return m_menu; }
    // True while the desktop shows the icon.
    bool isShown() const;

    // What the desktop reported about the icon (connected to the tray icon; tests may call it).
    void handleActivation(QSystemTrayIcon::ActivationReason reason);

Q_SIGNALS:
    void clicked();
    void doubleClicked();
    // After the pop-up menu (when set) was shown at the cursor.
    void rightClicked(const QPoint &globalPos);
    // The pop-up menu is about to be shown (tests close it).
    void popupShowing(QMenu *menu);

private:
    QSystemTrayIcon *m_tray;
    bool m_active = false;
    QString m_toolTip;
    QIcon m_icon;
    QPointer<QMenu> m_menu;
};
