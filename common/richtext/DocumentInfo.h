#pragma once

#include <QString>

class QTextDocument;

// A document's own information (its \info group, kept through a read and a write), so
// that what a window records of a document can travel with its file.
namespace richtext {

// The keywords of the document's information, as text; empty where it names none.
QString documentKeywords(const QTextDocument &doc);

// Gives the document's information these keywords (an empty text takes them out), the
// rest of the information as it was read; a document without any gets some.
void setDocumentKeywords(QTextDocument *doc, const QString &keywords);

}  // namespace richtext
