#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstddef>
#include <cstdint>

// Takes the fuzzer's bytes apart into the small values and texts a target needs; once the bytes
// run out every value is 0 and every text empty.
class FuzzInput
{
public:
    FuzzInput(const uint8_t *data, size_t size) : m_data(data), m_size(size) {}

    uint8_t byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    bool flag() { return byte() & 1; }
    // Up to `maxLength` bytes, the length taken from the input.
    QByteArray bytes(int maxLength) { return take(maxLength).toByteArray(); }
    // The same bytes as UTF-8 text, decoded straight from the input.
    QString text(int maxLength) { return QString::fromUtf8(take(maxLength)); }
    // Whatever is left, without a copy (valid while the input is).
    QByteArrayView restView()
    {
        const QByteArrayView out(m_data + m_pos, static_cast<qsizetype>(m_size - m_pos));
        m_pos = m_size;
        return out;
    }
    // Whatever is left.
    QByteArray rest()
    {
        QByteArray out(reinterpret_cast<const char *>(m_data + m_pos),
                       static_cast<qsizetype>(m_size - m_pos));
        m_pos = m_size;
        return out;
    }

private:
    QByteArrayView take(int maxLength)
    {
        const size_t wanted = maxLength > 0 ? byte() % (maxLength + 1) : 0;
        const size_t n = std::min(wanted, m_size - m_pos);
        const QByteArrayView out(m_data + m_pos, static_cast<qsizetype>(n));
        m_pos += n;
        return out;
    }

    const uint8_t *m_data;
    size_t m_size;
    size_t m_pos = 0;
};

// Stops the run with the message when a property does not hold (libFuzzer keeps the input).
#define FUZZ_CHECK(condition)                                                                                \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            fprintf(stderr, "property failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__);                \
            abort();                                                                                         \
        }                                                                                                    \
    } while (false)
