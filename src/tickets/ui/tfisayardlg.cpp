/*
 * Runs the ticket setup window: an exit and an entry page, each with a template editor, margins
 * and a logo, beside printer settings that both share. The constructor fills and wires the
 * controls, loadTemplates puts the files into the editors, and later changes are marked as
 * unsaved. AdvGlowButton3 stores the shared settings and the active page's template, while each
 * page's own save button stores its geometry and logo. m_loading is raised while the code itself
 * replaces an editor's text, so that this does not pass for an operator's edit. Test prints work
 * from the editor and the controls, so nothing has to be saved first.
 */
#include "tfisayardlg.h"

#include "apppaths.h"
#include "languagecodes.h"
#include "messagedialogs.h"
#include "session.h"
#include "stationsettings.h"
#include "tagopendialog.h"
#include "templateediting.h"
#include "texthelpers.h"
#include "ticketcontext.h"
#include "ticketfiller.h"
#include "ticketprinter.h"
#include "ui_tfisayardlg.h"

#include "programtexts.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QTimer>
#include <QToolBar>

const QString TFisAyarDlg::SaveAsFilter = QStringLiteral("Fiş File ( KLP Format )|*.klp");
const QString TFisAyarDlg::UnsavedQuestion =
    QStringLiteral("Fiş formunda kaydedilmemiş değişiklikler var.\nKaydetmeden kapatılsın mı?");

