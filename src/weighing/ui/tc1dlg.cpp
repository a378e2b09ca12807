#include "tc1dlg.h"
#include "tg3dlg.h"
#include "tsabitdlg_1.h"
#include "weighingticketsettings.h"

#include "accelerators.h"
#include "apppaths.h"
#include "buttonpicture.h"
#include "database.h"
#include "errorlog.h"
#include "exitticket.h"
#include "fieldwidths.h"
#include "inifile.h"
#include "languagecodes.h"
#include "languagedirection.h"
#include "listhelpers.h"
#include "mirrortable.h"
#include "scalelink.h"
#include "session.h"
#include "sizinghelpers.h"
#include "stationsettings.h"
#include "texthelpers.h"
#include "ticketoutput.h"
#include "ticketprinter.h"
#include "tickettemplates.h"
#include "toast.h"
#include "ttov_dialog.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValidator>

namespace {

constexpr int DetailCollapsed = 32;
constexpr int DetailExpanded = 210;

// The plate box turns the letters a to z into capitals as they are typed.
class PlateCaseValidator final : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        for (QChar &c : input) {
            if (c >= u'a' && c <= u'z')
                c = c.toUpper();
        }
        return Acceptable;
    }
};

void setTextColour(QWidget *w, const QColor &colour)
{
    QPalette p = w->palette();
    if (p.color(QPalette::WindowText) == colour && p.color(QPalette::Text) == colour)
        return;
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::Text, colour);
    w->setPalette(p);
}

QLabel *weightLabel(QWidget *parent, const char *name, int pointSize, const QColor &colour)
{
    auto *l = new QLabel(QStringLiteral("0"), parent);
    l->setObjectName(QLatin1String(name));
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(pointSize);
    f.setBold(true);
    l->setFont(f);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setTextColour(l, colour);
    return l;
}

// Sets the edit text of a combo box without running its change handlers.
void setComboText(QComboBox *combo, const QString &text)
{
    const QSignalBlocker block(combo);
    combo->setEditText(text);
}

QComboBox *editableCombo(QWidget *parent, const char *name)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setEditText(QString());
    return c;
}

QLineEdit *readOnlyEdit(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(true);
    return e;
}

} // namespace

TC1Dlg::TC1Dlg(WeighingContext &ctx, QWidget *parent)
    : QWidget(parent), m_ctx(ctx), m_form(ctx.db, ctx.settings)
{
    setObjectName(QStringLiteral("TC1Dlg"));
    setWindowTitle(QStringLiteral("Araç Çıkış"));
    m_askWeight = [this](const QString &shown) {
        bool pass = false;
        std::optional<TTartiDlg::Result> r =
            TTartiDlg::askWeight(shown, m_ctx.settings.behaviour.TonliSayi, m_ctx.session.StrDil,
                                 m_ctx.settings.language.DilName, this, &pass);
        m_ctx.session.Pass = pass;
        return r;
    };
    m_notifyError = [](const QString &title, const QString &message) {
        ShowToast(title, message, QColor(Qt::red), 30, true);
    };

    buildControls();
    // Nothing longer than its column can be typed (the save checks again, before any number).
    const auto limit = [this](QLineEdit *edit, const char *column) {
        const int max =
            FieldWidths::maxLength(QStringLiteral("CIndexData"), QLatin1String(column), m_ctx.db.kind());
        if (edit && max > 0)
            edit->setMaxLength(max);
    };
    limit(ComboBox_Plaka->lineEdit(), "Plaka");
    limit(SoferBox->lineEdit(), "SAd");
    limit(MemurBox->lineEdit(), "KAd");
    limit(SevkAdresBox->lineEdit(), "CYer");
    limit(Edit_MAd->lineEdit(), "Mu");
    limit(MalCinsiBox->lineEdit(), "Cins");
    limit(SiraNoBox, "Irno");

    // Creation, in the window's order.
    const StationSettings &s = m_ctx.settings;
    FisLabel->setText(QString::number(s.counters.CFisNo));
    SiraNoBox->setText(QString::number(s.counters.CIrno));
    SiraNoBox->setVisible(s.reports.C_IrGor);
    Label6->setVisible(s.reports.C_IrGor);
    ApplyLanguageDirection();
    setCaptions();
    SetEditNumericCentered(SiraNoBox);
    m_plateTypedByHand = false;
    Label8->setVisible(s.behaviour.SubeVar);
    SubeComboBox->setVisible(s.behaviour.SubeVar);
    AdvGlowButton5->setVisible(s.behaviour.TSistem);
    Panel6->setFixedHeight(s.behaviour.PanelMin ? DetailCollapsed : DetailExpanded);
    Panel6->findChild<QWidget *>(QStringLiteral("Panel6Body"))->setVisible(!s.behaviour.PanelMin);
    Image7->setIcon(
        ButtonPicture::named(s.behaviour.PanelMin ? QStringLiteral("Image4") : QStringLiteral("Image3"))
            .icon());
    if (m_ctx.session.StaffKul == 0)
        setComboText(MemurBox, m_ctx.panelText ? m_ctx.panelText(3) : m_ctx.session.LoggedUserName);
    showWeights();
    SonTart->setToolTip(s.behaviour.ElGir ? QStringLiteral("EL ILE GIRIŞ SERBEST")
                                          : QStringLiteral("EL ILE GIRIŞ YASAK"));

    connect(&m_ctx.scale, &ScaleLink::packetRouted, this, &TC1Dlg::onScalePacket);
    connect(&m_ctx.scale, &ScaleLink::errorOccurred, this, &TC1Dlg::onScaleError);
    connect(&m_ctx.scale, &ScaleLink::readingCurrentChanged, this, &TC1Dlg::showWeights);
    Timer1->start();
}

