/*
 * Maintains the customer table: a grid lists the customers, edits hold one of them, and a file can
 * be imported in bulk. pickRow copies a grid row into the edits, into ComboBox1 and ComboBox2, and
 * into m_picked together with its key. The add, update, delete and import handlers pass these to
 * m_book, which checks and writes, and they turn its outcome into messages. After a successful
 * change they start m_timer1, and Timer1Timer reads the grid and both boxes again, so no handler
 * touches the lists itself.
 */
#include "tyorumtanim_form.h"

#include "gridview.h"
#include "importpanel.h"
#include "inifile.h"
#include "listhelpers.h"
#include "notifier.h"
#include "session.h"
#include "settingkeys.h"
#include "sqlgridmodel.h"
#include "tdrlabel.h"
#include "ui_tyorumtanim_form.h"

#include <QSet>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>

namespace {

// The same field captions occur in several places: Label8 and Label9 belong to the delete panel
// and Label12 to Label18 to the import panel, repeating those of Label1 to Label7. A changed
// caption has to be changed in each of them.
const Caption Captions[] = {
    {"AdvGlowButton1", {88}, "&YENİ EKLE"},
    {"AdvGlowButton2", {157}, "&DÜZENLE"},
    {"AdvGlowButton4", {11}, "&SİL"},
    {"AdvGlowButton5", {5}, "&KAPAT"},
    {"AdvGlowButton3", {4}, "yyyyy", CaptionForm::Help},
    {"AdvGlowButton6", {90}, "Aktar"},
    {"Button1", {1, 142}, "DOSYA SEÇ"},
    {"Panel5", {20, 11}, "KAYIT SIL"},
    {"Label1", {17, 140}, "Müşteri Adı", CaptionForm::Colon},
    {"Label2", {17, 82}, "Müşteri Adresi", CaptionForm::Colon},
    {"Label3", {17, 162, 163}, "V.D.", CaptionForm::Colon},
    {"Label4", {17, 162, 18}, "V.No", CaptionForm::Colon},
    {"Label5", {17, 164, 18}, "Tel", CaptionForm::Colon},
    {"Label7", {17, 84}, "Kodu", CaptionForm::Colon},
    {"Label6", {83}, "Yetkili", CaptionForm::Colon},
    {"Label8", {17, 140}, "Müşteri Adı", CaptionForm::Colon},
    {"Label9", {17, 84}, "Kodu", CaptionForm::Colon},
    {"Label12", {17, 140}, "Müşteri Adı", CaptionForm::Colon},
    {"Label13", {17, 84}, "Kodu", CaptionForm::Colon},
    {"Label14", {17, 82}, "Müşteri Adresi", CaptionForm::Colon},
    {"Label15", {17, 162, 163}, "V.D.", CaptionForm::Colon},
    {"Label16", {17, 162, 18}, "V.No", CaptionForm::Colon},
    {"Label17", {17, 164, 18}, "Tel", CaptionForm::Colon},
    {"Label18", {83}, "Yetkili", CaptionForm::Colon},
    {"Label19", {125, 18}, "Sütun Numaraları"},
};

const ButtonLook Looks[] = {
    {"AdvGlowButton1", "imgSave", "TANIMLA", "img_Tanitim"},
    {"AdvGlowButton2", "img_R", "DUZENLE", "Image_Update"},
    {"AdvGlowButton4", "ImageSil", "Sil", "ImageSil_k"},
    {"AdvGlowButton5", "imgKapat", "K", "imgVaz"},
    {"AdvGlowButton6", "imgAktar", "aktar", "imgSave"},
    {"AdvGlowButton3", "ImageHelp", "Help", "ImageHelp"},
};

// Position counts: the first key belongs to SpinEdit1 and the seventh to SpinEdit7. The
// constructor shows the stored numbers through this list and finishImport gets the same list, so a
// new column needs a key here, a box there and an entry in ImportCustomersCsv.
const QList<const SettingKey *> ColumnKeys{
    &SettingKeys::Musteri_N1, &SettingKeys::Musteri_N2, &SettingKeys::Musteri_N3, &SettingKeys::Musteri_N4,
    &SettingKeys::Musteri_N5, &SettingKeys::Musteri_N6, &SettingKeys::Musteri_N7};

// Shared by the two places in UpdateClick where the name can turn out to be taken: the check
// before the question and the write after it.
const QString NameTakenText = QStringLiteral("Bu müşteri adı kullanılmaktadır.");

} // namespace