namespace {

// Several texts appear twice because each page has its own control: AdvGlowButton5 and
// AdvGlowButton6 are the exit and entry saves, AdvGlowButton10 and AdvGlowButton9 the exit and
// entry test prints.
const Caption Captions[] = {
    {"Panel9", {138, 6}, "Fiş Ayar"},
    {"Panel18", {72, 95}, "Sol Boşluk"},
    {"Panel20", {72, 95}, "Sol Boşluk"},
    {"AdvGlowButton5", {93}, "KAYDET"},
    {"AdvGlowButton6", {93}, "KAYDET"},
    {"AdvGlowButton10", {182, 10}, "TEST Print"},
    {"AdvGlowButton9", {182, 10}, "TEST Print"},
    {"LMDSpeedButton1", {192, 18}, "PLAKA NO"},
    {"LMDSpeedButton2", {148, 18}, "İRSALİYE NO"},
    {"LMDSpeedButton3", {53, 22}, "GİRİŞ TARİHİ"},
    {"LMDSpeedButton4", {53, 120}, "GİRİŞ SAATİ"},
    {"LMDSpeedButton5", {149, 145}, "GELDİĞİ YER"},
    {"LMDSpeedButton6", {159}, "KANTAR MEMURU"},
    {"LMDSpeedButton7", {184, 140}, "ŞOFÖR ADI"},
    {"LMDSpeedButton8", {167, 16}, "MALIN CİNSİ"},
    {"LMDSpeedButton23", {167, 84}, "MALIN KODU"},
    {"LMDSpeedButton9", {17, 140}, "MÜŞTERİ ADI."},
    {"LMDSpeedButton13", {17, 84}, "MÜŞTERİ KODU."},
    {"LMDSpeedButton14", {17, 82}, "MÜŞTERİ ADRES."},
    {"LMDSpeedButton15", {17, 162, 163}, "MÜŞTERİ VD"},
    {"LMDSpeedButton24", {17, 162, 18}, "MÜŞTERİ VD NO."},
    {"LMDSpeedButton10", {144, 145}, "GİDECEĞİ YER"},
    {"LMDSpeedButton11", {54, 22}, "ÇIKIŞ TARİHİ"},
    {"LMDSpeedButton12", {54, 120}, "ÇIKIŞ SAATİ"},
    {"LMDSpeedButton16", {185, 12}, "TARTIM 1 (İlk Tartım)"},
    {"LMDSpeedButton17", {179, 12}, "TARTIM 2 (Son Tartım)"},
    {"LMDSpeedButton18", {161, 12}, "NET TARTIM"},
    {"LMDSpeedButton21", {138, 18}, "FİŞ NO"},
    {"LMDSpeedButton22", {139, 140}, "FIRMA ADI"},
    {"LMDSpeedButton19", {98}, "Kalın Yazı Başla"},
    {"AdvGlowButton11", {99}, "</b>"},
    {"Label13", {100}, "Aralık :", CaptionForm::Colon},
    {"Label16", {69, 95}, "Ust Boşluk:", CaptionForm::Colon},
    {"AdvGlowButton4", {186, 138}, "ÖRNEK FİŞ"},
    {"AdvGlowButton3", {93}, "KAYDET"},
    {"AdvGlowButton2", {4}, "YARDIM"},
    {"AdvGlowButton1", {5}, "KAPAT"},
    {"Label2", {95, 106}, "Boşluk Miktar :", CaptionForm::Colon},
    {"Label4", {95, 106}, "Boşluk Miktar :", CaptionForm::Colon},
    {"Label7", {69}, "Üst :", CaptionForm::Colon},
    {"Label5", {69}, "Üst :", CaptionForm::Colon},
    {"Label8", {72}, "Sol :", CaptionForm::Colon},
    {"Label6", {72}, "Sol :", CaptionForm::Colon},
    {"Label9", {75}, "Göster :", CaptionForm::Colon},
    {"Label10", {75}, "Göster :", CaptionForm::Colon},
    {"Panel_CLabel", {97}, "Satır Genişliği :", CaptionForm::Colon},
    {"Panel_GLabel", {97}, "Satır Genişliği :", CaptionForm::Colon},
};

const ButtonLook Looks[] = {
    {"AdvGlowButton4", "img_Word"},
    {"AdvGlowButton3", "imgSave", "S"},
    {"AdvGlowButton5", "imgSave", "S"},
    {"AdvGlowButton6", "imgSave", "S"},
    {"AdvGlowButton2", "ImageHelp", "Help"},
    {"AdvGlowButton1", "imgKapat", "K", "imgVaz"},
    {"AdvGlowButton10", "ImagePrinterSet", "PRINT", "Image6"},
    {"AdvGlowButton9", "ImagePrinterSet", "PRINT", "Image6"},
    {"AdvGlowButton15", "Image_Update", "Duzenle"},
    {"AdvGlowButton18", "Image_Update", "Duzenle"},
    {"AdvGlowButton8", "Image3", "Ac", "img_Tanitim"},
    {"AdvGlowButton17", "Image3", "Ac", "img_Tanitim"},
};

// The insert buttons and the text each puts into the template (its hint).
struct InsertButton
{
    // The constructor finds the button by this name and uses the result at once, so it must name a
    // button that exists in the form.
    const char *objectName;
    // Converted with fromLatin1, so a tag has to stay within that character set; a letter such as
    // "ş" would come out garbled.
    const char *text;
};
const InsertButton Inserts[] = {
    {"LMDSpeedButton1", "[PLAKANO]"},      {"LMDSpeedButton2", "[IRSALIYENO]"},
    {"LMDSpeedButton3", "[GTARIHI]"},      {"LMDSpeedButton4", "[GSAATI]"},
    {"LMDSpeedButton5", "[GELISYERI]"},    {"LMDSpeedButton6", "[KANTARMEMURU]"},
    {"LMDSpeedButton7", "[SOFORADI]"},     {"LMDSpeedButton8", "[MALCINSI]"},
    {"LMDSpeedButton23", "[MALKOD]"},      {"LMDSpeedButton9", "[MUSTERIADI]"},
    {"LMDSpeedButton13", "[MUSTERIKOD]"},  {"LMDSpeedButton14", "[MUSTERIADRES]"},
    {"LMDSpeedButton15", "[MUSTERIVD]"},   {"LMDSpeedButton24", "[MUSTERIVDNO]"},
    {"LMDSpeedButton10", "[GIDECEGIYER]"}, {"LMDSpeedButton11", "[CTARIHI]"},
    {"LMDSpeedButton12", "[CSAATI]"},      {"LMDSpeedButton16", "[TARTIM1]"},
    {"LMDSpeedButton17", "[TARTIM2]"},     {"LMDSpeedButton18", "[NET]"},
    {"LMDSpeedButton21", "[FISNO]"},       {"LMDSpeedButton22", "[FIRMA]"},
    {"LMDSpeedButton19", "<b>"},           {"LMDSpeedButton20", "<i>"},
    {"AdvGlowButton11", "</b>"},           {"AdvGlowButton12", "</i>"},
    {"AdvGlowButton13", "<F1>"},           {"AdvGlowButton14", "<F2>"},
};

} // namespace

// The controls of one page and what is unsaved on it.
struct TFisAyarDlg::Page
{
    TicketKind kind;
    // The widgets belong to the form; this and the pointers below only borrow them.
    QTextEdit *memo;
    QSpinBox *left;
    QSpinBox *logoTop;
    QSpinBox *logoLeft;
    QSpinBox *rtlWidth;
    QCheckBox *logo;
    // Carries the logo in two parts: the pixmap for display, and the file path in the tool tip,
    // from which pageValues and testPage read it back.
    QLabel *image;
    // Its visibility is the mark for unsaved geometry or logo: pageChanged and chooseLogo show it,
    // savePage hides it, and hasUnsavedChanges reads it.
    QPushButton *save; // the page's "KAYDET"
    // Set by showLogo. The QPointer becomes null when the label is deleted, also when the editor
    // deletes it as its child.
    QPointer<QLabel> overlay;
    // Stays true until AdvGlowButton3 has written this page's template; meanwhile loadTemplates
    // does not touch the editor.
    bool textChanged = false;
};

