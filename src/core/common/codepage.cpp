#include "codepage.h"

#include <QList>
#include <algorithm>
#include <cerrno>
#include <iconv.h>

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
    // and `replacement` is written in its place.
    QByteArray convert(const QByteArray &in, qsizetype unitSize, const QByteArray &replacement) const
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

QString CodePage::decode(const QByteArray &bytes, const char *codePage)
{
    const Iconv cd(kWide, codePage);
    if (!cd.ok())
        return {};
    const uint question = u'?';
    const QByteArray replacement(reinterpret_cast<const char *>(&question), 4);
    const QByteArray wide = cd.convert(bytes, 1, replacement);
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(wide.constData()), wide.size() / 4);
}

bool CodePage::isAvailable(const char *codePage)
{
    return Iconv(codePage, kWide).ok() && Iconv(kWide, codePage).ok();
}
