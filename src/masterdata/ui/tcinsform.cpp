/*
 * Runs the product window and its edit dialog. Both turn the typed fields into a `Product`, leave
 * the storing to `ProductBook` and act on the outcome it returns. Picking a grid row looks the
 * product up again and keeps it as the current one, from which editing and deleting start. A
 * successful add, edit or delete, and an import that has run, start one shared timer whose handler
 * reloads the grid. The edit dialog reports a save through the shared `session.Pass` flag, so its
 * caller clears the flag before opening it and reads it afterwards.
 */
#include "tcinsform.h"

#include "gridview.h"
#include "importpanel.h"
#include "inifile.h"
#include "listhelpers.h"
#include "notifier.h"
#include "session.h"
#include "settingkeys.h"
#include "sqlgridmodel.h"
#include "tdrlabel.h"
#include "ui_tcinsform.h"
#include "ui_turunduzdlg.h"

#include <QDate>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>

namespace {

// Label1 to Label5 carry the same number lists and texts as Label6 to Label9 and Label11. The
// second set belongs to the import panel and is opened and collapsed with it.
const Caption Captions[] = {
    {"AdvGlowButton1", {88}, "   EKLE"},
    {"ButtonR", {157}, "DÜZENLE"},
    {"AdvGlowButton4", {11}, "&SİL"},
    {"AdvGlowButton3", {87}, "TEMİZLE"},
    {"AdvGlowButton2", {5}, "KAPAT"},
    {"AdvGlowButton5", {4}, "yyyy", CaptionForm::Help},
    {"AdvGlowButton7", {1, 142}, "Dosya Seç"},
    {"AdvGlowButton6", {90}, "Aktar"},
    {"Panel7", {20, 156}, " KAYIT LISTESI"},
    {"Panel5", {189, 20, 53}, "Yeni Kayıt Girişi"},
    {"Label1", {167, 140}, "Ürün Adı", CaptionForm::Colon},
    {"Label2", {85}, "Açıklama", CaptionForm::Colon},
    {"Label3", {86}, "Birim", CaptionForm::Colon},
    {"Label4", {165, 106}, "Min Miktar", CaptionForm::Colon},
    {"Label5", {21, 106}, "Stok Miktar", CaptionForm::Colon},
    {"Label6", {167, 140}, "Ürün Adı", CaptionForm::Colon},
    {"Label7", {85}, "Açıklama", CaptionForm::Colon},
    {"Label8", {86}, "Birim", CaptionForm::Colon},
    {"Label9", {165, 106}, "Min Miktar", CaptionForm::Colon},
    {"Label11", {21, 106}, "Stok Miktar", CaptionForm::Colon},
    {"Panel25", {125, 18}, "Sütun Numaraları"},
};

const ButtonLook Looks[] = {
    {"AdvGlowButton2", "imgKapat", "K", "imgVaz"},
    {"AdvGlowButton1", "ImageSave1", "S", "imgSave"},
    {"AdvGlowButton3", "imgClear"},
    {"ButtonR", "Image_Update", "DUZENLE", "imgSave"},
    {"AdvGlowButton4", "ImageSil", "Sil", "ImageSil_k"},
    {"AdvGlowButton6", "imgAktar", "aktar", "imgSave"},
    {"AdvGlowButton5", "ImageHelp", "Help", "ImageHelp"},
};

const Caption DialogCaptions[] = {
    {"Label6", {167, 84}, "Ürün Kodu", CaptionForm::Colon},
    {"Label1", {167, 140}, "Ürün Adı", CaptionForm::Colon},
    {"Label2", {85}, "Açıklama", CaptionForm::Colon},
    {"Label3", {86}, "Birim", CaptionForm::Colon},
    {"Label4", {165, 106}, "Min", CaptionForm::Colon},
    {"Label5", {21, 106}, "Stok", CaptionForm::Colon},
    {"ButtonR", {20}, "KAYIT"},
    {"AdvGlowButton4", {5}, "&KAPAT"},
    {"Panel5", {167, 1, 89}, "Ürün Dosya Düzenle"},
};

const ButtonLook DialogLooks[] = {
    {"ButtonR", "imgSave", "s", "imgSave"},
    {"AdvGlowButton4", "imgKapat", "K", "imgVaz"},
};

// Same order as the boxes SpinEdit1 to SpinEdit5, because keys and boxes are paired by position.
// Another column needs its key, its box and its entry in the call that imports the rows.
const QList<const SettingKey *> ColumnKeys{&SettingKeys::Urun_N1, &SettingKeys::Urun_N2,
                                           &SettingKeys::Urun_N3, &SettingKeys::Urun_N4,
                                           &SettingKeys::Urun_N5};

} // namespace