// The order of the steps counts. The pages must exist before buildToolBar looks them up, and the
// controls get their values before their signals are connected, so that filling them marks nothing
// as unsaved. Timer1, which the margin handler and loadTemplates read, is set only at the end, so
// neither may run earlier.
TFisAyarDlg::TFisAyarDlg(TicketContext &ctx, QWidget *parent)
    : QWidget(parent), m_ctx(ctx), m_ui(std::make_unique<Ui::TFisAyarDlg>()),
      m_setup(ctx.settings, SettingsWriter(ctx.ini, ctx.secrets), ctx.paths.FileRegD,
              ctx.settings.language.DilName),
      m_kit(this)
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("FisAyarDlg"));
    // The values are matched to the fields by position. Four spin boxes follow each other as left,
    // logoTop, logoLeft and rtlWidth, and swapping two of them would still compile.
    m_exit.reset(new Page{TicketKind::Exit,
                          m_ui->Memo_1,
                          m_ui->AdvSpinEdit1,
                          m_ui->AdvSpinEdit3,
                          m_ui->AdvSpinEdit4,
                          m_ui->AdvSpinEdit_CM,
                          m_ui->CheckBox1,
                          m_ui->Image1,
                          m_ui->AdvGlowButton5,
                          {},
                          false});
    m_entry.reset(new Page{TicketKind::Entry,
                           m_ui->Memo_2,
                           m_ui->AdvSpinEdit2,
                           m_ui->AdvSpinEdit5,
                           m_ui->AdvSpinEdit6,
                           m_ui->AdvSpinEdit_GM,
                           m_ui->CheckBox2,
                           m_ui->Image2,
                           m_ui->AdvGlowButton6,
                           {},
                           false});

    // Creation: pictures, direction, captions, values; indentation after 400 ms.
    ApplyButtonLooks(this, Looks, m_ctx.settings.language.DilName);
    m_ui->Panel_G->setVisible(rightToLeft());
    m_ui->Panel_C->setVisible(rightToLeft());
    m_kit.applyLanguageDirection(m_ctx.settings.language.DilName);
    // The templates belong to the language they were opened in: opened again in another one, the
    // window shows that language's templates, not what was typed in these.
    for (QTextEdit *memo : {m_ui->Memo_1, m_ui->Memo_2})
        memo->setProperty("languageBound", true);
    setCaptions();
    for (Page *p : {m_exit.get(), m_entry.get()}) {
        QFont font(QStringLiteral("Arial"));
        font.setBold(true);
        p->memo->setFont(font);
        p->save->hide();
        buildToolBar(p->kind);
    }
    showValues();
    m_ui->AdvGlowButton3->setEnabled(false);

    for (const InsertButton &b : Inserts) {
        auto *button = findChild<QAbstractButton *>(QLatin1String(b.objectName));
        const QString text = QString::fromLatin1(b.text);
        button->setToolTip(text);
        connect(button, &QAbstractButton::clicked, this, [this, text] { insertText(text); });
    }
    for (Page *p : {m_exit.get(), m_entry.get()}) {
        const TicketKind kind = p->kind;
        connect(p->memo, &QTextEdit::textChanged, this, [this, kind] { textEdited(kind); });
        // indentPage keeps textEdited from reacting to its own change, so its result decides here
        // whether the template counts as edited. The page's save button appears in either case,
        // because the margin itself has changed.
        connect(p->left, &QSpinBox::valueChanged, this, [this, kind] {
            // Until Timer1 has fired, the indentation is left to Timer1Timer, which uses the
            // margin it finds at that moment.
            if (m_loading || Timer1->isActive())
                return;
            removeOverlay(kind);
            // The indented template is stored by "KAYDET", the margin by the page's own.
            if (indentPage(kind))
                textEdited(kind);
            pageChanged(kind);
        });
        // These values do not alter the template text. An overlay already on show keeps its old
        // place until showLogo runs again.
        for (QSpinBox *spin : {p->logoTop, p->logoLeft, p->rtlWidth})
            connect(spin, &QSpinBox::valueChanged, this, [this, kind] { pageChanged(kind); });
        // Switching the logo off also takes its overlay away; switching it on shows none, which is
        // left to AdvGlowButton15 and AdvGlowButton18.
        connect(p->logo, &QCheckBox::toggled, this, [this, kind](bool on) {
            if (!on)
                removeOverlay(kind);
            pageChanged(kind);
        });
        connect(p->save, &QPushButton::clicked, this, [this, kind] { savePage(kind); });
    }
    connect(m_ui->AdvGlowButton8, &QPushButton::clicked, this, [this] { chooseLogo(TicketKind::Exit); });
    connect(m_ui->AdvGlowButton17, &QPushButton::clicked, this, [this] { chooseLogo(TicketKind::Entry); });
    connect(m_ui->AdvGlowButton15, &QPushButton::clicked, this, [this] { showLogo(TicketKind::Exit); });
    connect(m_ui->AdvGlowButton18, &QPushButton::clicked, this, [this] { showLogo(TicketKind::Entry); });
    connect(m_ui->AdvGlowButton10, &QPushButton::clicked, this, [this] { testPrint(TicketKind::Exit); });
    connect(m_ui->AdvGlowButton9, &QPushButton::clicked, this, [this] { testPrint(TicketKind::Entry); });
    connect(m_ui->AdvGlowButton3, &QPushButton::clicked, this, &TFisAyarDlg::AdvGlowButton3Click);
    connect(m_ui->AdvGlowButton4, &QPushButton::clicked, this, &TFisAyarDlg::AdvGlowButton4Click);
    connect(m_ui->AdvGlowButton1, &QPushButton::clicked, this, &QWidget::close);
    connect(m_ui->AdvGlowButton2, &QPushButton::clicked, this, [this] {
        if (m_ctx.showHelp)
            m_ctx.showHelp(HelpContext);
    });
    connect(m_ui->AdvOfficeComboBox1, &QComboBox::currentTextChanged, this, [this] {
        if (!m_loading)
            m_ui->AdvGlowButton3->setEnabled(true);
    });
    // AdvGlowButton3 serves both pages but saves only the active template and then disables
    // itself. With both templates edited, saving the exit page turns the button off; changing to
    // the entry page finds its textChanged still set and turns it on again.
    connect(m_ui->PageControl1, &QTabWidget::currentChanged, this, [this] {
        removeOverlay(TicketKind::Exit);
        removeOverlay(TicketKind::Entry);
        if (page(activeKind()).textChanged)
            m_ui->AdvGlowButton3->setEnabled(true);
    });

    m_loading = false;
    // Timer1Timer stops the timer when it fires. From then on an inactive timer tells
    // loadTemplates and the margin handler that they may indent at once.
    Timer1 = m_kit.deferLoading(400, [this] { Timer1Timer(); });
}

