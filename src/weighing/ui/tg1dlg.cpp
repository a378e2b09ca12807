#include "tg1dlg.h"
#include "weighingticketsettings.h"

#include "accelerators.h"
#include "apppaths.h"
#include "buttonpicture.h"
#include "database.h"
#include "entryticket.h"
#include "errorlog.h"
#include "fieldwidths.h"
#include "languagecodes.h"
#include "languagedirection.h"
#include "listhelpers.h"
#include "manualweightdlg.h"
#include "messagedialogs.h"
#include "mirrortable.h"
#include "scalelink.h"
#include "session.h"
#include "stationsettings.h"
#include "texthelpers.h"
#include "tformax3.h"
#include "ticketoutput.h"
#include "ticketprinter.h"
#include "toast.h"
#include "waits.h"
#include "weighingcontext.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

const QString TG1Dlg::EmptyPlateMessage = QStringLiteral("Plaka Numarasini Girmelisiniz.");

namespace {

QString orDesign(const QString &text, const QString &design)
{
    return text.trimmed().isEmpty() ? design : text;
}

// Slots joined by blanks with " : " after them, or the design caption.
QString labelText(const Session &s, std::initializer_list<int> numbers, const QString &design)
{
    const QString text = s.dil(numbers);
    return text.trimmed().isEmpty() ? design : text + QStringLiteral(" : ");
}

QLabel *makeLabel(const char *name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

QComboBox *makeCombo(const char *name, QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMinimumWidth(260);
    return combo;
}

QPushButton *makeButton(const char *name, const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    button->setMinimumHeight(44);
    button->setIconSize(QSize(28, 28));
    return button;
}

} // namespace

TG1Dlg::TG1Dlg(WeighingContext &ctx, QWidget *parent) : QWidget(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("TG1Dlg"));
    setWindowTitle(RemoveAmpersand(QStringLiteral("Araç &Giriş [F2]")));
    buildControls();
    // Nothing longer than its column can be typed (the save checks again, before any number).
    const auto limit = [this](QLineEdit *edit, const char *column) {
        const int max =
            FieldWidths::maxLength(QStringLiteral("G1IndexData"), QLatin1String(column), m_ctx.db.kind());
        if (edit && max > 0)
            edit->setMaxLength(max);
    };
    limit(ComboBox_Plaka->lineEdit(), "Plaka");
    limit(SoferBox->lineEdit(), "SAd");
    limit(MemurBox->lineEdit(), "KAd");
    limit(GelenComboBox->lineEdit(), "GeYer");
    limit(Edit_MAd->lineEdit(), "Firma");
    limit(MalCinsiBox->lineEdit(), "Cins");
    limit(SiraNoBox, "Irno");

    // Creation, in order: direction, captions and pictures, the controls the settings show.
    ApplyLanguageDirection();
    setCaptions();
    const StationSettings &s = m_ctx.settings;
    const bool rtl = IsRightToLeftLanguage(s.language.DilName);
    Label6->setVisible(rtl);
    Label10->setVisible(!rtl);
    if (rtl)
        Label_IlkTartim->setLayoutDirection(Qt::RightToLeft);
    else
        ilkTart->setAlignment(Qt::AlignRight | Qt::AlignVCenter); // as the indicator shows it
    AdvGlowButton2->setVisible(s.behaviour.TSistem);
    AdvGlowButton5->setVisible(s.behaviour.BagKontrol);
    if (m_ctx.session.StaffKul == 0 && m_ctx.panelText)
        MemurBox->setEditText(m_ctx.panelText(3));
    ilkTart->setToolTip(EntryForm::weightHint(s));
    FisLabel->setText(QString::number(s.counters.GFisNo));

