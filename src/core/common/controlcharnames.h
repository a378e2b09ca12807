#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The names of the control characters 0 to 32 ("<NUL>" .. "<SPC>") as the frame start and stop
// lists offer them, and the character each stands for.
namespace ControlCharNames {

// The 33 names in code order.
const QStringList &names();
// The code of a name (any letter case), or nothing for any other text.
std::optional<int> codeOf(const QString &text);
// A stored frame string: a control name is kept whole (upper case); any other text is cut to its
// first two characters.
QString storedMarker(const QString &text);

} // namespace ControlCharNames