TYorumTanim_Form::TYorumTanim_Form(MasterDataContext &ctx, QWidget *parent)
    : QWidget(parent), m_ctx(ctx), m_ui(std::make_unique<Ui::TYorumTanim_Form>()),
      m_book(ctx.db, {QStringLiteral("ZQueryM"), QStringLiteral("QueryM"), ctx.stationNo}), m_kit(this)
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("YorumTanim_Form"));
    ApplyButtonLooks(this, Looks, ctx.dilName);
    m_kit.applyLanguageDirection(ctx.dilName);
    ApplyCaptions(this, ctx.session.StrDil, Captions);
    m_ui->Panel9->setText(QStringLiteral("Excel ") + CaptionText({"", {90}, "AKTARMA"}, ctx.session.StrDil));
    m_ui->Label11->setText(QStringLiteral("Excel ") + ctx.session.dil({1, 141}) + QStringLiteral(" : "));

    // Made before the import panel object, which takes it as an argument, and before the list of
    // widgets that Image3 shows and hides.
    m_label = ImportPanel::errorLabel(this, m_ui->gridLayout, m_ui->DRLabelPlace);

    // Same order as ColumnKeys; ImportCustomersCsv relies on it when it reads the numbers by
    // index.
    const QList<QLineEdit *> boxes{m_ui->SpinEdit1, m_ui->SpinEdit2, m_ui->SpinEdit3, m_ui->SpinEdit4,
                                   m_ui->SpinEdit5, m_ui->SpinEdit6, m_ui->SpinEdit7};
    ImportPanel::showStoredColumns(boxes, ctx.ini, ColumnKeys);
    m_import = new ImportPanel(this, boxes, m_ui->LMDEdit1, m_ui->Grid2, m_label);

    m_ui->Edit1->setMaxLength(150);
    // Each edit takes no more than its column holds (`Kod` 25, `Tel` 15), so nothing is refused
    // only when it is saved.
    m_ui->Edit7->setMaxLength(25);
    m_ui->Edit2->setMaxLength(200);
    m_ui->Edit3->setMaxLength(20);
    m_ui->Edit4->setMaxLength(20);
    m_ui->Edit5->setMaxLength(15);
    m_ui->Edit6->setMaxLength(30);
    for (QLineEdit *digits : {m_ui->Edit4, m_ui->Edit5, m_ui->Edit7})
        SetEditNumericCentered(digits);
    // textEdited fires for typing only, so the setText inside does not call this again and a name
    // set by pickRow keeps its stored case. setText moves the caret to the end, hence the saved
    // position: typing x after AB in ABCD gives ABXCD with the caret at 3 instead of 5.
    connect(m_ui->Edit1, &QLineEdit::textEdited, m_ui->Edit1, [this](const QString &t) {
        const int at = m_ui->Edit1->cursorPosition();
        m_ui->Edit1->setText(t.toUpper());
        m_ui->Edit1->setCursorPosition(at);
    });

    m_model = new SqlGridModel(ctx.db, CustomerBook::gridQuery(), &ctx.session.StrDil, this);
    // The list has no totals: its footer row stays hidden.
    if (GridFooterView *footer = ShowGrid(m_ui->Grid1, m_model, ctx.dilName))
        footer->hide();
    // Both signals are needed. Moving with the keyboard changes the current row without a click,
    // while clicking the row that is already current emits only clicked, which fills the edits
    // again after they were changed or cleared.
    connect(m_ui->Grid1, &QTableView::clicked, this, [this](const QModelIndex &i) { pickRow(i.row()); });
    // A view has a selection model only once it has a model, so this must follow ShowGrid.
    connect(m_ui->Grid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &i) { pickRow(i.row()); });

    auto *status = new QStatusBar(this);
    // Timer1Timer finds the bar by this name, as no member keeps it.
    status->setObjectName(QStringLiteral("StatusBar1"));
    m_ui->gridLayout->addWidget(status, m_ui->gridLayout->rowCount(), 0, 1, 4);

    connect(m_ui->AdvGlowButton1, &QPushButton::clicked, this, &TYorumTanim_Form::AddClick);
    connect(m_ui->AdvGlowButton2, &QPushButton::clicked, this, &TYorumTanim_Form::UpdateClick);
    connect(m_ui->AdvGlowButton4, &QPushButton::clicked, this, &TYorumTanim_Form::DeleteClick);
    connect(m_ui->AdvGlowButton5, &QPushButton::clicked, this, &QWidget::close);
    ConnectHelpButton(ctx, m_ui->AdvGlowButton3, 114);
    connect(m_ui->Button1, &QPushButton::clicked, this, &TYorumTanim_Form::ChooseFileClick);
    connect(m_ui->AdvGlowButton6, &QPushButton::clicked, this, &TYorumTanim_Form::ImportCustomersCsv);
    // The widget lists are locals, so the lambdas below capture them by value; they are still
    // needed long after the constructor has returned.
    const QList<QWidget *> deletePanel{m_ui->Label8, m_ui->ComboBox1, m_ui->Label9, m_ui->ComboBox2,
                                       m_ui->AdvGlowButton4};
    QList<QWidget *> importPanel{m_ui->Label19, m_ui->Label11, m_ui->LMDEdit1,      m_ui->Button1,
                                 m_ui->Grid2,   m_label,       m_ui->AdvGlowButton6};
    for (QLineEdit *box : boxes)
        importPanel << box;
    for (QLabel *l : {m_ui->Label12, m_ui->Label13, m_ui->Label14, m_ui->Label15, m_ui->Label16,
                      m_ui->Label17, m_ui->Label18})
        importPanel << l;
    connect(m_ui->Image2, &QToolButton::clicked, this, [deletePanel] { TogglePanel(deletePanel); });
    connect(m_ui->Image3, &QToolButton::clicked, this, [importPanel] { TogglePanel(importPanel); });
    m_ui->Image2->setArrowType(Qt::DownArrow);
    m_ui->Image3->setArrowType(Qt::DownArrow);
    TogglePanel(importPanel); // collapsed at creation

    // The returned timer is kept because the handlers start it again whenever the lists have to be
    // read anew.
    m_timer1 = m_kit.deferLoading(200, [this] { Timer1Timer(); });
}