// Defined here because Page and Ui::TFisAyarDlg are complete types only in this file, and deleting
// them needs the complete type.
TFisAyarDlg::~TFisAyarDlg() = default;

TFisAyarDlg::Page &TFisAyarDlg::page(TicketKind kind)
{
    return kind == TicketKind::Exit ? *m_exit : *m_entry;
}

const TFisAyarDlg::Page &TFisAyarDlg::page(TicketKind kind) const
{
    return kind == TicketKind::Exit ? *m_exit : *m_entry;
}

QTextEdit *TFisAyarDlg::editor(TicketKind kind) const
{
    return page(kind).memo;
}

QLabel *TFisAyarDlg::overlay(TicketKind kind) const
{
    return page(kind).overlay;
}

// Tab 0 is the exit page and any other index counts as the entry page, so the tabs of the form
// must keep the order that setCaptions labels.
TicketKind TFisAyarDlg::activeKind() const
{
    return m_ui->PageControl1->currentIndex() == 0 ? TicketKind::Exit : TicketKind::Entry;
}

bool TFisAyarDlg::rightToLeft() const
{
    return IsRightToLeftLanguage(m_ctx.settings.language.DilName);
}

void TFisAyarDlg::setCaptions()
{
    const LanguageTable &t = m_ctx.session.StrDil;
    ApplyCaptions(this, t, Captions);
    // One blank slot is enough to fall back to the whole design text, so a half-translated phrase
    // never appears. For {54, 138, 150} with slot 138 blank, the tab reads "CIKIŞ FİŞ FORMU" and
    // not the texts of the other two slots.
    const auto text = [&t](std::initializer_list<int> slotNumbers, const char *design) {
        for (int slot : slotNumbers) {
            if (t.at(slot).trimmed().isEmpty())
                return QString::fromUtf8(design);
        }
        return t.join(slotNumbers);
    };
    m_ui->PageControl1->setTabText(0, text({54, 138, 150}, "CIKIŞ FİŞ FORMU"));
    m_ui->PageControl1->setTabText(1, text({53, 138, 150}, "GİRİŞ FİŞ FORMU"));
    m_ui->Label14->setText(QStringLiteral("1. ") + text({123, 124}, "Font Boyutu") + QStringLiteral(" : "));
    m_ui->Label15->setText(QStringLiteral("2. ") + text({123, 124}, "Font Boyutu") + QStringLiteral(" : "));
    m_ui->AdvGlowButton13->setText(QStringLiteral("1. ") + text({123}, "Font"));
    m_ui->AdvGlowButton14->setText(QStringLiteral("2. ") + text({123}, "Font"));
    m_ui->RadioButton1->setText(QStringLiteral("DOS LPT"));
    m_ui->RadioButton2->setText(QStringLiteral("WinPrint"));
}