    m_mirror = std::make_unique<MirrorTable>(m_ctx.settings.database, &m_ctx.log,
                                             QStringLiteral("ZConnection_My_G1"));
    EntrySave::Prompts prompts;
    // Yes (nothing saved) is the default: Enter must never store 0 kg.
    prompts.cancelZeroWeight = [this] {
        return QMessageBox::question(this, QStringLiteral("Onay"), EntrySave::ZeroWeightQuestion,
                                     QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::Yes) == QMessageBox::Yes;
    };
    prompts.confirmOverwrite = [this] { return ConfirmEvetVazgec(EntrySave::OverwriteQuestion, this); };
    m_save = std::make_unique<EntrySave>(m_ctx.db, m_ctx.settings, m_ctx.ini, m_mirror.get(), &m_ctx.log,
                                         std::move(prompts));

    connect(&m_ctx.scale, &ScaleLink::packetRouted, this, &TG1Dlg::onPacket);
    connect(&m_ctx.scale, &ScaleLink::errorOccurred, this, &TG1Dlg::onScaleError);
    connect(&m_ctx.scale, &ScaleLink::readingCurrentChanged, this, &TG1Dlg::showReadingCurrent);
    Timer1->start();
}

TG1Dlg::~TG1Dlg()
{
    m_ctx.session.EntryDialogOpen = false;
    // The controls are destroyed after this part of the window: their last signals must not
    // reach handlers of a window that is already gone.
    for (QObject *child : findChildren<QObject *>())
        child->disconnect(this);
}

