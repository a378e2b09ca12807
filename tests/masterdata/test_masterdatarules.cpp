/*
 * Runs two tables of cases and one loop against the separator and position checks in SapLayout and
 * the typed-text checks in SettingsRules. Each `_data` slot fills rows that Qt Test feeds one by
 * one to the slot of the same name, which fetches them by column name. No window or database takes
 * part: the functions are called directly with text and numbers. A case belongs in a table row,
 * while the slots hold only what must be true of each row.
 */
#include "saplayout.h"
#include "settingsrules.h"
#include "testhome.h"

#include <QApplication>
#include <QtTest>

using SapError = SapLayout::Check::Error;

class TestMasterdataRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sapCheck_data();
    void sapCheck();
    void sapSeparatorChoicesArePrintable();
    void refusals_data();
    void refusals();
};

namespace {
// Positions from pairs of (field index 1..14, position).
QList<int> positions(std::initializer_list<std::pair<int, int>> placed)
{
    // Every field starts at 0, meaning not placed. {{2, 1}, {5, 3}} gives p[1] = 1 and p[4] = 3,
    // with the rest 0.
    QList<int> p(SapLayout::kFields, 0);
    // Field numbers count from 1 here but the list from 0, hence the minus one. The index is not
    // checked, so a row must keep to 1..14.
    for (const auto &[field, position] : placed)
        p[field - 1] = position;
    return p;
}
} // namespace

void TestMasterdataRules::sapCheck_data()
{
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QList<int>>("positions");
    QTest::addColumn<int>("error");
    // Index of the offending field counted from 0, or -1 when no single field is to blame.
    QTest::addColumn<int>("marked");
    QTest::addColumn<QString>("header");

    // The header follows the positions, not the field numbers: field 2 is first, field 5 second
    // and field 3 third.
    QTest::newRow("plate, quantity, ticket")
        << ";" << positions({{2, 1}, {5, 2}, {3, 3}}) << int(SapError::None) << -1 << "Plaka;NetKg;Fisno";
    // Positions 1 and 3 are taken and 2 is not, so the layout is refused and no header is built.
    QTest::newRow("gap at 2") << ";" << positions({{2, 1}, {5, 3}}) << int(SapError::Gap) << -1 << "";
    // Placing no field at all is accepted and is not a gap; it just gives an empty header.
    QTest::newRow("all zero") << "$" << positions({}) << int(SapError::None) << -1 << "";
    QTest::newRow("two-character separator")
        << "$|" << positions({{1, 2}, {14, 1}}) << int(SapError::None) << -1 << "GTarih$|Cins";
    // The leading blank belongs to the separator and must reach the header untrimmed, while a
    // separator of blanks alone is refused in the next row.
    QTest::newRow("separator with blanks kept")
        << " ;" << positions({{10, 1}, {12, 2}}) << int(SapError::None) << -1 << "Katntarci ;Gun";
    QTest::newRow("blank separator") << "   " << positions({{1, 1}}) << int(SapError::EmptySeparator) << -1
                                     << "";
    // The separator is checked even when no field is placed; compare "all zero", which passes with
    // the same positions.
    QTest::newRow("empty separator") << "" << positions({}) << int(SapError::EmptySeparator) << -1 << "";
    // Fields 1 and 13 share position 1, and fields 4 and 9 share position 2. The clash at position
    // 1 is the one reported, on its later field: 13, which is index 12.
    QTest::newRow("later duplicate marked")
        << ";" << positions({{1, 1}, {4, 2}, {9, 2}, {13, 1}}) << int(SapError::Duplicate) << 12 << "";
    QTest::newRow("nine fields")
        << "," << positions({{1, 9}, {2, 8}, {3, 7}, {4, 6}, {5, 5}, {6, 4}, {7, 3}, {8, 2}, {11, 1}})
        << int(SapError::None) << -1 << "CYer,SAd,SonKg,IlkKg,NetKg,Mu,Fisno,Plaka,Cins";
    // Position 10 gets no error of its own. With only position 1 filled before it, the result is a
    // gap.
    QTest::newRow("out of range") << ";" << positions({{1, 1}, {2, 10}}) << int(SapError::Gap) << -1 << "";
}