void TFisAyarDlg::showValues()
{
    const TicketPrintSettings &s = m_ctx.settings.ticketPrint;
    m_ui->RadioButton1->setChecked(s.PRaporLpt);
    m_ui->RadioButton2->setChecked(!s.PRaporLpt);
    // Settings with C in their name go to the exit page's controls and those with G to the entry
    // page's. The pairing must agree with the one in the constructor's Page objects, or a save
    // would store a value under the other ticket.
    m_ui->AdvSpinEdit1->setValue(s.FisSol_C1);
    m_ui->AdvSpinEdit2->setValue(s.FisSol_G1);
    m_ui->AdvSpinEdit10->setValue(s.FisAra);
    m_ui->AdvSpinEdit11->setValue(s.FisFont1);
    m_ui->AdvSpinEdit12->setValue(s.FisFont2);
    m_ui->AdvSpinEdit13->setValue(s.FisUst);
    m_ui->AdvSpinEdit_GM->setValue(s.FisGMax);
    m_ui->AdvSpinEdit_CM->setValue(s.FisCMax);
    m_ui->AdvSpinEdit3->setValue(s.Fis_CR_Ust);
    m_ui->AdvSpinEdit4->setValue(s.Fis_CR_Sol);
    m_ui->AdvSpinEdit5->setValue(s.Fis_GR_Ust);
    m_ui->AdvSpinEdit6->setValue(s.Fis_GR_Sol);
    for (const auto &[image, path] :
         {std::pair{m_ui->Image1, s.Fis_CR_Resim}, std::pair{m_ui->Image2, s.Fis_GR_Resim}}) {
        // A picture that is gone leaves the image empty; its path stays for the next save.
        image->setToolTip(path);
        image->setPixmap(QFileInfo::exists(path) ? QPixmap(path) : QPixmap());
    }
    m_ui->CheckBox1->setChecked(s.Fis_C_Resim);
    m_ui->CheckBox2->setChecked(s.Fis_G_Resim);
    // addItems appends to the list, so running this method a second time would list the printers
    // twice.
    m_ui->AdvOfficeComboBox1->addItems(QPrinterInfo::availablePrinterNames());
    // Set after the list is filled, because adding items to an empty box selects the first one. As
    // free text it can also show a stored printer that is no longer installed.
    m_ui->AdvOfficeComboBox1->setEditText(s.SeciliYazici.isEmpty() ? QPrinterInfo::defaultPrinterName()
                                                                   : s.SeciliYazici);
    for (Page *p : {m_exit.get(), m_entry.get()})
        p->save->hide();
}

// The edit actions work directly on the memo, so what they change reaches textEdited through
// textChanged just as typing does. Saving under another name goes through saveAs with the kind of
// this bar's page, whichever tab is active.
void TFisAyarDlg::buildToolBar(TicketKind kind)
{
    QWidget *host = kind == TicketKind::Exit ? m_ui->ActionToolBar1Host : m_ui->ActionToolBar2Host;
    auto *bar = new QToolBar(host);
    bar->setObjectName(kind == TicketKind::Exit ? QStringLiteral("ActionToolBar1")
                                                : QStringLiteral("ActionToolBar2"));
    host->layout()->addWidget(bar);
    QTextEdit *memo = page(kind).memo;
    const QString dil = m_ctx.settings.language.DilName;
    auto text = [&dil](ProgramText t) { return ProgramTextFor(t, dil); };
    bar->addAction(text(ProgramText::EditSaveAs), this, [this, kind] { saveAs(kind); });
    bar->addAction(text(ProgramText::EditPrinterSetup), this, [this] {
        if (m_ctx.printerSetup)
            m_ctx.printerSetup();
    });
    // textCursor() returns a copy, but removing through it still edits the document; without a
    // selection nothing happens.
    bar->addAction(text(ProgramText::EditDelete), memo, [memo] { memo->textCursor().removeSelectedText(); });
    bar->addAction(text(ProgramText::EditUndo), memo, &QTextEdit::undo);
    bar->addAction(text(ProgramText::EditSelectAll), memo, &QTextEdit::selectAll);
    bar->addAction(text(ProgramText::EditPaste), memo, &QTextEdit::paste);
    bar->addAction(text(ProgramText::EditCopy), memo, &QTextEdit::copy);
    bar->addAction(text(ProgramText::EditCut), memo, &QTextEdit::cut);
}