// Defined here, where the full type of Ui::TYorumTanim_Form is known to the unique_ptr that
// deletes it.
TYorumTanim_Form::~TYorumTanim_Form() = default;

void TYorumTanim_Form::Timer1Timer()
{
    // Stopped first, so one start gives one load even if the timer is a repeating one.
    m_timer1->stop();
    // The grid reads its rows a page at a time as it scrolls: the first page now.
    m_model->refresh();
    m_model->fetchMore();
    // Clearing the boxes would lose what the operator chose or typed, so both texts are kept and
    // put back after filling.
    const QString name = m_ui->ComboBox1->currentText();
    const QString code = m_ui->ComboBox2->currentText();
    m_ui->ComboBox1->clear();
    m_ui->ComboBox2->clear();
    // When the read fails there is no list, and the boxes stay without items.
    if (const std::optional<QList<Customer>> all = m_book.table().all()) {
        // Each name and code once, in table order: a set, so that a long list fills at once.
        QStringList names;
        QStringList codes;
        QSet<QString> seenNames;
        QSet<QString> seenCodes;
        for (const Customer &c : *all) {
            // Names and codes are filtered separately, so the same position in the two boxes need
            // not mean the same customer: (A, 1), (A, 2), (B, 2) gives the names A, B and the
            // codes 1, 2.
            if (!seenNames.contains(c.name)) {
                seenNames.insert(c.name);
                names << c.name;
            }
            if (!seenCodes.contains(c.code)) {
                seenCodes.insert(c.code);
                codes << c.code;
            }
        }
        m_ui->ComboBox1->addItems(names);
        m_ui->ComboBox2->addItems(codes);
    }
    // Also undoes the choice of the first item that filling an empty box makes. After an update or
    // delete the kept texts are empty, since the handlers clear the boxes before the timer can
    // fire.
    m_ui->ComboBox1->setCurrentText(name);
    m_ui->ComboBox2->setCurrentText(code);
    FitGridColumns(m_ui->Grid1, 3);
    if (auto *status = findChild<QStatusBar *>(QStringLiteral("StatusBar1")))
        status->showMessage(m_ctx.session.dil({17, 121}) + QStringLiteral(" : ") +
                            QString::number(m_model->matchingRows()));
}

// Takes the texts as typed, without trimming, and sets no key: UpdateClick gets the key from
// checkUpdate instead. Note that the code comes from Edit7, not from the second edit.
Customer TYorumTanim_Form::edited() const
{
    Customer c;
    c.name = m_ui->Edit1->text();
    c.code = m_ui->Edit7->text();
    c.address = m_ui->Edit2->text();
    c.taxOffice = m_ui->Edit3->text();
    c.taxNo = m_ui->Edit4->text();
    c.phone = m_ui->Edit5->text();
    c.contact = m_ui->Edit6->text();
    return c;
}

