/*
 * Builds a white, frameless window of fixed size with one centred label carrying the version, and
 * presets a message dialog for later use. All of it happens in the constructor, and the parts are
 * given parents inside this window, so the public pointers are for use and not for deleting.
 */
#include "tanaekran.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

TAnaEkran::TAnaEkran(const QString &version, QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("AnaEkran"));
    setAutoFillBackground(true);
    // palette() returns a read-only reference, so a copy is changed and set back.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setFixedSize(460, 180);

    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto *inner = new QVBoxLayout(panel);
    Label1 = new QLabel(QStringLiteral("TOVRELT KANTAR PROGRAMI  Surum: ") + version, panel);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    // The window keeps its size: a text wider than it goes on over a second line, never cut.
    Label1->setWordWrap(true);
    QFont f = Label1->font();
    f.setPointSize(13);
    f.setBold(true);
    Label1->setFont(f);
    inner->addWidget(Label1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(panel);

    // These are starting values on a single shared instance: a window that changes one changes it
    // for the others too.
    Tov_Dialog1 = new TTov_Dialog(this);
    Tov_Dialog1->setObjectName(QStringLiteral("Tov_Dialog1"));
    Tov_Dialog1->ShowTime = 3500;
    Tov_Dialog1->MsgText = QStringLiteral("Tekrar Deneyın ...");
    Tov_Dialog1->Captext = QStringLiteral("İşlam Durduruldu");
    Tov_Dialog1->FontSize = 8;
    Tov_Dialog1->MsgType = MsgDlgType::Confirmation;
    Tov_Dialog1->MsgBtn = QMessageBox::NoButton;
    Tov_Dialog1->FontName = QStringLiteral("Arial");
    Tov_Dialog1->DlgLeft = 200;
    Tov_Dialog1->DlgTop = 200;
    Tov_Dialog1->DesktopCenter = true;
}
