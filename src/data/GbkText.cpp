/*
 * Converts between QString and GBK bytes with iconv, keeping one descriptor per direction and
 * thread. Encoding converts the UTF-8 form in runs that end at zero bytes. A character iconv
 * rejects, or a NUL, becomes one zero byte, and conversion resumes after it. Decoding turns each
 * rejected byte into U+FFFD and resumes one byte later.
 */
#include "GbkText.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

// One iconv descriptor per direction and thread, reset before each conversion.
class Converter {
public:
    // Throws when iconv has no conversion between the two names, so a Converter always holds an
    // open descriptor.
    Converter(const char *to, const char *from) : cd_(iconv_open(to, from))
    {
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    // Passing only nulls returns the descriptor to its initial shift state, so a conversion that
    // stopped midway leaves nothing behind for the next call on this thread.
    iconv_t reset()
    {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        return cd_;
    }

private:
    iconv_t cd_;
};

int utf8SequenceLength(uchar lead)
{
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

}  // namespace

QByteArray EncodeGbk(const QString &text, QStringList *foreign)
{
    thread_local Converter converter("GBK", "UTF-8");
    QByteArray utf8 = text.toUtf8();
    QByteArray out(utf8.size(), Qt::Uninitialized);  // never longer than the UTF-8 form
    iconv_t cd = converter.reset();
    char *in = utf8.data();
    char *const end = in + utf8.size();
    char *o = out.data();
    size_t outLeft = size_t(out.size());
    // Skips length input bytes and writes one zero byte in their place; e.g. "a\0b" yields 61 00
    // 62 with foreign holding one U+0000.
    auto placeholder = [&](qsizetype length) {
        if (foreign)
            foreign->append(QString::fromUtf8(in, length));
        in += length;
        *o++ = '\0';
        --outLeft;
    };
    while (in < end) {
        // Each run ends at the next zero byte, so NULs are reported like characters GBK lacks
        // instead of being converted.
        char *const nul = static_cast<char *>(std::memchr(in, 0, size_t(end - in)));
        char *const stop = nul ? nul : end;
        size_t inLeft = size_t(stop - in);
        if (inLeft > 0 && iconv(cd, &in, &inLeft, &o, &outLeft) == size_t(-1)) {
            if (errno != EILSEQ && errno != EINVAL)
                throw std::runtime_error("GBK encoding failed");
            // EILSEQ leaves in at the rejected character, whose whole UTF-8 sequence (lead 0xE4
            // gives 3 bytes) is skipped, capped at stop so a truncated sequence never steps past
            // the run.
            placeholder(std::min<qsizetype>(utf8SequenceLength(uchar(*in)), stop - in));
        } else if (in == nul) {
            placeholder(1);
        }
    }
    out.truncate(o - out.data());
    return out;
}

QString DecodeGbk(const QByteArray &bytes, qsizetype *firstInvalid)
{
    thread_local Converter converter("UTF-8", "GBK");
    if (firstInvalid)
        *firstInvalid = -1;
    QByteArray input = bytes;
    // In the worst case every byte is invalid and becomes the three bytes of U+FFFD, hence three
    // times the input plus a margin.
    QByteArray out(input.size() * 3 + 4, Qt::Uninitialized);
    iconv_t cd = converter.reset();
    char *in = input.data();
    size_t inLeft = size_t(input.size());
    char *o = out.data();
    size_t outLeft = size_t(out.size());
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &o, &outLeft) != size_t(-1))
            break;
        if (errno != EILSEQ && errno != EINVAL)
            throw std::runtime_error("GBK decoding failed");
        if (firstInvalid && *firstInvalid < 0)
            *firstInvalid = in - input.data();
        for (const char c : {'\xEF', '\xBF', '\xBD'})
            *o++ = c;
        outLeft -= 3;
        ++in;
        --inLeft;
    }
    return QString::fromUtf8(out.constData(), o - out.constData());
}