TUrunduzDlg::TUrunduzDlg(MasterDataContext &ctx, ProductBook &book, const Product &product, QWidget *parent)
    : QDialog(parent), m_ctx(ctx), m_book(book), m_product(product),
      m_ui(std::make_unique<Ui::TUrunduzDlg>()), m_kit(this)
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("UrunduzDlg"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    m_kit.applyLanguageDirection(ctx.dilName);
    ApplyCaptions(this, ctx.session.StrDil, DialogCaptions);
    ApplyButtonLooks(this, DialogLooks, ctx.dilName);
    // Panel5 gets its text from DialogCaptions, so the title can be taken from it only after
    // ApplyCaptions has run.
    setWindowTitle(m_ui->Panel5->text());
    m_ui->myLabel3d7->setStyleSheet(QStringLiteral("color: red"));
    m_ui->myLabel3d7->setText(QString::number(product.id));
    m_ui->EditN1->setMaxLength(ProductBook::NameMaxChars);
    m_ui->EditN1->setText(product.name);
    m_ui->EditN2->setText(product.description);
    m_ui->EditN3->setText(product.unit);
    m_ui->EditN4->setText(ProductBook::quantityText(product.minimum));
    m_ui->Edit1->setText(ProductBook::quantityText(product.stock));
    SetEditNumericCentered(m_ui->EditN4);
    SetEditNumericCentered(m_ui->Edit1);
    // The stock is for display here: ButtonRClick does not read this field, so the stock passes
    // through an edit unchanged.
    m_ui->Edit1->setReadOnly(true);
    m_ui->Edit1->setEnabled(false);
    connect(m_ui->ButtonR, &QPushButton::clicked, this, &TUrunduzDlg::ButtonRClick);
    connect(m_ui->AdvGlowButton4, &QPushButton::clicked, this, &QDialog::reject);
}

TUrunduzDlg::~TUrunduzDlg() = default;