// Replaces the whole text without marking it as edited, since textChanged arrives while m_loading
// is set. A caller that wants the page to count as unsaved sets textChanged itself. setPlainText
// also clears the undo history, so undo cannot bring back the text from before.
void TFisAyarDlg::setEditorLines(TicketKind kind, const QStringList &fileLines)
{
    Page &p = page(kind);
    // The previous value is restored afterwards, not simply false, so a call made while loading is
    // already under way does not end that loading early.
    const bool wasLoading = std::exchange(m_loading, true);
    if (rightToLeft()) {
        QTextOption option = p.memo->document()->defaultTextOption();
        option.setTextDirection(Qt::RightToLeft);
        p.memo->document()->setDefaultTextOption(option);
    }
    p.memo->setPlainText(TemplateEditing::toEditor(fileLines, rightToLeft()));
    m_loading = wasLoading;
}

// Turns the editor's text back into file lines. Saving, saving under another name and test
// printing all take their lines from here, so they work on the same template.
QStringList TFisAyarDlg::editorLines(TicketKind kind) const
{
    return TemplateEditing::fromEditor(page(kind).memo->toPlainText(), rightToLeft());
}

void TFisAyarDlg::loadTemplates()
{
    for (Page *p : {m_exit.get(), m_entry.get()}) {
        // Edits not saved yet are not thrown away by showing the window again.
        if (p->textChanged)
            continue;
        removeOverlay(p->kind);
        // Emptied first, so that a file that cannot be read leaves an empty editor and not the
        // text shown before.
        setEditorLines(p->kind, {});
        if (const auto lines = TicketTemplates::readAll(m_setup.templatePath(p->kind)))
            setEditorLines(p->kind, *lines);
        // While Timer1 is still running, Timer1Timer will indent both pages, so doing it here is
        // not needed.
        if (!Timer1->isActive())
            indentPage(p->kind);
    }
}

// Applies the page's left margin to the editor's lines and tells whether the text changed.
// m_loading is set during the replacement, so whether the change counts as an edit is up to the
// caller: the margin handler passes it on to textEdited, while loadTemplates and Timer1Timer
// ignore it.
bool TFisAyarDlg::indentPage(TicketKind kind)
{
    Page &p = page(kind);
    const QStringList lines = p.memo->toPlainText().split(QLatin1Char('\n'));
    const QStringList indented = TemplateEditing::indent(lines, p.left->value());
    // Text that already has the right indentation is not replaced, which leaves the caret where it
    // is and adds no undo step.
    if (indented == lines)
        return false;
    // One edit, so that undo takes the indentation back at once.
    const bool wasLoading = std::exchange(m_loading, true);
    QTextCursor cursor(p.memo->document());
    cursor.select(QTextCursor::Document);
    cursor.insertText(indented.join(QLatin1Char('\n')));
    m_loading = wasLoading;
    return true;
}

// The results of indentPage are dropped, so the first indentation marks nothing as unsaved, and
// closing the window straight afterwards does not ask.
void TFisAyarDlg::Timer1Timer()
{
    Timer1->stop();
    indentPage(TicketKind::Entry);
    indentPage(TicketKind::Exit);
}

void TFisAyarDlg::textEdited(TicketKind kind)
{
    if (m_loading)
        return;
    page(kind).textChanged = true;
    m_ui->AdvGlowButton3->setEnabled(true);
}

void TFisAyarDlg::pageChanged(TicketKind kind)
{
    if (!m_loading)
        page(kind).save->show();
}

// Puts a placeholder or tag into the active page's template. TemplateEditing works out the new
// text and caret, and the document is then replaced as a whole in one edit. m_loading is not set
// here, so the replacement reaches textEdited and marks the page as unsaved.
void TFisAyarDlg::insertText(const QString &text)
{
    const TicketKind kind = activeKind();
    removeOverlay(kind);
    QTextEdit *memo = page(kind).memo;
    // Only the caret position is handed over, so selected text is not replaced by the tag. The
    // position fits the plain text as an index because each paragraph end counts as one character
    // in both.
    const TemplateEditing::Insertion done =
        TemplateEditing::insertAtCaret(memo->toPlainText(), memo->textCursor().position(), text);
    QTextCursor cursor(memo->document());
    cursor.select(QTextCursor::Document);
    cursor.insertText(done.text);
    cursor.setPosition(done.caret);
    // The edit was made through a separate cursor, so the memo must be given the new caret. The
    // focus, which a click may have moved to the button, goes back as well, and typing can
    // continue after the tag.
    memo->setTextCursor(cursor);
    memo->setFocus();
    m_ui->AdvGlowButton3->setEnabled(true);
}

