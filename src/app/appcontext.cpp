#include "appcontext.h"

#include "tanaekran.h"
#include "tform1.h"
#include "toast.h"

#include <QApplication>
#include <QFile>

AppContext::AppContext(AppPaths paths)
    : m_paths(std::move(paths)), m_log(m_paths.FileRegD, m_paths.ExeName),
      m_ini(m_paths.beside(QStringLiteral("ini"))), m_secrets(SecretBox::keyFileIn(m_paths.FileRegD))
{}

AppContext::~AppContext()
{
    delete m_form1;
    delete m_anaEkran;
}

void AppContext::start()
{
    m_anaEkran = new TAnaEkran(QStringLiteral(TOVRELT_VERSION));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_anaEkran->show();
    QApplication::processEvents();

    MainWindowHooks hooks;
    hooks.readSettings = [this] {
        m_settings = loadStationSettings(m_ini, m_secrets);
        for (const QString &note : std::as_const(m_settings.loadNotes))
            m_log.WriteErrorLog(note);
    };
    hooks.errorToast = [](const QString &title, const QString &message, bool showTitle) {
        ShowToast(title, message, Qt::red, 10, showTitle);
    };

    m_form1 = new TForm1(m_paths, m_settings, m_ini, m_session, m_log, m_anaEkran, std::move(hooks));
    m_form1->FormCreate();
    m_form1->show();
}