void TYorumTanim_Form::clearEdits()
{
    for (QLineEdit *e :
         {m_ui->Edit1, m_ui->Edit2, m_ui->Edit3, m_ui->Edit4, m_ui->Edit5, m_ui->Edit6, m_ui->Edit7})
        e->clear();
}

void TYorumTanim_Form::pickRow(int row)
{
    // An invalid index, as when the grid loses its current row, has row -1 and leaves the edits
    // and m_picked as they were.
    if (row < 0 || row >= m_model->rowCount())
        return;
    // The stored values and the key, never the cells' display text (which carries isolation marks
    // in a right-to-left language).
    const auto value = [this, row](int column) {
        return m_model->index(row, column).data(SqlGridModel::ValueRole).toString();
    };
    Customer c;
    // The key is read through its own role on column 0; columns 0 to 6 hold the seven values. This
    // order has to match the columns of CustomerBook::gridQuery.
    c.id = m_model->index(row, 0).data(SqlGridModel::KeyRole).toInt();
    c.name = value(0);
    c.code = value(1);
    c.address = value(2);
    c.taxOffice = value(3);
    c.taxNo = value(4);
    c.phone = value(5);
    c.contact = value(6);
    // A snapshot of the row as stored. Later typing in the edits does not change it, so update and
    // delete can still tell which customer was meant.
    m_picked = c;
    m_ui->Edit1->setText(c.name);
    m_ui->ComboBox1->setCurrentText(c.name);
    m_ui->Edit7->setText(c.code);
    m_ui->ComboBox2->setCurrentText(c.code);
    m_ui->Edit2->setText(c.address);
    m_ui->Edit3->setText(c.taxOffice);
    m_ui->Edit4->setText(c.taxNo);
    m_ui->Edit5->setText(c.phone);
    m_ui->Edit6->setText(c.contact);
}

void TYorumTanim_Form::AddClick()
{
    const Customer c = edited();
    // Only Done clears the edits; after a refusal or a failed write the typed values stay, so the
    // operator can correct them and try again.
    const CustomerBook::Result r = m_book.add(c);
    switch (r.outcome) {
    case CustomerBook::Outcome::EmptyName:
        m_ctx.message(QStringLiteral("Eksik Veri\n") + QStringLiteral("Lütfen Musteri Unvanini Giriniz"),
                      this);
        return;
    case CustomerBook::Outcome::Exists:
        m_ctx.message(QStringLiteral("TEKRAR TANIM\n") + c.name.trimmed() +
                          QStringLiteral("  Önceden Kayıt Yapılmış"),
                      this);
        return;
    case CustomerBook::Outcome::WriteFailed:
        m_ctx.notifier.error(QStringLiteral("HATA"), r.error);
        return;
    case CustomerBook::Outcome::Done:
        m_timer1->start();
        clearEdits();
        return;
    default:
        return;
    }
}

// ComboBox1, ComboBox2 and m_picked say which customer is changed, the edits say what it becomes.
// Pick ALI and type VELI in Edit1: ComboBox1 still reads ALI, so ALI's record is the one renamed.
// The check runs before the question so that the operator is not asked about a change that would
// be refused.
void TYorumTanim_Form::UpdateClick()
{
    // Filled in by checkUpdate and used only after it answered Done.
    int id = 0;
    const CustomerBook::Result check = m_book.checkUpdate(edited(), m_ui->ComboBox1->currentText(),
                                                          m_ui->ComboBox2->currentText(), m_picked, &id);
    switch (check.outcome) {
    case CustomerBook::Outcome::Done:
        break;
    case CustomerBook::Outcome::EmptyName:
        m_ctx.message(QStringLiteral("Eksik Veri\n") + QStringLiteral("Lütfen Müsteri Unvanini Giriniz"),
                      this);
        return;
    case CustomerBook::Outcome::NameTaken:
        m_ctx.notifier.error(QStringLiteral("HATA"), NameTakenText);
        return;
    default:
        return; // nothing picked under that name and code, or the read failed (logged)
    }
    const QString question = QStringLiteral("Aynı Müşteri Tanımlı\nFirma Adı : ") +
                             m_ui->ComboBox1->currentText() + QStringLiteral("\nFirma Kodu: ") +
                             m_ui->ComboBox2->currentText() + QStringLiteral("\n Üzerine Kayıt Edilsin Mi ?");
    if (!m_ctx.confirm(question, this))
        return;
    const CustomerBook::Result r = m_book.update(id, m_ui->ComboBox1->currentText(), edited());
    // The write can report a taken name even though the check passed, so the outcome is handled
    // here as well.
    if (r.outcome == CustomerBook::Outcome::NameTaken) {
        m_ctx.notifier.error(QStringLiteral("HATA"), NameTakenText);
        return;
    }
    if (r.outcome != CustomerBook::Outcome::Done) {
        m_ctx.notifier.error(QStringLiteral("HATA"), r.error);
        return;
    }
    // The snapshot holds the values from before the update and must not identify a customer any
    // longer. Unlike after an add, the edits keep their text.
    m_picked.reset();
    m_timer1->start();
    m_ui->ComboBox1->setCurrentText(QString());
    m_ui->ComboBox2->setCurrentText(QString());
}

