#pragma once

#include <QString>
#include <QStringList>

// A document's keywords as one stored text, as the notebook's register and a rich-text
// file's information keep them: joined by ",", each as it stands (untrimmed, an empty
// piece an empty keyword). A keyword that holds a comma, or begins with a double quote,
// is written between double quotes with its own quotes doubled, so that it comes back
// whole; every other keyword is written as it stands, so that a list of keywords
// without commas reads in any program that splits at the commas.
namespace text {

// The stored text of the keywords, in their order.
QString joinKeywordList(const QStringList &keywords);

// The keywords of a stored text: none for an empty text. A piece between double quotes
// that holds a comma or begins with a quote is one keyword, the form joinKeywordList
// writes; any other piece, a list of older files or other programs included, is read as
// it stands, split at every comma.
QStringList splitKeywordList(const QString &stored);

// One keyword as joinKeywordList writes it.
QString keywordAsWritten(const QString &keyword);

// The texts to look for in a stored list to find a keyword, or part of one: the text
// itself and, where it holds double quotes, the text with them doubled, as they stand
// inside a quoted keyword.
QStringList keywordSearchTexts(const QString &text);

}  // namespace text