void TG1Dlg::buildControls()
{
    Label_IlkTartim = makeLabel("Label_IlkTartim", QStringLiteral("Tartım :"), this);
    Label_IlkTartim->setStyleSheet(QStringLiteral("QLabel { font-size: 16pt; font-weight: bold; }"));
    ilkTart = makeLabel("ilkTart", QStringLiteral("00000"), this);
    ilkTart->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ilkTart->setMinimumWidth(360);
    ilkTart->setFrameShape(QFrame::Panel);
    ilkTart->setFrameShadow(QFrame::Sunken);
    ilkTart->setStyleSheet(
        QStringLiteral("QLabel#ilkTart { background: white; font-size: 48pt; font-weight: bold; "
                       "padding: 0px 12px; }"));
    ilkTart->installEventFilter(this);
    Label10 = makeLabel("Label10", QStringLiteral("Kg."), this);
    Label6 = makeLabel("Label6", QStringLiteral("               .Kg        "), this);
    for (QLabel *unit : {Label10, Label6})
        unit->setStyleSheet(QStringLiteral("QLabel { font-size: 20pt; font-weight: bold; color: navy; }"));
    Label9 = makeLabel("Label9", QStringLiteral("Fiş no:"), this);
    FisLabel = makeLabel("FisLabel", QString(), this);
    FisLabel->setStyleSheet(QStringLiteral("QLabel { color: red; font-size: 20pt; font-weight: bold; }"));
    Panel19 = makeLabel("Panel19", QString(), this);
    Panel19->setStyleSheet(QStringLiteral("QLabel { color: red; font-size: 16pt; font-weight: bold; }"));
    Panel19->setWordWrap(true);

    Label1 = makeLabel("Label1", QStringLiteral("Plaka no :"), this);
    Label3 = makeLabel("Label3", QStringLiteral("Müşteri Adı:"), this);
    Label4 = makeLabel("Label4", QStringLiteral("Mal Cinsi :"), this);
    Label2 = makeLabel("Label2", QStringLiteral("K.Memuru :"), this);
    Label5 = makeLabel("Label5", QStringLiteral("Şoför Adı :"), this);
    Label7 = makeLabel("Label7", QStringLiteral("Geldiği Yer :"), this);
    Label8 = makeLabel("Label8", QStringLiteral("İrsaliye No:"), this);
    ComboBox_Plaka = makeCombo("ComboBox_Plaka", this);
    QFont plateFont = ComboBox_Plaka->font();
    plateFont.setPointSize(14);
    plateFont.setBold(true);
    ComboBox_Plaka->setFont(plateFont);
    Edit_MAd = makeCombo("Edit_MAd", this);
    MalCinsiBox = makeCombo("MalCinsiBox", this);
    MemurBox = makeCombo("MemurBox", this);
    SoferBox = makeCombo("SoferBox", this);
    GelenComboBox = makeCombo("GelenComboBox", this);
    SiraNoBox = new QLineEdit(this);
    SiraNoBox->setObjectName(QStringLiteral("SiraNoBox"));
    MABox3 = new QCheckBox(QStringLiteral("Sabit Dara Kayıt"), this);
    MABox3->setObjectName(QStringLiteral("MABox3"));

    AdvGlowButton1 = makeButton("AdvGlowButton1", QStringLiteral("K&AYIT"), this);
    AdvGlowButton3 = makeButton("AdvGlowButton3", QStringLiteral("&FİŞ ve KAYDET"), this);
    AdvGlowButton2 = makeButton("AdvGlowButton2", QStringLiteral("&Başlat"), this);
    AdvGlowButton6 = makeButton("AdvGlowButton6", QStringLiteral("Kamera"), this);
    AdvGlowButton9 = makeButton("AdvGlowButton9", QString(), this);
    AdvGlowButton5 = makeButton("AdvGlowButton5", QStringLiteral("BAĞLANTIYI KES"), this);
    AdvGlowButton4 = makeButton("AdvGlowButton4", QStringLiteral("&Yardım"), this);
    AdvGlowButton8 = makeButton("AdvGlowButton8", QStringLiteral("&KAPAT"), this);
    Image_Kayit = makeLabel("Image_Kayit", QString(), this);
    Image_Kayit->setPixmap(ButtonPicture::named(QStringLiteral("imgSave")).icon().pixmap(40, 40));
    Image_Kayit->hide();

    Panel_Kamera = new QWidget(this);
    Panel_Kamera->setObjectName(QStringLiteral("Panel_Kamera"));
    Image_Araba = makeLabel("Image_Araba", QString(), Panel_Kamera);
    Image_Araba->setMinimumSize(240, 160);
    Image_Araba->setFrameShape(QFrame::Box);
    Image_Araba->setAlignment(Qt::AlignCenter);
    Image_Plaka = makeLabel("Image_Plaka", QString(), Panel_Kamera);
    Image_Plaka->setMinimumSize(240, 50);
    Image_Plaka->setFrameShape(QFrame::Box);
    auto *cameraLayout = new QVBoxLayout(Panel_Kamera);
    cameraLayout->setContentsMargins(0, 0, 0, 0);
    cameraLayout->addWidget(Image_Araba, 1);
    cameraLayout->addWidget(Image_Plaka);
    cameraLayout->addWidget(AdvGlowButton6);
    cameraLayout->addWidget(AdvGlowButton9);

    Grid1 = new QTableWidget(0, 7, this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid1->verticalHeader()->hide();
    Grid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    Panel4 = makeLabel("Panel4", QString(), this);
    Panel4->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; }"));

    // Weight row: caption, weight, unit; ticket number and the port's error text beside it.
    auto *weightRow = new QHBoxLayout;
    weightRow->addWidget(Label_IlkTartim);
    weightRow->addWidget(ilkTart, 3);
    weightRow->addWidget(Label10);
    weightRow->addWidget(Label6);
    auto *ticketBox = new QVBoxLayout;
    auto *ticketRow = new QHBoxLayout;
    ticketRow->addWidget(Label9);
    ticketRow->addWidget(FisLabel);
    ticketRow->addStretch(1);
    ticketRow->addWidget(Image_Kayit);
    ticketBox->addLayout(ticketRow);
    ticketBox->addWidget(Panel19, 1);
    weightRow->addSpacing(16);
    weightRow->addLayout(ticketBox, 2);

    auto *form = new QGridLayout;
    int row = 0;
    for (const auto &[label, field] : {std::pair<QLabel *, QWidget *>{Label1, ComboBox_Plaka},
                                       {Label3, Edit_MAd},
                                       {Label4, MalCinsiBox},
                                       {Label2, MemurBox},
                                       {Label5, SoferBox},
                                       {Label7, GelenComboBox},
                                       {Label8, SiraNoBox}}) {
        form->addWidget(label, row, 0);
        form->addWidget(field, row, 1);
        ++row;
    }
    form->addWidget(MABox3, row, 1);
    form->setColumnStretch(1, 1);

    auto *middle = new QHBoxLayout;
    middle->addLayout(form, 2);
    middle->addWidget(Panel_Kamera, 1);

    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {AdvGlowButton1, AdvGlowButton3, AdvGlowButton2, AdvGlowButton5})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(AdvGlowButton4);
    buttons->addWidget(AdvGlowButton8);

    auto *main = new QVBoxLayout(this);
    main->addLayout(weightRow);
    main->addLayout(middle);
    main->addLayout(buttons);
    main->addWidget(Grid1, 1);
    main->addWidget(Panel4);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(200);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setSingleShot(true);
    Timer2->setInterval(EntrySave::BlockMs);
    // Never early: the buttons come back only when the save no longer blocks.
    Timer2->setTimerType(Qt::PreciseTimer);
    TimerHata = new QTimer(this);
    TimerHata->setObjectName(QStringLiteral("TimerHata"));
    TimerHata->setSingleShot(true);
    TimerHata->setInterval(4300);
    connect(Timer1, &QTimer::timeout, this, &TG1Dlg::Timer1Timer);
    connect(Timer2, &QTimer::timeout, this, &TG1Dlg::Timer2Timer);
    connect(TimerHata, &QTimer::timeout, this, [this] {
        TimerHata->stop();
        Panel19->clear();
    });

    connect(AdvGlowButton1, &QPushButton::clicked, this, &TG1Dlg::AdvGlowButton1Click);
    connect(AdvGlowButton3, &QPushButton::clicked, this, &TG1Dlg::AdvGlowButton3Click);
    connect(AdvGlowButton2, &QPushButton::clicked, this, &TG1Dlg::AdvGlowButton2Click);
    connect(AdvGlowButton8, &QPushButton::clicked, this, &QWidget::close);
    connect(AdvGlowButton6, &QPushButton::clicked, this, [this] {
        if (m_ctx.openWindow)
            m_ctx.openWindow(QStringLiteral("Form_kamera1"));
    });
}

