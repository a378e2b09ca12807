#include "codepage.h"

#include <QList>
#include <QMutex>
#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <map>
#include <memory>
#include <string>

namespace {

// UTF-32 in host order is what QString::toUcs4/fromUcs4 use, so each character is one 4-byte unit.
constexpr const char *kWide = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? "UTF-32LE" : "UTF-32BE";

class Iconv
{
public:
    Iconv(const char *to, const char *from) : m_cd(iconv_open(to, from)) {}
    ~Iconv()
    {
        if (ok())
            iconv_close(m_cd);
    }
    Iconv(const Iconv &) = delete;
    Iconv &operator=(const Iconv &) = delete;

    bool ok() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // Converts all of `in`; an input unit that cannot be converted is skipped (`unitSize` bytes)
    // and `replacement` is written in its place. `cutOff` (when given) tells whether some input
    // was the first part of a longer sequence.
    QByteArray convert(const QByteArray &in, qsizetype unitSize, const QByteArray &replacement,
                       bool *cutOff = nullptr) const
    {
        QByteArray out;
        QByteArray buffer(4096, Qt::Uninitialized);
        char *inPtr = const_cast<char *>(in.constData());
        size_t inLeft = static_cast<size_t>(in.size());
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        while (inLeft > 0) {
            char *outPtr = buffer.data();
            size_t outLeft = static_cast<size_t>(buffer.size());
            const size_t done = iconv(m_cd, &inPtr, &inLeft, &outPtr, &outLeft);
            const int error = errno;
            out.append(buffer.constData(), buffer.size() - static_cast<qsizetype>(outLeft));
            if (done != static_cast<size_t>(-1) || error == E2BIG)
                continue;
            // EILSEQ: not in the target set or not defined in the source; EINVAL: cut-off input.
            if (cutOff && error == EINVAL)
                *cutOff = true;
            const size_t skip = std::min(inLeft, static_cast<size_t>(unitSize));
            inPtr += skip;
            inLeft -= skip;
            out.append(replacement);
        }
        char *outPtr = buffer.data();
        size_t outLeft = static_cast<size_t>(buffer.size());
        iconv(m_cd, nullptr, nullptr, &outPtr, &outLeft);
        out.append(buffer.constData(), buffer.size() - static_cast<qsizetype>(outLeft));
        return out;
    }

private:
    iconv_t m_cd;
};

} // namespace

QByteArray CodePage::encode(const QString &text, const char *codePage)
{
    const Iconv cd(codePage, kWide);
    if (!cd.ok())
        return {};
    const QList<uint> ucs4 = text.toUcs4();
    const QByteArray wide(reinterpret_cast<const char *>(ucs4.constData()), ucs4.size() * 4);
    return cd.convert(wide, 4, QByteArrayLiteral("?"));
}

namespace {

QString decodeThroughIconv(const Iconv &cd, const QByteArray &bytes, bool *cutOff = nullptr)
{
    const uint question = u'?';
    const QByteArray replacement(reinterpret_cast<const char *>(&question), 4);
    const QByteArray wide = cd.convert(bytes, 1, replacement, cutOff);
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(wide.constData()), wide.size() / 4);
}

// The character of each byte of a one-byte code page, worked out through iconv once. A code page
// that is not one byte per character (some byte starts a longer sequence or gives more or less
// than one character, or some pair of bytes does not give the two characters of its bytes) has
// no table and is decoded through iconv.
struct DecodeTable
{
    bool ok = false;
    char16_t characters[256] = {};
};

const DecodeTable *decodeTable(const char *codePage)
{
    static QMutex mutex;
    static std::map<std::string, std::unique_ptr<DecodeTable>> tables;
    const QMutexLocker lock(&mutex);
    std::unique_ptr<DecodeTable> &table = tables[codePage];
    if (table)
        return table.get();
    table = std::make_unique<DecodeTable>();
    const Iconv cd(kWide, codePage);
    if (!cd.ok())
        return table.get();
    bool ok = true;
    for (int b = 0; b < 256 && ok; ++b) {
        bool cutOff = false;
        const QString one = decodeThroughIconv(cd, QByteArray(1, static_cast<char>(b)), &cutOff);
        ok = !cutOff && one.size() == 1;
        table->characters[b] = ok ? one.at(0).unicode() : 0;
    }
    if (ok) {
        QByteArray pairs;
        QString expected;
        pairs.reserve(2 * 256 * 256);
        expected.reserve(2 * 256 * 256);
        for (int a = 0; a < 256; ++a) {
            for (int b = 0; b < 256; ++b) {
                pairs.append(static_cast<char>(a)).append(static_cast<char>(b));
                expected.append(QChar(table->characters[a])).append(QChar(table->characters[b]));
            }
        }
        ok = decodeThroughIconv(cd, pairs) == expected;
    }
    table->ok = ok;
    return table.get();
}

} // namespace

QString CodePage::decode(const QByteArray &bytes, const char *codePage)
{
    if (const DecodeTable *table = decodeTable(codePage); table->ok) {
        QString text(bytes.size(), Qt::Uninitialized);
        char16_t *out = reinterpret_cast<char16_t *>(text.data());
        for (const char b : bytes)
            *out++ = table->characters[static_cast<uchar>(b)];
        return text;
    }
    const Iconv cd(kWide, codePage);
    if (!cd.ok())
        return {};
    return decodeThroughIconv(cd, bytes);
}

bool CodePage::isAvailable(const char *codePage)
{
    return Iconv(codePage, kWide).ok() && Iconv(kWide, codePage).ok();
}
