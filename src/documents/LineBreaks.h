#pragma once

#include <QString>

// The line breaks of a loaded file, made CR-LF throughout. Each step is one pass over the
// text, whatever its length.
namespace LineBreaks {

// One final CR-LF removed (only one): the one the program writes after the text.
QString removeFinalCrLf(QString text);
// Every LF that is not preceded by a CR, also one at the very start, becomes CR-LF.
QString expandLoneLineFeeds(const QString &text);
// Every CR that is not followed by an LF, also one at the very end, becomes CR-LF.
QString expandLoneCarriageReturns(const QString &text);

// The three steps above, in this order: the text a loaded file shows in the editor.
QString normaliseLoadedText(QString text);

} // namespace LineBreaks