void TG1Dlg::setCaptions()
{
    const Session &s = m_ctx.session;
    const QString &dil = m_ctx.settings.language.DilName;
    AdvGlowButton2->setText(orDesign(s.dil(77), QStringLiteral("&Başlat")));
    Label_IlkTartim->setText(labelText(s, {12}, QStringLiteral("Tartım :")));
    AdvGlowButton8->setText(orDesign(s.dil(5), QStringLiteral("&KAPAT")));
    AdvGlowButton1->setText(orDesign(s.dil(20), QStringLiteral("K&AYIT")));
    AdvGlowButton3->setText(orDesign(s.dil({138, 10, 93}), QStringLiteral("&FİŞ ve KAYDET")));
    Label1->setText(labelText(s, {192, 18}, QStringLiteral("Plaka no :")));
    Label3->setText(labelText(s, {17, 140}, QStringLiteral("Müşteri Adı:")));
    Label4->setText(labelText(s, {167, 16}, QStringLiteral("Mal Cinsi :")));
    Label2->setText(labelText(s, {159}, QStringLiteral("K.Memuru :")));
    Label5->setText(labelText(s, {184, 140}, QStringLiteral("Şoför Adı :")));
    Label7->setText(labelText(s, {149, 145}, QStringLiteral("Geldiği Yer :")));
    Label8->setText(labelText(s, {148, 18}, QStringLiteral("İrsaliye No:")));
    Label9->setText(labelText(s, {138, 18}, QStringLiteral("Fiş no:")));
    AdvGlowButton6->setText(orDesign(s.dil(23), QStringLiteral("Kamera")));
    MABox3->setText(orDesign(s.dil({14, 20}), QStringLiteral("Sabit Dara Kayıt")));
    AdvGlowButton4->setText(s.dil(4).isEmpty() ? QStringLiteral("&Yardım") : QStringLiteral("&") + s.dil(4));
    Grid1->setHorizontalHeaderLabels({s.dil({192, 18}), s.dil(139), s.dil({53, 22}), s.dil({53, 120}),
                                      s.dil({167, 16}), s.dil({185, 12}), s.dil({149, 145})});

    const auto picture = [](const char *name) { return ButtonPicture::named(QLatin1String(name)); };
    SetButtonPicture(picture("imgDingil"), AdvGlowButton2);
    SetButtonPicture(picture("imgSave"), AdvGlowButton1);
    SetButtonHint(picture("imgSave"), AdvGlowButton1, QStringLiteral("S"), false, dil);
    SetButtonPicture(picture("imgFis"), AdvGlowButton3);
    SetButtonHint(picture("imgPrint"), AdvGlowButton3, QStringLiteral("Print"), false, dil);
    SetButtonPicture(picture("img_K"), AdvGlowButton6);
    SetButtonHint(picture("img_K"), AdvGlowButton6, QStringLiteral("BUL"), false, dil);
    SetButtonPicture(picture("imgKapat"), AdvGlowButton8);
    SetButtonHint(picture("imgVaz"), AdvGlowButton8, QStringLiteral("K"), false, dil);
    SetButtonPicture(picture("imgSave"), AdvGlowButton9);
    SetButtonHint(picture("imgSave"), AdvGlowButton9, QStringLiteral("S"), false, dil);
    SetButtonPicture(picture("ImageHelp"), AdvGlowButton4);
    SetButtonHint(picture("ImageHelp"), AdvGlowButton4, QStringLiteral("Help"), false, dil);

    // Captions from the language table may mark the same letter twice: one command per letter.
    const QList<QPushButton *> commands{AdvGlowButton1, AdvGlowButton3, AdvGlowButton2, AdvGlowButton6,
                                        AdvGlowButton9, AdvGlowButton5, AdvGlowButton4, AdvGlowButton8};
    QStringList captions;
    for (const QPushButton *b : commands)
        captions << b->text();
    captions = assignUniqueAccelerators(captions);
    for (qsizetype i = 0; i < commands.size(); ++i)
        commands[i]->setText(captions[i]);
}

