/*
 * Keeps slot access within the array by checking the number on reads and writes, and builds
 * composite captions from those checked reads.
 */
#include "languagetable.h"

QString LanguageTable::operator[](int slot) const
{
    if (slot < 0 || slot > LastSlot)
        return {};
    return m_texts[static_cast<std::size_t>(slot)];
}

void LanguageTable::set(int slot, const QString &text)
{
    if (slot < 1 || slot > LastSlot)
        return;
    m_texts[static_cast<std::size_t>(slot)] = text;
}

QString LanguageTable::join(std::initializer_list<int> numbers) const
{
    QString result;
    bool first = true;
    for (int slot : numbers) {
        if (!first)
            result += QLatin1Char(' ');
        // A slot without text still gets its blank: numbers 79 and 53 with 79 empty give a leading
        // blank.
        result += (*this)[slot];
        first = false;
    }
    return result;
}

QString LanguageTable::menu(std::initializer_list<int> numbers) const
{
    return QLatin1Char('&') + join(numbers);
}
