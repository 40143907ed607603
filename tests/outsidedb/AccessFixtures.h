#pragma once

// The real Access files the tests read, and the copies they derive from them.

#include <QByteArray>
#include <QString>

namespace accessfixtures {

// A file of tests/outsidedb/files, whole; empty when it cannot be read.
QByteArray realFile(const QString &name);

// The RC4 key stream that Access files mask parts of themselves with.
QByteArray rc4Stream(const QByteArray &key, int length);

// An Access 2007 file as Access 2010 marks it: version 3 in the low byte, 1 in the next.
QByteArray asAccess2010(QByteArray file);

// A Jet 3 file obfuscated as Access 97 can do: a key in the masked part of the first
// page, and every later page masked with that key and its page number.
QByteArray obfuscated(QByteArray jet3, quint32 key);

// One byte turned over.
QByteArray flipped(QByteArray file, int offset);

}  // namespace accessfixtures