void TG1Dlg::ApplyLanguageDirection()
{
    ::ApplyLanguageDirection(this, m_ctx.settings.language.DilName);
}

void TG1Dlg::Timer1Timer()
{
    Timer1->stop();
    ComboBox_Plaka->clear();
    const StationSettings &s = m_ctx.settings;
    const QString &dil = s.language.DilName;
    ComboLoadPickList(MemurBox, EntryForm::pickListPath(m_ctx.paths.FileRegD, dil, QStringLiteral("002")));
    ComboLoadPickList(SoferBox, EntryForm::pickListPath(m_ctx.paths.FileRegD, dil, QStringLiteral("003")));
    ComboLoadPickList(GelenComboBox,
                      EntryForm::pickListPath(m_ctx.paths.FileRegD, dil, QStringLiteral("005")));

    // A list that cannot be read (logged) ends the loader: the port stays closed.
    if (!loadVehiclesInside())
        return;
    EntryLists lists(m_ctx.db, s.identity.KantarNo);
    if (EntryForm::fixedTareOffered(s)) {
        const std::optional<QStringList> plates = lists.fixedTarePlates();
        if (!plates)
            return;
        ComboReplaceItems(ComboBox_Plaka, EntryForm::withMissing(ComboItems(ComboBox_Plaka), *plates));
        MABox3->show();
    } else {
        MABox3->hide();
    }
    const std::optional<QStringList> products = lists.products();
    if (!products)
        return;
    ComboReplaceItems(MalCinsiBox, *products);
    const std::optional<QStringList> customers = lists.customers();
    if (!customers)
        return;
    ComboReplaceItems(Edit_MAd, *customers);

    const DeviceSettings &d = s.devices;
    Panel_Kamera->setVisible(d.KameraVar || d.Ip_Kamera || d.RFID_Var);
    if (d.KameraVar || d.Ip_Kamera) {
        AdvGlowButton6->show();
    } else if (d.RFID_Var) {
        AdvGlowButton6->setText(QStringLiteral("PLAKA OKU"));
        AdvGlowButton6->show();
    } else {
        AdvGlowButton6->hide();
    }
    AdvGlowButton9->setVisible(d.KameraVar || d.Ip_Kamera);
    SiraNoBox->setVisible(EntryForm::waybillVisible(s));
    Label8->setVisible(EntryForm::waybillVisible(s));

    // The port opens once the window is ready; `Olmasin` covers the first 100 ms after it.
    m_ctx.session.Olmasin = true;
    if (!m_ctx.scale.isOpen())
        m_ctx.scale.open();
    Session *session = &m_ctx.session;
    QTimer::singleShot(100, &m_ctx.scale, [session] { session->Olmasin = false; });
    ComboBox_Plaka->setFocus();
}