void TestMasterdataRules::sapCheck()
{
    QFETCH(QString, separator);
    QFETCH(QList<int>, positions);
    QFETCH(int, error);
    QFETCH(int, marked);
    QFETCH(QString, header);
    const SapLayout::Check check = SapLayout::validate(separator, positions);
    QCOMPARE(int(check.error), error);
    QCOMPARE(check.markedField, marked);
    QCOMPARE(check.header, header);
    QCOMPARE(check.SAPDeger.size(), SapLayout::kFields);
    // The error text must be empty exactly when ok() is true, so a caller may test either one.
    QCOMPARE(check.errorText().isEmpty(), check.ok());
}

void TestMasterdataRules::sapSeparatorChoicesArePrintable()
{
    const QStringList choices = SapLayout::separatorChoices();
    // The sum follows the four runs of ASCII punctuation: 15 from ! to /, 7 from : to @, 6 from [
    // to the backtick and 4 from { to ~, 32 in all.
    QCOMPARE(choices.size(), 15 + 7 + 6 + 4);
    QCOMPARE(choices.first(), QStringLiteral("!"));
    QCOMPARE(choices.last(), QStringLiteral("~"));
    for (const QString &c : choices) {
        QVERIFY(c.at(0).isPrint());
        QVERIFY(!c.at(0).isLetterOrNumber() && !c.at(0).isSpace());
    }
}

void TestMasterdataRules::refusals_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refused");

    // The counter check receives only the typed text, so it cannot compare with a current value:
    // up, same and down must all pass.
    QTest::newRow("counter up") << "counter"
                                << "120" << false;
    QTest::newRow("counter same") << "counter"
                                  << "119" << false;
    // A lower counter is asked about when saved, not refused here.
    QTest::newRow("counter down") << "counter"
                                  << "118" << false;
    QTest::newRow("counter text") << "counter"
                                  << "12a" << true;
    QTest::newRow("counter empty") << "counter"
                                   << "" << true;
    QTest::newRow("counter 10 digits") << "counter"
                                       << "1234567890" << true;
    // Zero is a valid octet but not a valid port, so the two lower limits differ.
    QTest::newRow("octet 0") << "octet"
                             << "0" << false;
    QTest::newRow("octet 255") << "octet"
                               << "255" << false;
    QTest::newRow("octet 256") << "octet"
                               << "256" << true;
    QTest::newRow("octet empty") << "octet"
                                 << "" << true;
    QTest::newRow("port 1") << "port"
                            << "1" << false;
    QTest::newRow("port 65535") << "port"
                                << "65535" << false;
    QTest::newRow("port 0") << "port"
                            << "0" << true;
    QTest::newRow("port 65536") << "port"
                                << "65536" << true;
    QTest::newRow("port empty") << "port"
                                << "" << true;
    QTest::newRow("station 2 digits") << "station"
                                      << "12" << false;
    // Unlike the other rules, the station number may be left empty.
    QTest::newRow("station empty") << "station"
                                   << "" << false;
    QTest::newRow("station 3 digits") << "station"
                                      << "123" << true;
    QTest::newRow("station letter") << "station"
                                    << "A" << true;
    QTest::newRow("identifier") << "identifier"
                                << "cindexdata" << false;
    // A leading underscore, capitals and a digit after the first character are all allowed.
    QTest::newRow("identifier underscore") << "identifier"
                                           << "_Net_Kg2" << false;
    QTest::newRow("identifier digit first") << "identifier"
                                            << "1abc" << true;
    QTest::newRow("identifier injection") << "identifier"
                                          << "x`; DROP TABLE y" << true;
    QTest::newRow("identifier 65 long") << "identifier" << QString(65, QLatin1Char('a')) << true;
    QTest::newRow("identifier empty") << "identifier"
                                      << "" << true;
}

void TestMasterdataRules::refusals()
{
    QFETCH(QString, rule);
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    QString why;
    // A rule name that matches none of these falls through to the identifier check, so a misspelt
    // name in a new row would test the wrong rule.
    if (rule == QLatin1String("counter"))
        why = SettingsRules::counter(typed);
    else if (rule == QLatin1String("octet"))
        why = SettingsRules::octet(typed);
    else if (rule == QLatin1String("port"))
        why = SettingsRules::port(typed);
    else if (rule == QLatin1String("station"))
        why = SettingsRules::stationNumber(typed);
    else
        why = SettingsRules::identifier(typed);
    // The rules answer with a reason, and an empty one means accepted. Only that is compared, so
    // the wording may change freely.
    QCOMPARE(!why.isEmpty(), refused);
}

TOVRELT_TEST_MAIN(TestMasterdataRules)
#include "test_masterdatarules.moc"
