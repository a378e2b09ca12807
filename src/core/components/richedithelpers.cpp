#include "richedithelpers.h"

#include "layoutrules.h"
#include "texthelpers.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTextOption>

namespace {

bool readUtf8(const QString &path, QString *text)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *text = QString::fromUtf8(file.readAll());
    // A byte order mark is not part of the text.
    if (text->startsWith(QChar(0xFEFF)))
        text->remove(0, 1);
    return true;
}

void setReadingDirection(QTextEdit *edit, Qt::LayoutDirection direction)
{
    QTextOption option = edit->document()->defaultTextOption();
    option.setTextDirection(direction);
    edit->document()->setDefaultTextOption(option);
}

} // namespace

bool LoadRichEditForLanguage(const QString &path, QTextEdit *richEdit, const QString &languageCode)
{
    QString text;
    if (richEdit == nullptr || !readUtf8(path, &text))
        return false;
    const RichEditLanguageStyle style = RichEditStyleForLanguage(languageCode);
    const Qt::LayoutDirection direction = style.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
    QFont font = richEdit->font();
    font.setFamily(QStringLiteral("Arial"));
    richEdit->setFont(font);
    richEdit->setLayoutDirection(direction);
    setReadingDirection(richEdit, direction);
    // Qt draws every script from Unicode; the character set is kept for callers that ask for it.
    richEdit->setProperty("charset", style.charset);
    richEdit->setPlainText(text.trimmed());
    return true;
}

bool LoadTemplateRightToLeft(const QString &path, QTextEdit *richEdit)
{
    QString text;
    if (richEdit == nullptr || !readUtf8(path, &text))
        return false;
    // Reading order only: the edit keeps its own layout, the lines read from the right.
    setReadingDirection(richEdit, Qt::RightToLeft);
    richEdit->setPlainText(text);
    SwapRichEditColonSides(richEdit);
    return true;
}

void SwapMemoColonSides(QPlainTextEdit *memo)
{
    if (memo != nullptr)
        memo->setPlainText(SwapColonSidesInText(memo->toPlainText()));
}

void SwapRichEditColonSides(QTextEdit *richEdit)
{
    if (richEdit != nullptr)
        richEdit->setPlainText(SwapColonSidesInText(richEdit->toPlainText()));
}