bool TG1Dlg::loadVehiclesInside()
{
    Grid1->setRowCount(0);
    EntryLists lists(m_ctx.db, m_ctx.settings.identity.KantarNo);
    const std::optional<QList<InsideVehicle>> vehicles = lists.vehiclesInside();
    if (!vehicles)
        return false;
    fillGrid(*vehicles);
    ComboReplaceItems(ComboBox_Plaka,
                      EntryForm::withMissing(ComboItems(ComboBox_Plaka), EntryLists::platesOf(*vehicles)));
    ComboReplaceItems(GelenComboBox,
                      EntryForm::withMissing(ComboItems(GelenComboBox), EntryLists::originsOf(*vehicles)));
    return true;
}

void TG1Dlg::fillGrid(const QList<InsideVehicle> &vehicles)
{
    Grid1->setRowCount(int(vehicles.size()));
    // The count follows the list, also after a save has added or rewritten a vehicle.
    Panel4->setText(m_ctx.session.dil(9) + QStringLiteral(" = ") + QString::number(vehicles.size()));
    const QColor yellow(255, 255, 190);
    const bool rtl = IsRightToLeftLanguage(m_ctx.settings.language.DilName);
    for (int r = 0; r < vehicles.size(); ++r) {
        const InsideVehicle &v = vehicles[r];
        const QStringList cells{v.plate, v.customer, v.entryDate, v.entryTime, v.product, v.weight, v.origin};
        for (int c = 0; c < cells.size(); ++c) {
            // Right to left, each cell takes the direction of its own first letter, so a Latin
            // plate such as "34 AB 1" is not turned around.
            auto *item = new QTableWidgetItem(rtl ? QChar(0x2068) + cells[c] + QChar(0x2069) : cells[c]);
            item->setBackground(yellow);
            if (c == 5)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            Grid1->setItem(r, c, item);
        }
    }
}

EntryFields TG1Dlg::fields() const
{
    EntryFields f;
    f.plate = ComboBox_Plaka->currentText();
    f.driver = SoferBox->currentText();
    f.officer = MemurBox->currentText();
    f.waybill = EntryForm::waybillVisible(m_ctx.settings) ? SiraNoBox->text() : QString();
    f.origin = GelenComboBox->currentText();
    f.customer = Edit_MAd->currentText();
    f.product = MalCinsiBox->currentText();
    f.fixedTareTicked = MABox3->isChecked();
    return f;
}

void TG1Dlg::showWeight(const EntryWeight &weight, const QColor &colour)
{
    m_weight = weight;
    ilkTart->setText(weight.shown);
    if (colour.isValid()) {
        QPalette p = ilkTart->palette();
        if (p.color(QPalette::WindowText) != colour) {
            p.setColor(QPalette::WindowText, colour);
            ilkTart->setPalette(p);
        }
    }
}

