#pragma once

#include <QList>
#include <QStringList>
#include <QStringView>

// Word completion over the words of the open documents: what the list offers for the word
// being typed, and in which order.
namespace WordCompletion {

// Where the word that ends at `caret` starts (`caret` itself when no word ends there).
int prefixStart(QStringView text, int caret);

// The words that start with `prefix` and are longer than it: those of `text` nearest to
// `caret` first (the word at the caret left out), then those of `others` in the order they
// first appear, then the Java keywords; each word once, at most `limit` of them.
QStringList candidates(QStringView text, int caret, QStringView prefix,
                       const QList<QStringView> &others, qsizetype limit = 200);

} // namespace WordCompletion
