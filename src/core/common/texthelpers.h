#pragma once

#include "formatsettings.h"

#include <QDateTime>
#include <QList>
#include <QString>

// Plain text, number and plate helpers shared by the windows. None of them keeps state.

// --- Plates ---

// The one form in which plates are compared and stored: blanks removed, one blank before every
// change between a digit run and a non-digit run, upper case. A plate that begins with a letter
// begins with one blank (" AB 123"); stored plates have that form, so it is not trimmed.
QString NormalizePlateText(const QString &text);

// --- Number texts ---

// Removes leading "0" characters; a result that is empty after trimming is "0".
QString StripLeadingZeros(const QString &text);
// Groups an integer text by "." every three characters from the right ("9876543" -> "9.876.543").
// A leading sign stays in front. Texts holding "." or "," come back unchanged; a text of 16 or
// more characters (sign not counted) gives "0".
QString GroupThousands(const QString &text);
// A weight in kilograms as every grid, page, label, footer and export shows it: the whole
// kilograms grouped by "." and the decimals the value has (up to grams) after ",":
// 15940 -> "15.940", 11029.25 -> "11.029,25", 2000.8 -> "2.000,8", -1500 -> "-1.500".
QString FormatWeight(double kg);
// Money text of a number written with "." as decimal separator: the integer part grouped with the
// thousands separator, then (with decimals) the decimal separator and at most four decimals, or
// ".00" for a whole number. An integer part of zero gives the integer part alone ("0.75" -> "0");
// without decimals zero gives an empty text. When the integer part is no integer, *ok is set to
// false and the result is empty.
QString FormatMoneyText(const QString &text, bool withDecimals, bool *ok = nullptr,
                        const FormatSettings &format = {});
// The integer part (toward zero) of the value as its shortest text shows it (15 significant
// digits, so 2.9999999999999996 gives 3).
qint64 RealToIntViaText(double value);
// Not empty after trimming, and every character is "0" to "9".
bool IsDigitsOnly(const QString &text);
// A plain decimal number: digits, at most one leading "-", at most one decimal separator, at
// least one digit, nothing else (no blanks).
bool IsDecimalText(const QString &text, const FormatSettings &format = {});
// Removes the first four "." characters (four-part version numbers compared as integers).
QString RemoveDots(const QString &text);
// Removes the first ".", then the first ",", then the first blank (one of each at most).
QString RemoveSeparatorsOnce(const QString &text);

// --- Time stamps for file names ---

// "yyMMddhhmmss" (short year) or "yyyyMMddhhmmss" of `now`.
QString TimestampDigits(bool shortYear, const QDateTime &now = QDateTime::currentDateTime());
// "MM_yyyy" of `today` (December 2026 gives "12_2026").
QString MonthYearStamp(const QDate &today = QDate::currentDate());

// --- Dot-matrix ticket printer ---

// Replaces each Turkish letter by the character whose code is the letter's code in code page 857
// (the raw ticket writer puts that code in as one byte); "I" and "i" and every other character stay.
QString ToDosTurkish(const QString &text);

// --- Mechanical text functions ---

QString PadLeftBlanks(const QString &text, int width);
// n blanks in front; a text that is empty after trimming gives an empty text.
QString PrefixSpaces(const QString &text, int n);
// Every occurrence replaced, letter case ignored.
QString ReplaceAllText(const QString &text, const QString &oldText, const QString &newText);
// The trimmed text begins with the prefix (both upper-cased when ignoring case).
bool StartsWithText(const QString &text, const QString &prefix, bool ignoreCase);
// Right-to-left tickets read "value : label": a line of exactly one ":" ("Plaka: 34 ABC") becomes
// the trimmed value, " : ", the trimmed label ("34 ABC : Plaka"). A line without ":" or with more
// than one (a time such as 10:42) stays as it is.
QString SwapColonSides(const QString &line);
// SwapColonSides on every line of a text; the line breaks stay where they are.
QString SwapColonSidesInText(const QString &text);
// The caption without its first "&" (the accelerator mark).
QString RemoveAmpersand(const QString &caption);
QString BoolToOkText(bool flag);
QString BoolToDigit(bool flag);
// Two upper-case hexadecimal digits.
QString ByteToHex(quint8 value);
// The largest value (the first of equal ones); 0 for an empty list.
double MaxOfReals(const QList<double> &values);
// The largest value; 0 for an empty list.
qint64 MaxOfIntegers(const QList<qint64> &values);
// A part of a path, by key (letter case ignored): "AD" the file name (with or without its
// extension), "DIR" the folder without its trailing separator, "PATH" the folder with it, "EXT"
// the extension with its dot; any other key gives "HATALI BILGI". Both "/" and "\" separate folders.
QString FileNamePart(const QString &path, const QString &partKey, bool withExtension);
// The file name part is not empty after trimming and holds none of "/", "\" and ":".
bool IsValidFileName(const QString &text);
