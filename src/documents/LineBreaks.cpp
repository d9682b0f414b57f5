/*
 * Converts line breaks between file bytes, the program's CR-LF text and the editor's LF text. It
 * also maps offsets in the CR-LF text to positions in the editor's store. normaliseLoadedText
 * makes a loaded text CR-LF throughout, and toEditorLineBreaks and fromEditorText move between
 * CR-LF and LF. The offset functions rest on each line break counting one unit in the store and
 * two in the CR-LF text, so the start of line k is shifted by k.
 */
#include "LineBreaks.h"

#include "editor/TextStore.h"

namespace LineBreaks {
namespace {

// One pass that copies `text` and inserts `insert` before (or after) every unit for which
// `needs(i)` holds; the result is allocated once.
template <typename Needs>
QString inserting(const QString &text, char16_t insert, bool after, Needs needs)
{
    const qsizetype size = text.size();
    qsizetype count = 0;
    // A first pass counts the insertions so the output is sized once; with none, the input comes
    // back as it is.
    for (qsizetype i = 0; i < size; ++i)
        count += needs(i) ? 1 : 0;
    if (count == 0)
        return text;
    QString out(size + count, Qt::Uninitialized);
    char16_t *dst = reinterpret_cast<char16_t *>(out.data());
    const char16_t *src = reinterpret_cast<const char16_t *>(text.constData());
    for (qsizetype i = 0; i < size; ++i) {
        const bool insertHere = needs(i);
        if (insertHere && !after)
            *dst++ = insert;
        *dst++ = src[i];
        if (insertHere && after)
            *dst++ = insert;
    }
    return out;
}

} // namespace

QString removeFinalCrLf(QString text)
{
    if (text.endsWith(QLatin1String("\r\n")))
        text.chop(2);
    return text;
}

QString expandLoneLineFeeds(const QString &text)
{
    const char16_t *src = reinterpret_cast<const char16_t *>(text.constData());
    return inserting(text, u'\r', false, [src](qsizetype i) {
        // An LF at index 0 has no CR before it, so "\nA" becomes "\r\nA".
        return src[i] == u'\n' && (i == 0 || src[i - 1] != u'\r');
    });
}

QString expandLoneCarriageReturns(const QString &text)
{
    const char16_t *src = reinterpret_cast<const char16_t *>(text.constData());
    const qsizetype size = text.size();
    return inserting(text, u'\n', true, [src, size](qsizetype i) {
        // A CR at the very end has no LF after it, so "A\r" becomes "A\r\n".
        return src[i] == u'\r' && (i + 1 == size || src[i + 1] != u'\n');
    });
}

Format formatOfFile(QByteArrayView bytes, Format withoutBreaks)
{
    // Any CR at all chooses CrLf, even in a file whose other breaks are lone LFs.
    if (bytes.contains('\r'))
        return Format::CrLf;
    if (!bytes.contains('\n'))
        return withoutBreaks;
    return bytes.endsWith('\n') ? Format::LineFeed : Format::LineFeedNoEnd;
}

QString normaliseLoadedText(QString text)
{
    // Removing the final CR-LF before expanding keeps a final lone break: "A\n" ends as "A\r\n".
    // Expanding first would turn that LF into a CR-LF and then strip it.
    return expandLoneCarriageReturns(expandLoneLineFeeds(removeFinalCrLf(std::move(text))));
}

} // namespace LineBreaks

// Both conversions copy the text once: QString::replace moves the rest of the text for every
// thousand line breaks, which grows with the square of a long file's size.
QString toEditorLineBreaks(const QString &crlfText)
{
    const qsizetype size = crlfText.size();
    const QChar *src = crlfText.constData();
    QString text(size, Qt::Uninitialized);
    QChar *dst = text.data();
    for (qsizetype i = 0; i < size; ++i) {
        // Only the CR of a CR-LF pair is dropped; a lone CR is copied as it stands.
        if (src[i] == u'\r' && i + 1 < size && src[i + 1] == u'\n')
            continue;
        *dst++ = src[i];
    }
    // The output shrinks to what was written, one unit less for each pair.
    text.truncate(dst - text.constData());
    return text;
}

QString fromEditorText(const QString &editorText)
{
    // Counting first sizes the output exactly, since each LF gains one CR.
    const qsizetype breaks = editorText.count(u'\n');
    if (breaks == 0)
        return editorText;
    QString text(editorText.size() + breaks, Qt::Uninitialized);
    QChar *dst = text.data();
    for (const QChar c : editorText) {
        if (c == u'\n')
            *dst++ = u'\r';
        *dst++ = c;
    }
    return text;
}

int crLfLength(const TextStore &store)
{
    // Each of the lineCount - 1 breaks is one unit in the store and two in CR-LF, so 3 lines
    // holding 10 units give 12.
    return store.length() + store.lineCount() - 1;
}

int crLfOffset(const TextStore &store, int position)
{
    return position + store.lineOfPosition(position);
}

int positionOfCrLfOffset(const TextStore &store, int offset)
{
    if (offset <= 0)
        return 0;
    // The last line whose start offset is not beyond `offset`.
    int low = 0;
    int high = store.lineCount() - 1;
    while (low < high) {
        const int mid = (low + high + 1) / 2;
        // Line k starts at lineStart(k) + k in the CR-LF text. The search keeps the last line
        // whose start is not beyond the offset.
        if (store.lineStart(mid) + mid <= offset)
            low = mid;
        else
            high = mid - 1;
    }
    const int inLine = offset - (store.lineStart(low) + low);
    // An offset past the line's text is clamped to the line's end. For a first line "abc", offset
    // 4 gives inLine 4, which is clamped to position 3.
    return store.lineStart(low) + qMin(inLine, store.lineLength(low));
}