// Saves in two steps, shared settings first and then the active page's template. If the first step
// fails, the template is not attempted. If only the second fails, the shared settings are already
// stored, while the button stays enabled and the page stays marked, so the save can be repeated.
void TFisAyarDlg::AdvGlowButton3Click()
{
    TicketSetupShared shared;
    shared.raw = m_ui->RadioButton1->isChecked();
    shared.FisAra = m_ui->AdvSpinEdit10->value();
    shared.FisFont1 = m_ui->AdvSpinEdit11->value();
    shared.FisFont2 = m_ui->AdvSpinEdit12->value();
    shared.FisUst = m_ui->AdvSpinEdit13->value();
    shared.printer = m_ui->AdvOfficeComboBox1->currentText();
    if (!m_setup.saveShared(shared)) {
        message(QStringLiteral("Ayarlar kaydedilemedi: ayar dosyası yazılamadı."));
        return;
    }
    if (m_ctx.setPanelText) {
        m_ctx.setPanelText(14,
                           QStringLiteral("<BODY BGCOLOR=\"clBlue\"><FONT color=\"clInfoBk\"><B><center>") +
                               shared.printer + QStringLiteral("</center></B></FONT></BODY>"));
    }

    const TicketKind kind = activeKind();
    // Has to be a reference: saveTemplate fills the session's own list through it, and a copy
    // would leave that list with the old lines.
    QStringList &memory = kind == TicketKind::Exit ? m_ctx.session.PRsatir_C : m_ctx.session.PRsatir_G;
    QString error;
    if (!m_setup.saveTemplate(kind, editorLines(kind), memory, &error)) {
        message(error);
        message(QStringLiteral("Dosya kaydedilemedi!"));
        return;
    }
    // Only the page just written loses its mark; unsaved text on the other one is still found by
    // the tab handler and by hasUnsavedChanges.
    page(kind).textChanged = false;
    m_ui->AdvGlowButton3->setEnabled(false);
}

TicketSetupPage TFisAyarDlg::pageValues(TicketKind kind) const
{
    const Page &p = page(kind);
    TicketSetupPage v;
    v.left = p.left->value();
    v.logoTop = p.logoTop->value();
    v.logoLeft = p.logoLeft->value();
    v.rtlWidth = p.rtlWidth->value();
    v.logoFile = p.image->toolTip();
    v.logo = p.logo->isChecked();
    return v;
}

// After a failed write the button stays visible, so the page still counts as unsaved and the
// operator can try again.
void TFisAyarDlg::savePage(TicketKind kind)
{
    if (!m_setup.savePage(kind, pageValues(kind))) {
        message(QStringLiteral("Ayarlar kaydedilemedi: ayar dosyası yazılamadı."));
        return;
    }
    page(kind).save->hide();
}

void TFisAyarDlg::AdvGlowButton4Click()
{
    const TicketKind kind = activeKind();
    removeOverlay(kind);
    setEditorLines(kind,
                   kind == TicketKind::Exit ? TemplateEditing::sampleExit() : TemplateEditing::sampleEntry());
    // Not saved until "KAYDET": closing asks first.
    page(kind).textChanged = true;
}

void TFisAyarDlg::saveAs(TicketKind kind)
{
    const QString folder = m_ctx.paths.FileRegD + QStringLiteral("/Label");
    QString name;
    // An empty name means different things in the two branches. From the window's own dialog it is
    // a cancel and ends quietly; from the callback it falls through to the check below, which
    // reports the missing name.
    if (m_ctx.chooseSaveFile) {
        name = m_ctx.chooseSaveFile(folder, SaveAsFilter);
    } else {
        name = ChooseSaveFile(this, folder, SaveAsFilter);
        if (name.isEmpty())
            return;
    }
    if (name.trimmed().isEmpty()) {
        message(QStringLiteral("Dosya ismi Verilmedi\r\nKayit Edemiyor"));
        return;
    }
    QString error;
    // Writes a separate file and leaves textChanged as it is, so the language's own template still
    // counts as unsaved.
    if (!TicketSetup::saveTemplateAs(name, editorLines(kind), &error)) {
        message(error);
        message(QStringLiteral("Dosya kaydedilemedi!"));
    }
}

// Collects the page layout for a test print from the controls, so margins, fonts and logo position
// can be tried before they are saved. The exception is rtlStep, which comes from the stored
// settings.
TicketPage TFisAyarDlg::testPage(TicketKind kind) const
{
    const Page &p = page(kind);
    TicketPage tp;
    tp.top = m_ui->AdvSpinEdit13->value();
    tp.lineStep = m_ui->AdvSpinEdit10->value();
    tp.left = p.left->value();
    tp.fontSize1 = m_ui->AdvSpinEdit11->value();
    tp.fontSize2 = m_ui->AdvSpinEdit12->value();
    tp.rtlWidth = p.rtlWidth->value();
    tp.rtlStep = m_ctx.settings.ticketPrint.FisAra;
    tp.logoFile = p.image->toolTip();
    // The check box alone is not enough: without a loaded picture, for example when the stored
    // file is gone, the ticket is printed with no logo.
    tp.logo = p.logo->isChecked() && !p.image->pixmap().isNull();
    tp.logoLeft = p.logoLeft->value();
    tp.logoTop = p.logoTop->value();
    tp.testShift = true;
    tp.maxLines = -1;
    return tp;
}