void TG1Dlg::onPacket(const ScalePacketRoute &route)
{
    if (route.target != ScaleTarget::EntryWindow || !route.reading)
        return;
    if (m_axle)
        m_axle->showReading(route.text, route.reading->value);
    if (!m_live.takes(route.reading->value, m_weight.source == EntryWeight::Source::Scale))
        return;
    EntryWeight w;
    w.shown = route.text;
    w.negative = route.reading->negative;
    w.value = route.reading->value;
    w.source = EntryWeight::Source::Scale;
    showWeight(w, QColor(route.colour));
}

void TG1Dlg::showReadingCurrent(bool current)
{
    // A weight the scale no longer confirms shows no digits, so nobody reads it as the truck's.
    if (current || m_weight.source != EntryWeight::Source::Scale)
        return;
    ilkTart->setText(LiveWeight::NotCurrentText);
    QPalette p = ilkTart->palette();
    p.setColor(QPalette::WindowText, QColor(Qt::gray));
    ilkTart->setPalette(p);
}

void TG1Dlg::onScaleError(const ScaleLinkError &error)
{
    if (error.route.target != ScaleTarget::EntryWindow)
        return;
    Panel19->setText(error.message);
    TimerHata->start(error.route.durationMs > 0 ? error.route.durationMs : 4300);
}

void TG1Dlg::ilkTartDblClick()
{
    if (!EntryForm::manualEntryAllowed(m_ctx.settings))
        return;
    const std::optional<TTartiDlg::Result> typed =
        TTartiDlg::askWeight(ilkTart->text(), m_ctx.settings.behaviour.TonliSayi, m_ctx.session.StrDil,
                             m_ctx.settings.language.DilName, this, &m_ctx.session.Pass);
    if (!typed)
        return;
    // The colour stays as it is: only the text and its number change.
    showWeight(EntryForm::typedWeight(typed->shown, typed->value, EntryWeight::Source::Manual), QColor());
}

void TG1Dlg::AdvGlowButton2Click()
{
    m_ctx.session.Pass = false;
    const StationBehaviour &b = m_ctx.settings.behaviour;
    if (!AxleReadings(b.DingSay).validAxleCount()) {
        ShowPlainMessage(TFormAx3::NoAxlesMessage, this);
        return;
    }
    TFormAx3 dlg(m_ctx.session.StrDil, m_ctx.settings.language.DilName, b, this);
    m_axle = &dlg;
    if (m_weight.source == EntryWeight::Source::Scale)
        dlg.showReading(m_weight.shown, m_weight.value);
    dlg.exec();
    m_axle = nullptr;
    showWeight(EntryForm::typedWeight(dlg.resultText(), dlg.resultValue(), EntryWeight::Source::Axle),
               QColor(Qt::green)); // clLime
}