// Saves the edited product and closes the dialog as accepted. Each refusal returns false and
// leaves the dialog open with the typed text still in it.
bool TUrunduzDlg::ButtonRClick()
{
    if (m_ui->EditN1->text().isEmpty()) {
        m_ctx.message(QStringLiteral(" ÜRÜN ADI GIRILMEMIS KONTROL EDIN VE TEKRAR DENEYIN "), this);
        return false;
    }
    // The stored minimum goes in beside the typed text. A result without a value brings its reason
    // in `why`, and at this point nothing has been written.
    const TypedQuantity minimum = ProductBook::keptQuantity(m_ui->EditN4->text(), m_product.minimum);
    if (!minimum.value) {
        m_ctx.notifier.error(QStringLiteral("HATA"), QStringLiteral("Min miktar: ") + minimum.why);
        return false;
    }
    // Starting from the product as it was handed in keeps the fields this dialog does not edit,
    // such as the id and the stock.
    Product p = m_product;
    p.name = m_ui->EditN1->text();
    p.description = m_ui->EditN2->text();
    p.unit = m_ui->EditN3->text();
    p.minimum = *minimum.value;
    // The name from before the edit goes along as well, since `p` may already hold a new one.
    const ProductBook::Result r =
        m_book.edit(p, m_product.name, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    if (r.outcome == ProductBook::Outcome::NameTaken) {
        m_ctx.notifier.error(QStringLiteral("HATA"), QStringLiteral("Bu ürün adı kullanılmaktadır."));
        return false;
    }
    if (r.outcome != ProductBook::Outcome::Done) {
        m_ctx.notifier.error(QStringLiteral("HATA"), r.error);
        return false;
    }
    // EditClick judges the edit by this flag and ignores what `exec` returns; without it a saved
    // change would not reload the list.
    m_ctx.session.Pass = true;
    accept();
    return true;
}

TCinsForm::TCinsForm(MasterDataContext &ctx, QWidget *parent)
    : QWidget(parent), m_ctx(ctx), m_ui(std::make_unique<Ui::TCinsForm>()),
      m_book(ctx.db, {QStringLiteral("ZQueryUrun"), QStringLiteral("QueryUrun"), ctx.stationNo}), m_kit(this)
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("CinsForm"));
    // EditClick opens its dialog through this function, so another one can be put here to drive
    // the dialog without `exec`.
    execDialog = [](TUrunduzDlg *d) { return d->exec(); };
    m_kit.applyLanguageDirection(ctx.dilName);
    ApplyCaptions(this, ctx.session.StrDil, Captions);
    ApplyButtonLooks(this, Looks, ctx.dilName);
    m_ui->Panel12->setText(QStringLiteral("Excel ") + CaptionText({"", {90}, "AKTARMA"}, ctx.session.StrDil));
    m_ui->Label10->setText(QStringLiteral("Excel ") + ctx.session.dil({1, 141}) + QStringLiteral(" : "));

    // Created before the import panel, which takes the label as an argument; it also joins the
    // widgets that collapse further down.
    m_label = ImportPanel::errorLabel(this, m_ui->gridLayout, m_ui->DRLabelPlace);

    const QList<QLineEdit *> boxes{m_ui->SpinEdit1, m_ui->SpinEdit2, m_ui->SpinEdit3, m_ui->SpinEdit4,
                                   m_ui->SpinEdit5};
    ImportPanel::showStoredColumns(boxes, ctx.ini, ColumnKeys);
    m_import = new ImportPanel(this, boxes, m_ui->LMDEdit2, m_ui->Grid2, m_label);

    m_ui->EditN1->setMaxLength(ProductBook::NameMaxChars);
    m_ui->EditN2->setMaxLength(150);
    m_ui->EditN3->setMaxLength(150);
    m_ui->EditN3->setText(QStringLiteral("KG"));
    m_ui->Edit1->setText(QStringLiteral("0"));
    SetEditNumericCentered(m_ui->EditN4);
    SetEditNumericCentered(m_ui->Edit1);
    m_ui->AdvGlowButton3->hide();
    // `textEdited` is sent when the user types, not on `setText` or `clear`, so the fields filled
    // in by the program do not bring the clear button up.
    for (QLineEdit *e : {m_ui->EditN1, m_ui->EditN2, m_ui->EditN3, m_ui->EditN4, m_ui->Edit1})
        connect(e, &QLineEdit::textEdited, m_ui->AdvGlowButton3, &QWidget::show);

    auto *status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("AdvOfficeStatusBar1"));
    // Pairs of text numbers, one pair per caption; a 0 in second place means that the first number
    // stands alone.
    const int labelSlots[][2] = {{84, 0}, {167, 140}, {22, 0}, {85, 0}, {86, 0}, {165, 106}, {21, 106}};
    for (int i = 0; i < 15; ++i) {
        auto *l = new QLabel(status);
        // Captions lists a Panel5 and a Panel7 too, so these labels are created only after
        // ApplyCaptions has run.
        l->setObjectName(QStringLiteral("Panel%1").arg(i));
        // Even slots hold a caption and the odd slot after each holds its value. For i = 4 the
        // caption is labelSlots[2], {22, 0}, and slot 5 waits for the value; slot 14 has no pair
        // and stays empty.
        if (i % 2 == 0 && i / 2 < 7) {
            const int *s = labelSlots[i / 2];
            l->setText((s[1] ? ctx.session.dil({s[0], s[1]}) : ctx.session.dil(s[0])) +
                       QStringLiteral(" : "));
        }
        status->addWidget(l);
        m_panels << l;
    }
    // `rowCount()` is one past the last row in use, which puts the status bar below everything
    // else in the grid.
    m_ui->gridLayout->addWidget(status, m_ui->gridLayout->rowCount(), 0, 1, 4);

    m_model = new SqlGridModel(ctx.db, ProductBook::gridQuery(), &ctx.session.StrDil, this);
    if (GridFooterView *footer = ShowGrid(m_ui->cxGrid1DBTableView1, m_model, ctx.dilName))
        footer->hide();
    // A view gets a new selection model with its model, so this must follow ShowGrid. When no row
    // is current the index is invalid and its row is -1, which pickRow turns away.
    connect(m_ui->cxGrid1DBTableView1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &i) { pickRow(i.row()); });

    connect(m_ui->AdvGlowButton1, &QPushButton::clicked, this, &TCinsForm::AddClick);
    connect(m_ui->ButtonR, &QPushButton::clicked, this, &TCinsForm::EditClick);
    connect(m_ui->AdvGlowButton4, &QPushButton::clicked, this, &TCinsForm::DeleteClick);
    connect(m_ui->AdvGlowButton2, &QPushButton::clicked, this, &QWidget::close);
    ConnectHelpButton(ctx, m_ui->AdvGlowButton5, 126);
    connect(m_ui->AdvGlowButton7, &QPushButton::clicked, this, &TCinsForm::ChooseFileClick);
    connect(m_ui->AdvGlowButton6, &QPushButton::clicked, this, &TCinsForm::ImportProductsCsv);
    connect(m_ui->AdvGlowButton3, &QPushButton::clicked, this, [this] {
        m_ui->EditN1->clear();
        m_ui->EditN2->clear();
        m_ui->EditN4->setText(QStringLiteral("0"));
        m_ui->Edit1->setText(QStringLiteral("0"));
    });
    QList<QWidget *> importPanel{m_ui->Panel25, m_ui->Label10, m_ui->LMDEdit2,      m_ui->AdvGlowButton7,
                                 m_ui->Grid2,   m_label,       m_ui->AdvGlowButton6};
    for (QLineEdit *box : boxes)
        importPanel << box;
    for (QLabel *l : {m_ui->Label6, m_ui->Label7, m_ui->Label8, m_ui->Label9, m_ui->Label11})
        importPanel << l;
    m_ui->Image2->setArrowType(Qt::DownArrow);
    // The lambda copies the list, so the boxes and labels have to be added before this line to
    // move with the panel.
    connect(m_ui->Image2, &QToolButton::clicked, this, [importPanel] { TogglePanel(importPanel); });
    TogglePanel(importPanel); // collapsed at creation

    // The timer is kept because add, edit, delete and import start it again to reload the list.
    m_timer1 = m_kit.deferLoading(500, [this] { Timer1Timer(); });
}

