#pragma once
// GBK, the code page of the program's own text files (the pinyin lists, the saved
// analyses), converted through iconv.
#include <QByteArray>
#include <QString>
#include <QStringList>

// The GBK bytes of a text. Each character GBK lacks, and each U+0000, becomes one zero
// byte and is appended to foreign in order (when foreign is given).
QByteArray EncodeGbk(const QString &text, QStringList *foreign = nullptr);

// The text of GBK bytes. Each byte that starts no valid character becomes U+FFFD;
// firstInvalid (when given) receives the offset of the first such byte, -1 when none.
QString DecodeGbk(const QByteArray &bytes, qsizetype *firstInvalid = nullptr);