TC1Dlg::~TC1Dlg()
{
    // The controls are destroyed after this part of the window: their last signals (a combo box
    // clearing its text) must not reach handlers of a window that is already gone.
    for (QObject *child : findChildren<QObject *>())
        child->disconnect(this);
}

void TC1Dlg::buildControls()
{
    Tov_Dialog1 = new TTov_Dialog(this);
    Tov_Dialog1->setObjectName(QStringLiteral("Tov_Dialog1"));
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &TC1Dlg::Timer1Timer);
    TimerHata = new QTimer(this);
    TimerHata->setObjectName(QStringLiteral("TimerHata"));
    TimerHata->setSingleShot(true);
    TimerHata->setInterval(4300);
    connect(TimerHata, &QTimer::timeout, this, &TC1Dlg::TimerHataTimer);

    const auto label = [this](const char *name, const QString &design) {
        auto *l = new QLabel(design, this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    const auto button = [this](const char *name, const QString &design) {
        auto *b = new QPushButton(design, this);
        b->setObjectName(QLatin1String(name));
        b->setMinimumHeight(34);
        return b;
    };

    // --- The vehicle: plate, entry data, customer, product, people ---
    auto *Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *form = new QGridLayout(Panel1);
    form->setContentsMargins(8, 8, 8, 8);
    form->setHorizontalSpacing(8);

    Label1 = label("Label1", QStringLiteral("Plaka no :"));
    ComboBox_Plaka = editableCombo(Panel1, "ComboBox_Plaka");
    ComboBox_Plaka->setMaxVisibleItems(14);
    ComboBox_Plaka->setValidator(new PlateCaseValidator(ComboBox_Plaka));
    QFont plateFont = ComboBox_Plaka->font();
    plateFont.setPointSize(14);
    plateFont.setBold(true);
    ComboBox_Plaka->setFont(plateFont);
    ComboBox_Plaka->lineEdit()->installEventFilter(this);
    AdvGlowButton4 = button("AdvGlowButton4", QStringLiteral("BUL"));
    AdvGlowButton4->hide();

    Label2 = label("Label2", QStringLiteral("Giriş Tarihi :"));
    DateTimePicker1 = new QDateEdit(QDate::currentDate(), Panel1);
    DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
    DateTimePicker1->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    DateTimePicker1->setCalendarPopup(true);

    Label3 = label("Label3", QStringLiteral("Müşteri Adı:"));
    Edit_MAd = editableCombo(Panel1, "Edit_MAd");
    Edit_MAd->lineEdit()->installEventFilter(this);
    AdvGlowButton7 = button("AdvGlowButton7", QString());
    AdvGlowButton7->setMinimumHeight(0);
    Label4 = label("Label4", QStringLiteral("Mal Cinsi :"));
    MalCinsiBox = editableCombo(Panel1, "MalCinsiBox");
    Label5 = label("Label5", QStringLiteral("Şoför Adı :"));
    SoferBox = editableCombo(Panel1, "SoferBox");
    Label6 = label("Label6", QStringLiteral("İrsaliye No:"));
    SiraNoBox = new QLineEdit(Panel1);
    SiraNoBox->setObjectName(QStringLiteral("SiraNoBox"));
    Label7 = label("Label7", QStringLiteral("Sevk Adres :"));
    SevkAdresBox = editableCombo(Panel1, "SevkAdresBox");
    Label8 = label("Label8", QStringLiteral("Sevk Şube :"));
    SubeComboBox = editableCombo(Panel1, "SubeComboBox");
    Label22 = label("Label22", QStringLiteral("K.Memuru :"));
    MemurBox = editableCombo(Panel1, "MemurBox");
    MABox3 = new QCheckBox(QStringLiteral("Sabit Dara Kayıt"), Panel1);
    MABox3->setObjectName(QStringLiteral("MABox3"));
    MABox3->hide();

    int row = 0;
    form->addWidget(Label1, row, 0);
    form->addWidget(ComboBox_Plaka, row, 1, 1, 2);
    form->addWidget(AdvGlowButton4, row, 3);
    form->addWidget(Label2, ++row, 0);
    form->addWidget(DateTimePicker1, row, 1);
    form->addWidget(Label3, ++row, 0);
    form->addWidget(Edit_MAd, row, 1, 1, 2);
    form->addWidget(AdvGlowButton7, row, 3);
    form->addWidget(Label4, ++row, 0);
    form->addWidget(MalCinsiBox, row, 1, 1, 2);
    form->addWidget(Label5, ++row, 0);
    form->addWidget(SoferBox, row, 1, 1, 2);
    form->addWidget(Label6, ++row, 0);
    form->addWidget(SiraNoBox, row, 1);
    form->addWidget(Label7, ++row, 0);
    form->addWidget(SevkAdresBox, row, 1, 1, 2);
    form->addWidget(Label8, ++row, 0);
    form->addWidget(SubeComboBox, row, 1, 1, 2);
    form->addWidget(Label22, ++row, 0);
    form->addWidget(MemurBox, row, 1, 1, 2);
    form->addWidget(MABox3, ++row, 1, 1, 2);
    form->setColumnStretch(1, 1);
    form->setColumnStretch(2, 1);
    form->setRowStretch(++row, 1);

    // --- The weights, on the dark indicator panel ---
    Panel5 = new QWidget(this);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    Panel5->setAutoFillBackground(true);
    QPalette dark = Panel5->palette();
    dark.setColor(QPalette::Window, QColor(20, 24, 28));
    dark.setColor(QPalette::WindowText, Qt::white);
    Panel5->setPalette(dark);
    Panel5->setMinimumWidth(360);
    auto *weightsGrid = new QGridLayout(Panel5);
    weightsGrid->setContentsMargins(12, 10, 12, 10);
    Label9 = label("Label9", QStringLiteral("Fiş no:"));
    FisLabel = weightLabel(Panel5, "FisLabel", 14, QColor(Qt::white));
    Label10 = label("Label10", QStringLiteral("İlk Tartım :"));
    IlkTart = weightLabel(Panel5, "IlkTart", 22, QColor(Qt::white));
    Label_SonTartim = label("Label_SonTartim", QStringLiteral("Tartım :"));
    SonTart = weightLabel(Panel5, "SonTart", 34, QColor(Qt::green));
    SonTart->installEventFilter(this);
    Label20 = label("Label20", QStringLiteral("Kg."));
    Label11 = label("Label11", QStringLiteral("Net Tartım :"));
    NetTart = weightLabel(Panel5, "NetTart", 28, QColor(Qt::cyan));
    for (QLabel *l : {Label9, Label10, Label_SonTartim, Label20, Label11}) {
        l->setParent(Panel5);
        setTextColour(l, QColor(200, 200, 200));
    }
    Edit_Tart = new QLineEdit(Panel5);
    Edit_Tart->setObjectName(QStringLiteral("Edit_Tart"));
    Edit_Tart->hide();
    Panel50 = label("Panel50", QString());
    Panel50->setParent(Panel5);
    Panel50->setWordWrap(true);
    setTextColour(Panel50, QColor(255, 90, 90));
    weightsGrid->addWidget(Label9, 0, 0);
    weightsGrid->addWidget(FisLabel, 0, 1);
    weightsGrid->addWidget(Label10, 1, 0);
    weightsGrid->addWidget(IlkTart, 1, 1);
    weightsGrid->addWidget(Label_SonTartim, 2, 0);
    weightsGrid->addWidget(SonTart, 2, 1);
    weightsGrid->addWidget(Label20, 2, 2);
    weightsGrid->addWidget(Label11, 3, 0);
    weightsGrid->addWidget(NetTart, 3, 1);
    weightsGrid->addWidget(Panel50, 4, 0, 1, 3);
    weightsGrid->setColumnStretch(1, 1);
    weightsGrid->setRowStretch(5, 1);

    // --- Commands ---
    auto *buttons = new QWidget(this);
    buttons->setObjectName(QStringLiteral("Panel3"));
    buttons->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto *buttonColumn = new QVBoxLayout(buttons);
    buttonColumn->setContentsMargins(4, 8, 8, 8);
    AdvGlowButton2 = button("AdvGlowButton2", QStringLiteral("K&AYIT"));
    AdvGlowButton1 = button("AdvGlowButton1", QStringLiteral("&FİŞ YAZ ve KAYDET"));
    AdvGlowButton3 = button("AdvGlowButton3", QStringLiteral("&Giriş Yapan Araçlar"));
    AdvGlowButton8 = button("AdvGlowButton8", QStringLiteral("&Sabit Daralı Araçlar"));
    AdvGlowButton5 = button("AdvGlowButton5", QStringLiteral("&FİŞ TEKRAR"));
    AdvGlowButton_Cek = button("AdvGlowButton_Cek", QStringLiteral("Kamera"));
    AdvGlowButton10 = button("AdvGlowButton10", QStringLiteral("YYYY"));
    AdvGlowButton12 = button("AdvGlowButton12", QStringLiteral("Kapat"));
    for (QPushButton *b : {AdvGlowButton2, AdvGlowButton1, AdvGlowButton3, AdvGlowButton8, AdvGlowButton5,
                           AdvGlowButton_Cek}) {
        b->setParent(buttons);
        buttonColumn->addWidget(b);
    }
    buttonColumn->addStretch(1);
    for (QPushButton *b : {AdvGlowButton10, AdvGlowButton12}) {
        b->setParent(buttons);
        buttonColumn->addWidget(b);
    }
    // The help file is not part of this build yet.
    AdvGlowButton10->setEnabled(false);
    AdvGlowButton_Cek->hide();

    // --- Details of the entry and the customer, collapsible ---
    Panel6 = new QWidget(this);
    Panel6->setObjectName(QStringLiteral("Panel6"));
    auto *detail = new QVBoxLayout(Panel6);
    detail->setContentsMargins(8, 0, 8, 4);
    detail->setSpacing(2);
    auto *header = new QHBoxLayout;
    Image7 = new QToolButton(Panel6);
    Image7->setObjectName(QStringLiteral("Image7"));
    Image7->setAutoRaise(true);
    Panel4 = label("Panel4", QStringLiteral("Detay"));
    Panel4->setParent(Panel6);
    QFont bold = Panel4->font();
    bold.setBold(true);
    Panel4->setFont(bold);
    header->addWidget(Image7);
    header->addWidget(Panel4, 1);
    detail->addLayout(header);
    auto *body = new QWidget(Panel6);
    body->setObjectName(QStringLiteral("Panel6Body"));
    auto *grid = new QGridLayout(body);
    grid->setContentsMargins(0, 0, 0, 0);
    Label12 = label("Label12", QStringLiteral("Müşteri Kodu :"));
    Edit_MKod = editableCombo(body, "Edit_MKod");
    Label14 = label("Label14", QStringLiteral("Müs. V.D.:"));
    Edit_VD = readOnlyEdit(body, "Edit_VD");
    Label15 = label("Label15", QStringLiteral("V.No:"));
    Edit_VNo = readOnlyEdit(body, "Edit_VNo");
    Label16 = label("Label16", QStringLiteral("Adres :"));
    Edit_Adres = readOnlyEdit(body, "Edit_Adres");
    Label17 = label("Label17", QStringLiteral("Yetkili :"));
    Edit_yetkili = readOnlyEdit(body, "Edit_yetkili");
    Label18 = label("Label18", QStringLiteral("Giriş Saati :"));
    G_S_Edit = readOnlyEdit(body, "G_S_Edit");
    G_S_Edit->setFixedHeight(30);
    G_S_Edit->setAlignment(Qt::AlignCenter);
    Label13 = label("Label13", QStringLiteral("K. Memuru :"));
    K_Edit = readOnlyEdit(body, "K_Edit");
    K_Edit->setAlignment(Qt::AlignCenter);
    Label21 = label("Label21", QStringLiteral("Fiş no:"));
    GFisLabel = label("GFisLabel", QString());
    Label19 = label("Label19", QStringLiteral("Geldiği Yer :"));
    GelYer = label("GelYer", QString());
    for (QWidget *w : std::initializer_list<QWidget *>{Label12, Label14, Label15, Label16, Label17, Label18,
                                                       Label13, Label21, GFisLabel, Label19, GelYer})
        w->setParent(body);
    grid->addWidget(Label12, 0, 0);
    grid->addWidget(Edit_MKod, 0, 1);
    grid->addWidget(Label14, 0, 2);
    grid->addWidget(Edit_VD, 0, 3);
    grid->addWidget(Label15, 0, 4);
    grid->addWidget(Edit_VNo, 0, 5);
    grid->addWidget(Label16, 1, 0);
    grid->addWidget(Edit_Adres, 1, 1, 1, 3);
    grid->addWidget(Label17, 1, 4);
    grid->addWidget(Edit_yetkili, 1, 5);
    grid->addWidget(Label18, 2, 0);
    grid->addWidget(G_S_Edit, 2, 1);
    grid->addWidget(Label13, 2, 2);
    grid->addWidget(K_Edit, 2, 3);
    grid->addWidget(Label21, 2, 4);
    grid->addWidget(GFisLabel, 2, 5);
    grid->addWidget(Label19, 3, 0);
    grid->addWidget(GelYer, 3, 1, 1, 5);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(5, 1);
    grid->setRowStretch(4, 1);
    detail->addWidget(body, 1);

    // --- Camera picture and hidden helpers ---
    Panel_Kamera = new QWidget(this);
    Panel_Kamera->setObjectName(QStringLiteral("Panel_Kamera"));
    auto *camera = new QVBoxLayout(Panel_Kamera);
    Image_Araba = label("Image_Araba", QString());
    Image_Araba->setParent(Panel_Kamera);
    Image_Araba->setScaledContents(true);
    Image_Araba->setMinimumSize(240, 160);
    Image_Plaka = label("Image_Plaka", QString());
    Image_Plaka->setParent(Panel_Kamera);
    Panel53 = new QWidget(Panel_Kamera);
    Panel53->setObjectName(QStringLiteral("Panel53"));
    auto *photo = new QHBoxLayout(Panel53);
    photo->setContentsMargins(0, 0, 0, 0);
    AdvGlowButton9 = button("AdvGlowButton9", QString());
    AdvGlowButton9->setParent(Panel53);
    photo->addWidget(AdvGlowButton9);
    Panel53->hide();
    Memo_Temp = new QPlainTextEdit(Panel_Kamera);
    Memo_Temp->setObjectName(QStringLiteral("Memo_Temp"));
    Memo_Temp->hide();
    camera->addWidget(Image_Araba, 1);
    camera->addWidget(Image_Plaka);
    camera->addWidget(Panel53);
    Panel_Kamera->hide();

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->hide();
    Image_Kayit = label("Image_Kayit", QString());
    Image_Kayit->setPixmap(ButtonPicture::named(QStringLiteral("Image_Kayit")).icon().pixmap(32, 32));
    Image_Kayit->hide();
    myLabelBekle = label("myLabelBekle", QStringLiteral("Lütfen Bekleyin ...."));
    myLabelBekle->setAlignment(Qt::AlignCenter);

    auto *top = new QHBoxLayout;
    top->addWidget(Panel1, 3);
    top->addWidget(Panel5, 2);
    top->addWidget(Panel_Kamera, 2);
    top->addWidget(buttons);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addLayout(top, 1);
    root->addWidget(Panel6);
    auto *status = new QHBoxLayout;
    status->addWidget(myLabelBekle, 1);
    status->addWidget(Image_Kayit);
    root->addLayout(status);

    connect(ComboBox_Plaka, &QComboBox::editTextChanged, this, &TC1Dlg::ComboBox_PlakaChange);
    connect(ComboBox_Plaka->lineEdit(), &QLineEdit::textEdited, this, &TC1Dlg::plateEdited);
    connect(ComboBox_Plaka, &QComboBox::activated, this, [this] { m_plateTypedByHand = false; });
    connect(Edit_MAd, &QComboBox::editTextChanged, this, [this](const QString &text) {
        if (!text.trimmed().isEmpty())
            AdvGlowButton7Click();
    });
    connect(AdvGlowButton4, &QPushButton::clicked, this, &TC1Dlg::AdvGlowButton4Click);
    connect(AdvGlowButton7, &QPushButton::clicked, this, &TC1Dlg::AdvGlowButton7Click);
    connect(AdvGlowButton3, &QPushButton::clicked, this, &TC1Dlg::AdvGlowButton3Click);
    connect(AdvGlowButton8, &QPushButton::clicked, this, &TC1Dlg::AdvGlowButton8Click);
    connect(AdvGlowButton2, &QPushButton::clicked, this, &TC1Dlg::AdvGlowButton2Click);
    connect(AdvGlowButton1, &QPushButton::clicked, this, &TC1Dlg::AdvGlowButton1Click);
    connect(AdvGlowButton12, &QPushButton::clicked, this, &QWidget::close);
    connect(Image7, &QToolButton::clicked, this, &TC1Dlg::Image7Click);
    connect(AdvGlowButton_Cek, &QPushButton::clicked, this, [this] {
        if (m_ctx.openWindow)
            m_ctx.openWindow(QStringLiteral("Form_kamera1"));
    });
}

void TC1Dlg::ApplyLanguageDirection()
{
    ::ApplyLanguageDirection(this, m_ctx.settings.language.DilName, DirectionAlign::RightToLeftOnly);
}

QString TC1Dlg::colon(std::initializer_list<int> slotNumbers) const
{
    return m_ctx.session.StrDil.join(slotNumbers) + QStringLiteral(" : ");
}

void TC1Dlg::setCaptions()
{
    const LanguageTable &t = m_ctx.session.StrDil;
    const QString &dil = m_ctx.settings.language.DilName;
    const bool rtl = IsRightToLeftLanguage(dil);
    setWindowTitle(t.join({79, 54}) + QStringLiteral(" [F3]"));
    Label_SonTartim->setText(rtl ? QStringLiteral(" : ") + t.at(12) : colon({12}));
    if (rtl) {
        // The unit stands right beside the weights, which read from the same side as the numbers.
        Label20->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
        for (QLabel *l : {FisLabel, IlkTart, SonTart, NetTart})
            l->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
    }
    AdvGlowButton12->setText(t.at(5));
    Label1->setText(colon({192, 18}));
    Label2->setText(colon({53, 22}));
    Label3->setText(colon({17, 140}));
    Label4->setText(colon({167, 16}));
    Label5->setText(colon({184, 140}));
    Label6->setText(colon({148, 18}));
    Label7->setText(colon({176, 82}));
    Label8->setText(colon({13}));
    Label22->setText(colon({159}));
    AdvGlowButton4->setText(t.at(78));
    AdvGlowButton_Cek->setText(t.at(23));
    Label9->setText(colon({138, 18}));
    Label10->setText(colon({185, 12}));
    Label11->setText(colon({161, 12}));
    MABox3->setText(t.join({14, 20}));
    myLabelBekle->setText(t.at(80));
    Panel4->setText(t.at(81));
    Label12->setText(colon({17, 84}));
    Label14->setText(colon({17, 162, 163}));
    Label16->setText(colon({82}));
    Label18->setText(colon({53, 120}));
    Label13->setText(colon({159}));
    Label15->setText(colon({162, 18}));
    Label21->setText(t.join({138, 18}));
    Label17->setText(colon({83}));
    Label19->setText(colon({149, 145}));
    AdvGlowButton2->setText(t.at(20));
    AdvGlowButton1->setText(t.join({138, 10, 93}));
    AdvGlowButton3->setText(t.at(9));
    AdvGlowButton8->setText(t.join({14, 79}));
    AdvGlowButton5->setText(t.join({138, 154}));
    AdvGlowButton10->setText(QStringLiteral("&") + t.at(4));

    const auto pic = [](const char *name) { return ButtonPicture::named(QLatin1String(name)); };
    SetButtonPicture(pic("imgDingil"), AdvGlowButton5);
    SetButtonPicture(pic("imgSave"), AdvGlowButton2);
    SetButtonHint(pic("imgSave"), AdvGlowButton2, QStringLiteral("S"), false, dil);
    SetButtonPicture(pic("imgFis"), AdvGlowButton1);
    SetButtonHint(pic("imgSave"), AdvGlowButton1, QStringLiteral("Print"), false, dil);
    SetButtonPicture(pic("img_C"), AdvGlowButton8);
    SetButtonHint(pic("imgPrint"), AdvGlowButton8, QString(), false, dil);
    SetButtonPicture(pic("imgBul"), AdvGlowButton4);
    SetButtonHint(pic("imgAra"), AdvGlowButton4, QStringLiteral("bul"), false, dil);
    SetButtonPicture(pic("imgBul"), AdvGlowButton7);
    SetButtonPicture(pic("imgKamiyon"), AdvGlowButton3);
    SetButtonHint(pic("imgPrint"), AdvGlowButton3, QString(), false, dil);
    SetButtonPicture(pic("img_K"), AdvGlowButton_Cek);
    SetButtonHint(pic("img_K"), AdvGlowButton_Cek, QStringLiteral("BUL"), false, dil);
    SetButtonPicture(pic("imgKapat"), AdvGlowButton12);
    SetButtonHint(pic("imgVaz"), AdvGlowButton12, QStringLiteral("K"), false, dil);
    SetButtonPicture(pic("imgSave"), AdvGlowButton9);
    SetButtonHint(pic("imgSave"), AdvGlowButton9, QStringLiteral("S"), false, dil);
    SetButtonPicture(pic("ImageHelp"), AdvGlowButton10);
    SetButtonHint(pic("ImageHelp"), AdvGlowButton10, QStringLiteral("Help"), false, dil);

    // Captions from the language table may mark the same letter twice: one command per letter.
    const QList<QPushButton *> commands{AdvGlowButton2, AdvGlowButton1,    AdvGlowButton3, AdvGlowButton8,
                                        AdvGlowButton5, AdvGlowButton_Cek, AdvGlowButton4, AdvGlowButton7,
                                        AdvGlowButton9, AdvGlowButton10,   AdvGlowButton12};
    QStringList captions;
    for (const QPushButton *b : commands)
        captions << b->text();
    captions = assignUniqueAccelerators(captions);
    for (qsizetype i = 0; i < commands.size(); ++i)
        commands[i]->setText(captions[i]);
}

void TC1Dlg::Timer1Timer()
{
    Timer1->stop();
    const StationSettings &s = m_ctx.settings;
    const QString &fileRegD = m_ctx.paths.FileRegD;
    const QString &dil = s.language.DilName;

    const QString exitTemplate = TicketTemplates::path(fileRegD, TicketKind::Exit, dil);
    if (QFile::exists(exitTemplate))
        LoadMemoFromFile(exitTemplate, Memo1, true);

    ComboLoadPickList(MemurBox, ExitForm::pickListPath(fileRegD, dil, 2));
    ComboLoadPickList(SoferBox, ExitForm::pickListPath(fileRegD, dil, 3));
    ComboLoadPickList(SevkAdresBox, ExitForm::pickListPath(fileRegD, dil, 4));
    ComboLoadPickList(SubeComboBox, ExitForm::pickListPath(fileRegD, dil, 6));

    const ExitForm::Lists lists = m_form.loadLists();
    ComboReplaceItems(Edit_MAd, lists.customerNames);
    FitComboDropDownWidth(Edit_MAd);
    ComboReplaceItems(Edit_MKod, lists.customerCodes);
    ComboReplaceItems(MalCinsiBox, lists.products);
    PlakaYukle();

    MABox3->setVisible(!s.behaviour.Yukleme);
    const bool camera = s.devices.KameraVar || s.devices.Ip_Kamera || s.devices.RFID_Var;
    Panel_Kamera->setVisible(camera);
    AdvGlowButton_Cek->setVisible(camera);
    if (!camera)
        Memo_Temp->hide();

    myLabelBekle->hide();
    m_ctx.session.Olmasin = true;
    if (!m_ctx.scale.isOpen())
        m_ctx.scale.open();
}

void TC1Dlg::PlakaYukle()
{
    ComboReplaceItems(ComboBox_Plaka, m_form.PlakaYukle());
}

bool TC1Dlg::PlakaYukleVarMi(const QString &plate) const
{
    QStringList items;
    for (int i = 0; i < ComboBox_Plaka->count(); ++i)
        items << ComboBox_Plaka->itemText(i);
    return m_form.PlakaYukleVarMi(plate, items);
}

void TC1Dlg::plateEdited(const QString &)
{
    m_plateTypedByHand = true;
}

void TC1Dlg::ComboBox_PlakaChange()
{
    AdvGlowButton4Click();
    showWeights();
}

void TC1Dlg::AdvGlowButton4Click()
{
    const QString plate = ComboBox_Plaka->currentText();
    if (!ExitForm::findApplies(plate))
        return;
    const ExitVehicle v = m_form.find(plate);
    if (v.source == ExitVehicle::Source::QueryFailed)
        return;
    if (!v.found()) {
        clearVehicle();
        showWeights();
        return;
    }
    showVehicle(v, plate);
}

void TC1Dlg::takeVehicle(const ExitVehicle &vehicle)
{
    if (!vehicle.found())
        return;
    setComboText(ComboBox_Plaka, vehicle.plate);
    m_plateTypedByHand = false;
    showVehicle(vehicle, vehicle.plate);
}

void TC1Dlg::AdvGlowButton3Click()
{
    TG3Dlg picker(m_ctx, this);
    if (picker.exec() == QDialog::Accepted && picker.chosen())
        takeVehicle(ExitForm::handOver(*picker.chosen()));
}

void TC1Dlg::AdvGlowButton8Click()
{
    m_ctx.session.Pass = false;
    TSabitDlg_1 picker(m_ctx, this);
    if (picker.exec() == QDialog::Accepted && picker.chosen()) {
        takeVehicle(ExitForm::handOver(*picker.chosen()));
        m_ctx.session.Pass = true;
    }
}

void TC1Dlg::showVehicle(const ExitVehicle &v, const QString &plate)
{
    G_S_Edit->setText(v.entryTime);
    setComboText(SoferBox, v.driver);
    GelYer->setText(v.origin);
    GFisLabel->setText(v.entryTicket);
    DateTimePicker1->setDate(v.entryDate.isValid() ? v.entryDate : QDate::currentDate());
    DateTimePicker1->setEnabled(v.dateEditable());
    setComboText(Edit_MAd, v.customer);
    if (v.source == ExitVehicle::Source::Inside)
        setComboText(MalCinsiBox, v.product);
    K_Edit->setText(v.officer);
    if (v.waybill)
        SiraNoBox->setText(*v.waybill);
    m_loadedPlate = NormalizePlateText(plate);
    if (v.source == ExitVehicle::Source::Inside) {
        m_weights.entryWeight = v.weight;
        m_weights.fixedTare.reset();
    } else {
        m_weights.entryWeight = 0;
        m_weights.fixedTare = v.weight;
    }
    showWeights();
    if (!Edit_MAd->currentText().trimmed().isEmpty())
        AdvGlowButton7Click();
    else
        clearCustomerDetails();
}

void TC1Dlg::clearVehicle()
{
    G_S_Edit->clear();
    setComboText(SoferBox, QString());
    GelYer->clear();
    GFisLabel->clear();
    DateTimePicker1->setDate(QDate::currentDate());
    DateTimePicker1->setEnabled(true);
    setComboText(Edit_MAd, QString());
    setTextColour(Edit_MAd, palette().color(QPalette::Text));
    clearCustomerDetails();
    setComboText(MalCinsiBox, QString());
    K_Edit->clear();
    m_weights.entryWeight = 0;
    m_weights.fixedTare.reset();
    m_loadedPlate.clear();
}

void TC1Dlg::clearCustomerDetails()
{
    Edit_Adres->clear();
    Edit_VD->clear();
    Edit_VNo->clear();
    setComboText(Edit_MKod, QString());
    Edit_yetkili->clear();
}

void TC1Dlg::AdvGlowButton7Click()
{
    const ExitCustomer c = m_form.lookupCustomer(Edit_MAd->currentText());
    if (!c.queryOk)
        return;
    if (!c.found) {
        setTextColour(Edit_MAd, QColor(Qt::red));
        clearCustomerDetails();
        return;
    }
    Edit_Adres->setText(c.address);
    Edit_VD->setText(c.taxOffice);
    Edit_VNo->setText(c.taxNo);
    setComboText(Edit_MKod, c.code);
    Edit_yetkili->setText(c.contact);
    setTextColour(Edit_MAd, QColor(Qt::black));
}

NetWeight::Result TC1Dlg::weights() const
{
    return m_weights.compute(m_ctx.settings.behaviour.Yukleme, m_ctx.settings.behaviour.TonliSayi);
}

void TC1Dlg::showWeights()
{
    const NetWeight::Result r = weights();
    IlkTart->setText(r.otherText);
    // A weight the scale no longer confirms shows no digits, so nobody reads it as the truck's.
    if (!m_weights.typed && !m_ctx.scale.isReadingCurrent()) {
        SonTart->setText(LiveWeight::NotCurrentText);
        NetTart->setText(LiveWeight::NotCurrentText);
        setTextColour(SonTart, QColor(Qt::gray));
        setTextColour(NetTart, QColor(Qt::gray));
        return;
    }
    SonTart->setText(r.liveText);
    NetTart->setText(r.netText);
    setTextColour(NetTart, r.belowOne ? QColor(Qt::yellow) : QColor(Qt::cyan));
}

void TC1Dlg::onScalePacket(const ScalePacketRoute &route)
{
    if (route.target != ScaleTarget::ExitWindow)
        return;
    Edit_Tart->setText(route.text);
    if (!route.reading || !m_live.takes(route.reading->value, !m_weights.typed))
        return;
    setTextColour(SonTart, QColor(route.colour));
    // The number of the reading itself: the shown text has lost its sign and may be grouped.
    m_weights.reading = route.reading->value;
    m_weights.typed = false;
    showWeights();
}

void TC1Dlg::onScaleError(const ScaleLinkError &error)
{
    if (error.route.target != ScaleTarget::ExitWindow)
        return;
    Panel50->setText(error.message);
    TimerHata->start(error.route.durationMs > 0 ? error.route.durationMs : 4300);
}

void TC1Dlg::TimerHataTimer()
{
    TimerHata->stop();
    Panel50->clear();
}

void TC1Dlg::SonTartDblClick()
{
    if (!m_ctx.settings.behaviour.ElGir || !m_askWeight)
        return;
    m_ctx.session.Pass = false;
    const std::optional<TTartiDlg::Result> typed = m_askWeight(SonTart->text().trimmed());
    if (!typed || !typed->value)
        return;
    m_weights.reading = *typed->value;
    m_weights.typed = true;
    showWeights();
}

void TC1Dlg::Image7Click()
{
    const bool collapse = Panel6->height() >= 60;
    Panel6->setFixedHeight(collapse ? DetailCollapsed : DetailExpanded);
    Panel6->findChild<QWidget *>(QStringLiteral("Panel6Body"))->setVisible(!collapse);
    Image7->setIcon(
        ButtonPicture::named(collapse ? QStringLiteral("Image4") : QStringLiteral("Image3")).icon());
}

ExitScreen TC1Dlg::readScreen() const
{
    ExitScreen s;
    s.plateText = ComboBox_Plaka->currentText();
    s.driver = SoferBox->currentText();
    s.officer = MemurBox->currentText();
    s.userName = m_ctx.panelText ? m_ctx.panelText(3) : m_ctx.session.LoggedUserName;
    s.waybill = SiraNoBox->text();
    s.origin = GelYer->text();
    s.dispatchAddress = SevkAdresBox->currentText();
    s.customer = Edit_MAd->currentText();
    s.customerCode = Edit_MKod->currentText();
    s.customerAddress = Edit_Adres->text();
    s.taxOffice = Edit_VD->text();
    s.taxNo = Edit_VNo->text();
    s.product = MalCinsiBox->currentText();
    s.entryTicket = GFisLabel->text();
    s.entryTime = G_S_Edit->text();
    s.entryDate = DateTimePicker1->date();
    s.storeFixedTare = MABox3->isChecked() && !m_ctx.settings.behaviour.Yukleme;
    return s;
}

MirrorTable *TC1Dlg::mirrorTable()
{
    if (m_mirror || !m_ctx.settings.database.MySql_Gonder)
        return m_mirror;
    if (!m_ownMirror)
        m_ownMirror = std::make_unique<MirrorTable>(m_ctx.settings.database, &m_ctx.log,
                                                    QStringLiteral("ZConnection_My_C1"));
    return m_ownMirror.get();
}

bool TC1Dlg::KayitIslem()
{
    const ExitScreen screen = readScreen();
    const NetWeight::Result w = weights();
    Image_Kayit->show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ExitSave save(m_ctx.db, m_ctx.settings, m_ctx.ini, mirrorTable(), &m_ctx.log);
    const ExitResult result = save.KayitIslem(ExitForm::saveInput(screen, w));
    QApplication::restoreOverrideCursor();
    m_lastSave = result;

    if (result.ticketNo > 0) {
        const QString number = QString::number(result.ticketNo);
        FisLabel->setText(number);
        if (m_ctx.setPanelText)
            m_ctx.setPanelText(5, number);
        if (m_ctx.settings.reports.C_IrGor)
            SiraNoBox->setText(result.waybill);
        if (screen.officer.trimmed().isEmpty())
            setComboText(MemurBox, result.officer);
    }
    m_vehicleRowDeleted = result.vehicleRowDeleted;

    switch (result.outcome) {
    case SaveOutcome::Saved:
        m_savedScreen = screen;
        m_savedWeights = w;
        if (result.mirror.attempted && !result.mirror.ok && m_notifyError)
            m_notifyError(QStringLiteral("MYSQL"), result.mirror.message);
        break;
    case SaveOutcome::Failed:
    case SaveOutcome::CountersNotStored:
        if (m_notifyError)
            m_notifyError(QStringLiteral("HATA"), result.message);
        break;
    case SaveOutcome::TooLong:
        showTimedMessage(QStringLiteral("Eksik Bilgi"), result.message);
        break;
    case SaveOutcome::Disabled:
        showTimedMessage(QStringLiteral("KAYIT KAPALI"), ExitSave::DisabledMessage);
        break;
    default:
        break;
    }
    return result.saved();
}

void TC1Dlg::showTimedMessage(const QString &caption, const QString &text)
{
    Tov_Dialog1->DesktopCenter = false;
    const QPoint at = mapToGlobal(QPoint(width() / 3, height() / 3));
    Tov_Dialog1->DlgLeft = at.x();
    Tov_Dialog1->DlgTop = at.y();
    Tov_Dialog1->DisplayMessage(caption, text, Tov_Dialog1->ShowTime, MsgDlgType::Warning,
                                QMessageBox::Ok | QMessageBox::Cancel, Tov_Dialog1->FontName,
                                Tov_Dialog1->FontSize);
}

bool TC1Dlg::passesChecks()
{
    QStringList items;
    for (int i = 0; i < ComboBox_Plaka->count(); ++i)
        items << ComboBox_Plaka->itemText(i);
    const ExitCheck check = m_form.checkBeforeSave(ComboBox_Plaka->currentText(), m_plateTypedByHand, items);
    if (check.verdict == ExitCheck::Verdict::EmptyPlate) {
        showTimedMessage(check.caption, check.text);
        ComboBox_Plaka->setFocus();
        return false;
    }
    if (check.verdict == ExitCheck::Verdict::UnknownPlate) {
        showTimedMessage(check.caption, check.text);
        ComboBox_Plaka->setEditText(QString());
        m_plateTypedByHand = false;
        ComboBox_Plaka->setFocus();
        return false;
    }
    m_plateTypedByHand = false;
    for (const ExitCheck &more : {ExitForm::checkLoadedPlate(ComboBox_Plaka->currentText(), m_loadedPlate),
                                  ExitForm::checkWeight(m_weights, m_ctx.scale.isReadingCurrent())}) {
        if (!more.ok()) {
            showTimedMessage(more.caption, more.text);
            return false;
        }
    }
    return true;
}

void TC1Dlg::afterSave()
{
    Image_Kayit->hide();
    ComboBox_Plaka->setEditText(QString());
    if (m_vehicleRowDeleted)
        PlakaYukle();
    // The next vehicle starts from nothing: no field of this one may be saved under its plate.
    if (m_lastSave && m_lastSave->saved()) {
        clearVehicle();
        m_weights.reading = 0;
        m_weights.typed = false;
        m_live.forget();
        showWeights();
    }
}

void TC1Dlg::AdvGlowButton2Click()
{
    if (!passesChecks())
        return;
    KayitIslem();
    afterSave();
}

void TC1Dlg::AdvGlowButton1Click()
{
    if (!passesChecks())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const ExitProduct product = m_form.lookupProduct(MalCinsiBox->currentText());
    if (!product.queryOk) {
        QApplication::restoreOverrideCursor();
        return;
    }
    if (product.found)
        MalCinsiBox->setToolTip(product.id);
    m_lastPrint.reset();
    // The ticket carries the number the save issued, so it prints only after a save that stored
    // the weighing.
    if (KayitIslem())
        printExitTicket(m_savedScreen, m_savedWeights, *m_lastSave, product.id);
    afterSave();
    QApplication::restoreOverrideCursor();
}

TicketPrinter &TC1Dlg::ticketPrinter()
{
    if (m_printer)
        return *m_printer;
    if (!m_ownPrinter) {
        m_ownQPrinter = std::make_unique<QPrinter>();
        m_ownPrinter = std::make_unique<TicketPrinter>(*m_ownQPrinter);
    }
    return *m_ownPrinter;
}

void TC1Dlg::printExitTicket(const ExitScreen &screen, const NetWeight::Result &weights,
                             const ExitResult &saved, const QString &productCode)
{
    const TicketSettings settings = weighingTicketSettings(m_ctx.settings.ticketPrint);
    const QString &dil = m_ctx.settings.language.DilName;
    TicketOutput output(settings, m_ctx.paths.FileRegD, dil, IsRightToLeftLanguage(dil), ticketPrinter(),
                        &m_ctx.log);
    m_lastPrint =
        output.printExit(m_ctx.session.PRsatir_C, ExitTicket::values(screen, weights, saved, productCode,
                                                                     m_ctx.settings.identity.FirmaAdi));
    if (!m_lastPrint->ok && m_notifyError)
        m_notifyError(QStringLiteral("HATA"), m_lastPrint->error);
}

void TC1Dlg::closeEvent(QCloseEvent *event)
{
    m_ctx.session.Olmasin = true;
    if (m_ctx.scale.isOpen())
        m_ctx.scale.close();
    event->accept();
}

bool TC1Dlg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == SonTart && event->type() == QEvent::MouseButtonDblClick) {
        SonTartDblClick();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (enter && ComboBox_Plaka && watched == ComboBox_Plaka->lineEdit()) {
            AdvGlowButton4Click();
            return false;
        }
        if (enter && Edit_MAd && watched == Edit_MAd->lineEdit()) {
            focusNextChild();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