void TYorumTanim_Form::DeleteClick()
{
    const QString name = m_ui->ComboBox1->currentText().trimmed();
    // A blank name ends here without a message, before the table is asked.
    if (name.isEmpty())
        return;
    const CustomerBook::Result check = m_book.checkRemove(name);
    const QString lines = QStringLiteral("Firma Adi : ") + m_ui->ComboBox1->currentText() +
                          QStringLiteral("\nFirma Kodu: ") + m_ui->ComboBox2->currentText();
    // The customer is looked up before the question, so a mistyped name is reported rather than
    // offered for deletion.
    if (check.outcome == CustomerBook::Outcome::NotFound) {
        m_ctx.message(QStringLiteral("      Bu Müsteri Bulunamadi \n") + lines +
                          QStringLiteral("\nLütfen Kontrol Ediniz.."),
                      this);
        return;
    }
    if (check.outcome != CustomerBook::Outcome::Done)
        return;
    const QString question = QStringLiteral("Firma Adı : ") + m_ui->ComboBox1->currentText() +
                             QStringLiteral("\nFirma Kodu: ") + m_ui->ComboBox2->currentText() +
                             QStringLiteral("\nSilinecektir. Emin misiniz ?");
    if (!m_ctx.confirm(question, this))
        return;
    // The customer picked in the grid goes by its key; a name chosen in the box takes every
    // customer of that name.
    const CustomerBook::Result r = m_book.remove(name, m_picked);
    if (r.outcome == CustomerBook::Outcome::WriteFailed) {
        m_ctx.notifier.error(QStringLiteral("HATA"), r.error);
        return;
    }
    // The key in the snapshot belongs to a deleted customer. Without the reset, the next delete
    // would be handed that old key along with the new name.
    m_picked.reset();
    m_ui->ComboBox1->setCurrentText(QString());
    m_ui->ComboBox2->setCurrentText(QString());
    // The timer fires only once control is back in the event loop, so the reload sees the boxes
    // already emptied.
    m_timer1->start();
}

bool TYorumTanim_Form::loadFile(const QString &path)
{
    return m_import->loadFile(m_ctx, path);
}

void TYorumTanim_Form::ChooseFileClick()
{
    m_import->chooseFile(m_ctx);
}

// Checks from the cheapest on: a column number for the name, a loaded file, then the column
// numbers together. Returns true only when the import ran to its end; a refused check returns
// false and leaves m_report from the previous run.
bool TYorumTanim_Form::ImportCustomersCsv()
{
    if (ColumnLeftOut(m_ui->SpinEdit1->text())) {
        m_ctx.message(QStringLiteral("Ad Sütun Numarasini Bos Birakamassiniz!"), this);
        return false;
    }
    // At least two rows are required, so a file with a single line is answered like no file at
    // all.
    if (m_import->rows().size() < 2 || m_ui->LMDEdit1->text().isEmpty()) {
        m_ctx.notifier.error(QStringLiteral("HATA"), QStringLiteral("Excel Dosyasi seçilmemis!"));
        return false;
    }
    if (!m_import->checkColumns())
        return false;
    // Read only after checkColumns has accepted the boxes. There is one number per box, so the
    // indexes 0 to 6 rest on the seven boxes given to ImportPanel in the constructor.
    const QList<int> n = m_import->numbers();
    const CustomerBook::Columns columns{n[0], n[1], n[2], n[3], n[4], n[5], n[6]};
    m_report = m_book.import(m_import->rows(), columns, m_import->progress());
    // Started whether or not the import was complete, so the grid shows what the table holds
    // afterwards in either case.
    m_timer1->start();
    m_import->finishImport(m_ctx, m_report, ColumnKeys);
    return m_report.complete;
}
