#pragma once

#include <QString>
#include <array>
#include <initializer_list>

// The language table `StrDil`: the interface texts of the current language by slot number
// (1..200; slot 0 is never filled). Loading only overwrites the slots a file sets, so a slot the
// new language lacks keeps the text of the language loaded before it.
class LanguageTable
{
public:
    static constexpr int SlotCount = 201;
    static constexpr int LastSlot = SlotCount - 1;

    // The text of a slot; a number outside 0..200 gives an empty text.
    QString operator[](int slot) const;
    QString at(int slot) const { return (*this)[slot]; }
    // Stores a text; numbers outside 1..200 are ignored.
    void set(int slot, const QString &text);

    // The slots' texts joined by single blanks, the way composite captions are built ("79 53").
    QString join(std::initializer_list<int> numbers) const;
    // A menu caption: "&" in front of join(numbers).
    QString menu(std::initializer_list<int> numbers) const;

private:
    std::array<QString, SlotCount> m_texts;
};