TCinsForm::~TCinsForm() = default;

QString TCinsForm::panel(int index) const
{
    // `value()` gives a null pointer for an index outside the list, so such an index yields an
    // empty string.
    return m_panels.value(index) ? m_panels[index]->text() : QString();
}

void TCinsForm::Timer1Timer()
{
    // A QTimer repeats unless it is single-shot; stopping it first makes one start mean one
    // reload.
    m_timer1->stop();
    // The reload can change the grid's current row. While this flag is set pickRow returns at
    // once, so those changes neither query the database nor replace the current product.
    m_yapma = true;
    m_model->refresh();
    // The model hands out its rows in portions; fetching until none is left puts the whole list in
    // the grid.
    while (m_model->canFetchMore())
        m_model->fetchMore();
    m_yapma = false;
    setWindowTitle(m_ctx.session.dil({167, 121}) + QStringLiteral("  : ") +
                   QString::number(m_model->matchingRows()));
}

// Makes the product of a grid row the current one and shows it in the status bar. The lookup goes
// by name and can return several products, so the id from the row's key decides. If the lookup
// fails or no id matches, the former product and its panels stay.
void TCinsForm::pickRow(int row)
{
    if (m_yapma || row < 0 || row >= m_model->rowCount())
        return;
    const int id = m_model->index(row, 0).data(SqlGridModel::KeyRole).toInt();
    const QString name = m_model->index(row, 1).data(SqlGridModel::ValueRole).toString();
    const std::optional<QList<Product>> found = m_book.table().byName(name);
    if (!found)
        return;
    for (const Product &p : *found) {
        if (p.id != id)
            continue;
        m_current = p;
        const QStringList values{QString::number(p.id),
                                 p.name,
                                 p.date.toString(),
                                 p.description,
                                 p.unit,
                                 ProductBook::quantityText(p.minimum),
                                 ProductBook::quantityText(p.stock)};
        // Value i belongs in slot 2i + 1, next to its caption: the name (i = 1) goes to slot 3 and
        // the stock (i = 6) to slot 13.
        for (int i = 0; i < values.size(); ++i)
            m_panels[2 * i + 1]->setText(values[i]);
        m_ui->AdvGlowButton4->setText(m_ctx.session.dil(84) + QStringLiteral(" : ") + values[0]);
    }
}

void TCinsForm::AddClick()
{
    const TypedQuantity minimum = ProductBook::parseQuantity(m_ui->EditN4->text());
    const TypedQuantity stock = ProductBook::parseQuantity(m_ui->Edit1->text());
    // Both quantities must parse before the book is asked to store anything; if both fail, the
    // reason for the minimum is the one shown.
    if (!minimum.value || !stock.value) {
        m_ctx.notifier.error(QStringLiteral("HATA"), !minimum.value ? minimum.why : stock.why);
        return;
    }
    Product p;
    p.name = m_ui->EditN1->text();
    p.description = m_ui->EditN2->text();
    p.unit = m_ui->EditN3->text();
    p.minimum = *minimum.value;
    p.stock = *stock.value;
    // Without a `panelText` function the user name is passed as an empty string.
    const ProductBook::Result r = m_book.add(p, m_ctx.panelText ? m_ctx.panelText(3) : QString());
    switch (r.outcome) {
    case ProductBook::Outcome::EmptyName:
        m_ctx.message(QStringLiteral("Eksik Veri\nLütfen Ürün Cinsini Giriniz"), this);
        return;
    case ProductBook::Outcome::NameTooLong:
        m_ctx.notifier.error(
            QStringLiteral("HATA"),
            QStringLiteral("Ürün adı en fazla %1 karakter olabilir.").arg(ProductBook::NameMaxChars));
        return;
    case ProductBook::Outcome::Exists:
        m_ctx.message(QStringLiteral("Urun ÖNCEDEN TANITILMIS, KONTROL EDIN.!"), this);
        m_ui->EditN1->clear();
        m_ui->EditN2->clear();
        m_ui->EditN3->clear();
        m_ui->EditN4->setText(QStringLiteral("0"));
        return;
    case ProductBook::Outcome::Done:
        // Only the name is emptied, so the description, unit and quantities remain for the next
        // product.
        m_ui->EditN1->clear();
        m_timer1->start();
        return;
    default:
        m_ctx.notifier.error(QStringLiteral("HATA"), r.error);
        return;
    }
}

