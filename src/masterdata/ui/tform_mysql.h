#pragma once

#include "mysqlcopysettings.h"
#include "settingswriter.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TForm_MySql;
}
struct SettingsWindowContext;

// The MySQL copy settings window: where the copy of each weighing goes (server, account,
// database, table and its eighteen column names), saved to the settings, with a connection test
// that uses the saved values.
class TForm_MySql final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm_MySql)

public:
    explicit TForm_MySql(SettingsWindowContext &context, QWidget *parent = nullptr);
    ~TForm_MySql() override;

    // The window's controls (tests and the opener reach them by their object names too).
    Ui::TForm_MySql &ui() { return *m_ui; }

    void save();                // AdvGlowButton1
    void TestMySqlConnection(); // AdvGlowButton3

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setCaptions();
    QStringList typed() const;

    std::unique_ptr<Ui::TForm_MySql> m_ui;
    SettingsWindowContext &m_context;
    SettingsWriter m_writer;
    MySqlCopySettings m_logic;
};
