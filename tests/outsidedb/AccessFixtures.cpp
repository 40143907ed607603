/*
 * Reads sample Access files and derives altered copies from them in memory. The functions that
 * alter take the bytes by value, so the caller's copy stays as it was, and they write at fixed
 * offsets, so the file must be long enough for them.
 */
#include "AccessFixtures.h"

#include <QFile>
#include <QtEndian>

#include <utility>

namespace accessfixtures {

QByteArray realFile(const QString &name)
{
    QFile f(QStringLiteral(OUTSIDEDB_FILES "/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The key must not be empty, as its size is a divisor here.
QByteArray rc4Stream(const QByteArray &key, int length)
{
    quint8 state[256];
    for (int i = 0; i < 256; ++i)
        state[i] = quint8(i);
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + state[i] + quint8(key.at(i % key.size()))) % 256;
        std::swap(state[i], state[j]);
    }
    QByteArray stream(length, '\0');
    for (int n = 0, i = 0, j = 0; n < length; ++n) {
        i = (i + 1) % 256;
        j = (j + state[i]) % 256;
        std::swap(state[i], state[j]);
        stream[n] = char(state[(state[i] + state[j]) % 256]);
    }
    return stream;
}

QByteArray asAccess2010(QByteArray file)
{
    file[0x14] = 3;
    file[0x15] = 1;
    return file;
}

QByteArray obfuscated(QByteArray jet3, quint32 key)
{
    const auto mask = [&jet3](int at, const QByteArray &stream) {
        for (int i = 0; i < stream.size(); ++i)
            jet3[at + i] = char(jet3.at(at + i) ^ stream.at(i));
    };
    // Masking is an XOR, so the first pass bares the bytes, the key goes in plain, and the second
    // pass covers them again. Page 0 is left out of the loop below.
    const QByteArray headMask = rc4Stream(QByteArray::fromHex("c7da396b"), 126);
    mask(0x18, headMask);
    qToLittleEndian<quint32>(key, jet3.data() + 0x3e);
    mask(0x18, headMask);
    constexpr int pageSize = 2048;
    for (int page = 1; page < jet3.size() / pageSize; ++page) {
        QByteArray pageKey(4, '\0');
        qToLittleEndian<quint32>(key ^ quint32(page), pageKey.data());
        mask(page * pageSize, rc4Stream(pageKey, pageSize));
    }
    return jet3;
}

QByteArray flipped(QByteArray file, int offset)
{
    file[offset] = char(~file.at(offset));
    return file;
}

}  // namespace accessfixtures
