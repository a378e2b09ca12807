/*
 * Translates between control characters and their bracketed names by list position: the index of a
 * name is its character code, so <STX> is 2 and <SPC> is 32. Inserting or reordering names would
 * shift the codes.
 */
#include "controlcharnames.h"

namespace ControlCharNames {

const QStringList &names()
{
    static const QStringList list = {
        QStringLiteral("<NUL>"), QStringLiteral("<SOH>"), QStringLiteral("<STX>"), QStringLiteral("<ETX>"),
        QStringLiteral("<EOT>"), QStringLiteral("<ENQ>"), QStringLiteral("<ACK>"), QStringLiteral("<BEL>"),
        QStringLiteral("<BS>"),  QStringLiteral("<TAB>"), QStringLiteral("<LF>"),  QStringLiteral("<VT>"),
        QStringLiteral("<FF>"),  QStringLiteral("<CR>"),  QStringLiteral("<SO>"),  QStringLiteral("<SI>"),
        QStringLiteral("<DLE>"), QStringLiteral("<DC1>"), QStringLiteral("<DC2>"), QStringLiteral("<DC3>"),
        QStringLiteral("<DC4>"), QStringLiteral("<NAK>"), QStringLiteral("<SYN>"), QStringLiteral("<ETB>"),
        QStringLiteral("<CAN>"), QStringLiteral("<EM>"),  QStringLiteral("<SUB>"), QStringLiteral("<ESC>"),
        QStringLiteral("<FS>"),  QStringLiteral("<GS>"),  QStringLiteral("<RS>"),  QStringLiteral("<US>"),
        QStringLiteral("<SPC>")};
    return list;
}

std::optional<int> codeOf(const QString &text)
{
    // The brackets are part of the match but case is not: "<cr>" gives 13, "CR" gives no code.
    const qsizetype i = names().indexOf(text.toUpper());
    if (i < 0)
        return std::nullopt;
    return static_cast<int>(i);
}

QString storedMarker(const QString &text)
{
    if (const std::optional<int> code = codeOf(text))
        return names().at(*code);
    // Text that is no known name keeps at most its first two characters, so "ABC" becomes "AB".
    return text.left(2);
}

} // namespace ControlCharNames