TicketPrinter &TFisAyarDlg::ticketPrinter()
{
    return m_ownPrinter.printer(m_ctx.printer);
}

void TFisAyarDlg::testPrint(TicketKind kind)
{
    // The template as it will be stored, so that the test shows what the tickets will show.
    const TestPrintResult r = m_setup.testPrint(ticketPrinter(), kind, editorLines(kind), testPage(kind),
                                                m_ui->AdvOfficeComboBox1->currentText(), rightToLeft());
    // After a failed print its error is the only message. A copy that could not be written is
    // reported only when the print itself succeeded.
    if (!r.print.ok) {
        message(r.print.error);
        return;
    }
    if (!r.fileError.isEmpty()) {
        message(r.fileError);
        message(QStringLiteral("Dosya kaydedilemedi!"));
    }
}

// Fills one text with the sample values and the test printer's profile. CFisNo is only read for
// the sample ticket number, so the counter does not advance.
QString TFisAyarDlg::YazdirmaList(const QString &Yazi) const
{
    return TicketFiller::YazdirmaList(
        Yazi, TicketFillProfile::testPrinter(),
        TicketValues::testSamples(QString::number(m_ctx.settings.counters.CFisNo),
                                  QDateTime::currentDateTime()));
}

// Puts the chosen picture and its path on the page's image and shows the page's save button; the
// settings change only when savePage runs. An empty path is a cancelled choice and changes
// nothing.
void TFisAyarDlg::chooseLogo(TicketKind kind)
{
    const QString path =
        m_ctx.choosePicture
            ? m_ctx.choosePicture()
            : ChooseOpenFile(this, QString(), QStringLiteral("Resim|*.png;*.jpg;*.jpeg;*.bmp"));
    if (path.isEmpty())
        return;
    const QPixmap picture(path);
    // Checked before the page is touched, so a file that is not a readable picture leaves the
    // previous logo and path in place.
    if (picture.isNull()) {
        message(QStringLiteral("Resim okunamadı: ") + path);
        return;
    }
    Page &p = page(kind);
    p.image->setPixmap(picture);
    p.image->setToolTip(path);
    p.save->show();
}

// Can be called at any time, with or without an overlay: deleting a null pointer does nothing, and
// the QPointer clears itself once the label is gone.
void TFisAyarDlg::removeOverlay(TicketKind kind)
{
    Page &p = page(kind);
    delete p.overlay;
}

// Lays the page's logo over its editor as a preview. The old label is removed first, so a page has
// at most one. Being a child of the viewport, the label is positioned relative to the visible text
// area.
void TFisAyarDlg::showLogo(TicketKind kind)
{
    removeOverlay(kind);
    Page &p = page(kind);
    auto *label = new QLabel(p.memo->viewport());
    label->setObjectName(kind == TicketKind::Exit ? QStringLiteral("LogoOverlay1")
                                                  : QStringLiteral("LogoOverlay2"));
    label->setPixmap(p.image->pixmap());
    label->adjustSize();
    // The spin box values are taken as pixels: a left of 30 and a top of 10 put the label's corner
    // at (30, 10).
    label->move(p.logoLeft->value(), p.logoTop->value());
    label->show();
    p.overlay = label;
}

bool TFisAyarDlg::hasUnsavedChanges() const
{
    for (const Page *p : {m_exit.get(), m_entry.get()}) {
        // isHidden() tells whether the button itself was hidden. isVisible() would also be false
        // for a button on the tab that is not in front, and that page's unsaved values would be
        // missed.
        if (p->textChanged || !p->save->isHidden())
            return true;
    }
    // Covers what no page records, such as another printer chosen in AdvOfficeComboBox1, which
    // only enables this button.
    return m_ui->AdvGlowButton3->isEnabled();
}

// Goes to the context's callback when one is set, otherwise to a dialog of this window. The
// confirmation and the file choices are handled the same way.
void TFisAyarDlg::message(const QString &text)
{
    if (m_ctx.showMessage)
        m_ctx.showMessage(text);
    else
        ShowPlainMessage(text, this);
}

// Asks only when something is unsaved; a refusal ignores the event, and the window stays open with
// its overlays. Agreeing does not clear the marks, so if this same window is shown again,
// loadTemplates keeps the edited text.
void TFisAyarDlg::closeEvent(QCloseEvent *event)
{
    if (hasUnsavedChanges()) {
        const bool close =
            m_ctx.confirm ? m_ctx.confirm(UnsavedQuestion) : ConfirmEvetVazgec(UnsavedQuestion, this);
        if (!close) {
            event->ignore();
            return;
        }
    }
    removeOverlay(TicketKind::Exit);
    removeOverlay(TicketKind::Entry);
    event->accept();
}