bool TG1Dlg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ilkTart && event->type() == QEvent::MouseButtonDblClick) {
        ilkTartDblClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool TG1Dlg::plateGiven()
{
    if (!ComboBox_Plaka->currentText().trimmed().isEmpty())
        return true;
    ShowPlainMessage(EmptyPlateMessage, this);
    return false;
}

void TG1Dlg::startSaveBlock()
{
    Timer2->start();
    Image_Kayit->show();
    AdvGlowButton1->setEnabled(false);
    AdvGlowButton3->setEnabled(false);
}

void TG1Dlg::Timer2Timer()
{
    Timer2->stop();
    AdvGlowButton1->setEnabled(true);
    AdvGlowButton3->setEnabled(true);
    Image_Kayit->hide();
}

bool TG1Dlg::KayitIslem()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The weight and the texts are read once, here: packets arriving during the questions do
    // not change what is stored.
    const EntryFields f = fields();
    const EntryWeight weight = m_weight;
    if (!LiveWeight::mayStore(weight.source == EntryWeight::Source::Scale, m_ctx.scale.isReadingCurrent())) {
        QApplication::restoreOverrideCursor();
        ShowPlainMessage(LiveWeight::StaleMessage, this);
        return false;
    }
    const bool wasBlocked = m_save->isBlocked();
    m_lastSave = m_save->KayitIslem(EntryForm::saveInput(f, weight, m_ctx.settings));
    QApplication::restoreOverrideCursor();
    if (!wasBlocked && m_save->isBlocked())
        startSaveBlock();

    const EntryResult &r = m_lastSave;
    if (r.ticketNo > 0) {
        FisLabel->setText(QString::number(r.ticketNo));
        if (m_ctx.setPanelText)
            m_ctx.setPanelText(7, QString::number(r.ticketNo));
        if (EntryForm::waybillVisible(m_ctx.settings))
            SiraNoBox->setText(r.waybill);
    }
    switch (r.outcome) {
    case SaveOutcome::Saved:
        break;
    case SaveOutcome::OverwriteDeclined:
        QMessageBox::information(this, messageDialogTitle(MsgDlgType::Information, true), r.message);
        return false;
    case SaveOutcome::EmptyPlate:
        ShowPlainMessage(EmptyPlateMessage, this);
        return false;
    case SaveOutcome::TooLong:
        ShowPlainMessage(r.message, this);
        return false;
    case SaveOutcome::CountersNotStored:
    case SaveOutcome::Failed:
        notify(QStringLiteral("ONEMLI HATA"), r.message);
        return false;
    default:
        return false;
    }

    m_savedPlate = r.plate;
    if (r.mirror.attempted && !r.mirror.ok)
        notify(QStringLiteral("MYSQL"), r.mirror.message);
    loadVehiclesInside();
    ComboBox_Plaka->setFocus();
    return true;
}

void TG1Dlg::AdvGlowButton1Click()
{
    if (!plateGiven())
        return;
    KayitIslem();
}

void TG1Dlg::AdvGlowButton3Click()
{
    if (!plateGiven())
        return;
    const EntryFields f = fields();
    const EntryWeight weight = m_weight;
    if (!KayitIslem())
        return;
    m_lastPrint = printEntryTicket(f, weight);
    if (!m_lastPrint.ok)
        notify(QStringLiteral("HATA"), m_lastPrint.error);
    ComboBox_Plaka->setFocus();
    ComboBox_Plaka->setEditText(QString());
}

TicketResult TG1Dlg::printEntryTicket(const EntryFields &f, const EntryWeight &weight)
{
    const TicketSettings t = weighingTicketSettings(m_ctx.settings.ticketPrint);

    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString &dil = m_ctx.settings.language.DilName;
    TicketOutput output(t, m_ctx.paths.FileRegD, dil, IsRightToLeftLanguage(dil), ticketPrinter(),
                        &m_ctx.log);
    const TicketResult result =
        output.printEntry(m_ctx.session.PRsatir_G, EntryTicket::values(f, weight, m_lastSave, m_ctx.settings,
                                                                       QDateTime::currentDateTime()));
    QApplication::restoreOverrideCursor();
    return result;
}

TicketPrinter &TG1Dlg::ticketPrinter()
{
    if (m_printer)
        return *m_printer;
    if (!m_ownPrinter) {
        m_ownQPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_ownPrinter = std::make_unique<TicketPrinter>(*m_ownQPrinter);
    }
    return *m_ownPrinter;
}

void TG1Dlg::notify(const QString &title, const QString &text)
{
    if (m_notify)
        m_notify(title, text);
    else
        ShowToast(title, text, QColor(Qt::red), 10, true);
}

void TG1Dlg::closeEvent(QCloseEvent *event)
{
    if (!m_closed) {
        m_closed = true;
        WaitProcessingMessages(100);
        if (m_ctx.scale.isOpen())
            m_ctx.scale.close();
        m_ctx.session.EntryDialogOpen = false;
    }
    event->accept();
}
