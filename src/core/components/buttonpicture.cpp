/*
 * Turns a shared picture name or an action name into a resource path, and puts that picture and a
 * hint on a button. A picture name goes through a table to an action, and the action to a PNG
 * under :/buttons/, so both ways in end at the same existence check. The picture path, title and
 * notes of a hint are kept as dynamic properties on the button itself. SetButtonHint reads the
 * earlier title and notes back from there before it decides what to keep.
 */
#include "buttonpicture.h"

#include "buttonhinttexts.h"

#include <QAbstractButton>
#include <QFile>
#include <QHash>
#include <QToolButton>

namespace {

const char kTitleProperty[] = "tovreltHintTitle";
const char kNotesProperty[] = "tovreltHintNotes";
const char kPictureProperty[] = "tovreltHintPicture";

// Shared picture names (lower case) and the action each one shows. Pictures that are not button
// glyphs (backgrounds, logos, camera views) are not listed.
const QHash<QString, QString> &pictureActions()
{
    // Built once, at the first call, and shared by later ones. The keys must be lower case,
    // because the name is lowered before the lookup.
    static const QHash<QString, QString> table = [] {
        const std::pair<const char *, const char *> pairs[] = {
            {"img_g", "entry"},
            {"img_c", "exit"},
            {"img_r", "report"},
            {"imgayar", "settings"},
            {"imageayar", "settings"},
            {"image_ayar", "settings"},
            {"imagehelp", "help"},
            {"imgkapat", "close"},
            {"imgvaz", "close"},
            {"imgok", "ok"},
            {"image_ok_k", "ok"},
            {"image_kayit", "ok"},
            {"imgsave", "save"},
            {"imagesave1", "save"},
            {"imagesil", "delete"},
            {"imagesil_k", "delete"},
            {"image_kg_k", "delete"},
            {"image_update", "update"},
            {"img_tanitim", "new"},
            {"image_dosya_k", "open"},
            {"imgaktar", "transfer"},
            {"imgara", "find"},
            {"imgbul", "find"},
            {"image_bul_k", "find"},
            {"imgclear", "clear"},
            {"imgprint", "print"},
            {"imgfis", "print"},
            {"image6", "print"},
            {"imageprinterset", "printer"},
            {"img_excel", "excel"},
            {"img_html", "html"},
            {"img_p", "html"},
            {"imgpdf", "pdf"},
            {"img_word", "text"},
            {"img_k", "camera"},
            {"image_cek", "camera"},
            {"imagekamera", "video"},
            {"imageki", "video"},
            {"imagekw", "video"},
            {"image_c1", "connect"},
            {"image_c2", "disconnect"},
            {"image_port", "port"},
            {"imagerfid", "rfid"},
            {"image_www", "web"},
            {"image_wwwclick", "web"},
            {"image_web", "web"},
            {"image3", "collapse"},
            {"image4", "expand"},
            {"imgmaraba", "truck"},
            {"imgkamiyon", "truck"},
            {"imgdingil", "axle"},
            {"image11", "axle"},
            {"image10", "scale"},
        };
        QHash<QString, QString> h;
        for (const auto &[name, action] : pairs)
            h.insert(QLatin1String(name), QLatin1String(action));
        return h;
    }();
    return table;
}

// Title and notes are escaped, so a "<" in them shows as a character; the picture path goes in as
// it stands. With neither title nor notes the result is empty, and the button then has no tooltip
// rather than one with a lone picture.
QString hintHtml(const QString &picture, const QString &title, const QStringList &notes)
{
    QString text;
    if (!title.isEmpty())
        text += QStringLiteral("<b>") + title.toHtmlEscaped() + QStringLiteral("</b>");
    for (const QString &note : notes) {
        if (!text.isEmpty())
            text += QStringLiteral("<br>");
        text += note.toHtmlEscaped();
    }
    if (text.isEmpty())
        return {};
    return QStringLiteral("<table><tr><td valign=\"top\"><img src=\"") + picture +
           QStringLiteral("\" width=\"32\" height=\"32\"></td><td>") + text +
           QStringLiteral("</td></tr></table>");
}

} // namespace

ButtonPicture ButtonPicture::named(const QString &imageName)
{
    // "imgVaz" is lowered to "imgvaz", gives "close" and ends at :/buttons/close.png. A name that
    // is not listed gives an empty string and so a null picture.
    const QString action = pictureActions().value(imageName.toLower());
    if (action.isEmpty())
        return {};
    return ButtonPicture::action(action);
}

ButtonPicture ButtonPicture::action(const QString &actionName)
{
    const QString path = QStringLiteral(":/buttons/") + actionName.toLower() + QStringLiteral(".png");
    // A picture that is not null therefore names a resource that was found when it was made;
    // callers need to test only for null.
    if (actionName.isEmpty() || !QFile::exists(path))
        return {};
    return ButtonPicture(path);
}

QIcon ButtonPicture::icon() const
{
    return isNull() ? QIcon() : QIcon(m_resource);
}

void SetButtonPicture(const ButtonPicture &image, QAbstractButton *button)
{
    if (button == nullptr || image.isNull())
        return;
    button->setIcon(image.icon());
}

void SetButtonHint(const ButtonPicture &image, QAbstractButton *button, const QString &key, bool glyphOnTop,
                   const QString &language)
{
    if (button == nullptr || image.isNull())
        return;
    // Only tool buttons can place the glyph; on another kind of button `glyphOnTop` has no effect.
    if (auto *tool = qobject_cast<QToolButton *>(button))
        tool->setToolButtonStyle(glyphOnTop ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextBesideIcon);

    // Read before the properties are overwritten below: these are the values of the previous call.
    // A button that never had a hint gives an empty title and no notes, and those are what a
    // missing key or language then keeps.
    QString title = ButtonHintTitle(button);
    QStringList notes = ButtonHintNotes(button);
    const ButtonHintLookup hint = LookupButtonHint(key, language);
    if (!hint.knownKey) {
        title.clear();
    } else if (hint.knownLanguage) {
        title = hint.text.title;
        notes = hint.text.notes;
    } else {
        notes.clear();
    }
    // All three are stored even when empty, so the next call starts from the same values the
    // tooltip was built from.
    button->setProperty(kPictureProperty, image.resourcePath());
    button->setProperty(kTitleProperty, title);
    button->setProperty(kNotesProperty, notes);
    button->setToolTip(hintHtml(image.resourcePath(), title, notes));
}

QString ButtonHintTitle(const QAbstractButton *button)
{
    return button ? button->property(kTitleProperty).toString() : QString();
}

QStringList ButtonHintNotes(const QAbstractButton *button)
{
    return button ? button->property(kNotesProperty).toStringList() : QStringList();
}

QString ButtonHintPicture(const QAbstractButton *button)
{
    return button ? button->property(kPictureProperty).toString() : QString();
}