void TCinsForm::EditClick()
{
    if (!m_current) {
        m_ctx.message(
            QStringLiteral("Ürün Seçilmemis\nListede Ürünün Üzerine Tiklayin \rLütfen kontrol edin .."),
            this);
        return;
    }
    // The current product as stored, not as its panels show it.
    m_ctx.session.Pass = false;
    TUrunduzDlg dialog(m_ctx, m_book, *m_current, this);
    execDialog(&dialog);
    if (m_ctx.session.Pass) {
        // Only the odd slots are emptied, so the captions stay. The current product is dropped as
        // well, because it still holds the values from before the edit; a row has to be picked
        // again before the next edit or delete.
        for (int i = 1; i < 15; i += 2)
            m_panels[i]->clear();
        m_current.reset();
        m_timer1->start();
    }
}

void TCinsForm::DeleteClick()
{
    // A name made up of blanks counts as no selection, because it is trimmed before the test.
    const QString name = m_current ? m_current->name.trimmed() : QString();
    if (name.isEmpty()) {
        m_ctx.message(
            QStringLiteral("Ürün Seçilmemiis\nListede Ürünün Üzerine Tiklayin \rLütfen kontrol edin .."),
            this);
        return;
    }
    if (!m_ctx.confirm(QLatin1Char('\'') + m_current->name +
                           QStringLiteral("'  Ürün Kaydı Silinecektir. Emin misiniz?"),
                       this))
        return;
    const ProductBook::Result r = m_book.remove(name);
    if (r.outcome != ProductBook::Outcome::Done) {
        m_ctx.notifier.error(QStringLiteral("HATA"), r.error);
        return;
    }
    m_panels[3]->clear();
    // With no current product, another click ends at the message above instead of trying to delete
    // the same product again.
    m_current.reset();
    m_timer1->start();
}

bool TCinsForm::loadFile(const QString &path)
{
    return m_import->loadFile(m_ctx, path);
}

void TCinsForm::ChooseFileClick()
{
    m_import->chooseFile(m_ctx);
}

// Checks the name column, the file and the column boxes in that order, then imports the previewed
// rows. Returns true only for a complete import; a failed check returns false before a row is
// imported.
bool TCinsForm::ImportProductsCsv()
{
    // The name column needs its own test because checkColumns accepts a 0 in any box.
    if (ColumnLeftOut(m_ui->SpinEdit1->text())) {
        m_ctx.message(QStringLiteral("Ad Sütun Numarasini Bos Birakamassiniz!"), this);
        return false;
    }
    // The header counts as a row: a header with one product gives size 2, the smallest that
    // passes, while a header alone gives 1 and is refused.
    if (m_import->rows().size() < 2 || m_ui->LMDEdit2->text().isEmpty()) {
        m_ctx.notifier.error(QStringLiteral("HATA"), QStringLiteral("Excel Dosyasi seçilmemis!"));
        return false;
    }
    if (!m_import->checkColumns())
        return false;
    // One number per box, in box order. The constructor handed over five boxes, which is what
    // makes n[0] to n[4] valid.
    const QList<int> n = m_import->numbers();
    // Row picks are ignored from here until the reload. This method does not clear the flag
    // itself; Timer1Timer does so when it has finished.
    m_yapma = true;
    m_report = m_book.import(m_import->rows(), {n[0], n[1], n[2], n[3], n[4]},
                             m_ctx.panelText ? m_ctx.panelText(3) : QString(), m_import->progress());
    // Started for an incomplete import too: rows may already have been stored, and without the
    // reload `m_yapma` would stay set and block row picks.
    m_timer1->start();
    m_import->finishImport(m_ctx, m_report, ColumnKeys);
    return m_report.complete;
}
