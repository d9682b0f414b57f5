/*
 * Serves the results of Find in Files to a table view and paints the marks in its text column.
 * clear starts a new result set under a folder with a model reset, and append adds each batch as
 * inserted rows, so rows a view already shows stay in place while a search runs. data turns each
 * LineMatch into cells, and its marks into (start, length) points under MarksRole;
 * MatchMarkDelegate reads those points back to put a highlight behind each match before it draws
 * the text.
 */
#include "FileMatchList.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPoint>

FileMatchList::FileMatchList(QObject *parent)
    : QAbstractTableModel(parent)
{}

void FileMatchList::clear(const QString &folder)
{
    beginResetModel();
    m_folder = folder;
    m_matches.clear();
    endResetModel();
}

void FileMatchList::append(QList<LineMatch> matches)
{
    // An empty batch returns early, since it would otherwise announce rows first to first - 1, an
    // empty range.
    if (matches.isEmpty())
        return;
    // New rows go after the held ones: with 10 rows held, a batch of 3 is inserted as rows 10 to
    // 12.
    const int first = int(m_matches.size());
    beginInsertRows(QModelIndex(), first, first + int(matches.size()) - 1);
    m_matches.append(std::move(matches));
    endInsertRows();
}

int FileMatchList::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_matches.size());
}

int FileMatchList::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant FileMatchList::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_matches.size())
        return {};
    const LineMatch &match = m_matches[index.row()];
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case FileColumn:
            // The path is shown relative to the searched folder, with the platform's separators;
            // the tooltip gives the path as found.
            return QDir::toNativeSeparators(QDir(m_folder).relativeFilePath(match.path));
        case LineColumn:
            return match.line;
        case TextColumn:
            return match.text;
        default:
            return {};
        }
    }
    if (role == Qt::ToolTipRole && index.column() == FileColumn)
        return match.path;
    if (role == MarksRole && index.column() == TextColumn) {
        QVariantList marks;
        for (const TextMatch &mark : match.marks)
            marks << QPoint(int(mark.start), int(mark.length));
        return marks;
    }
    return {};
}

QVariant FileMatchList::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case FileColumn:
        return tr("File");
    case LineColumn:
        return tr("Line");
    case TextColumn:
        return tr("Text");
    default:
        return {};
    }
}

void MatchMarkDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QString text = item.text;
    // The style draws the background, focus and selection with the text cleared; the text is drawn
    // last so that it lies over the marks.
    item.text.clear();
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

    const QRect area =
        style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget).adjusted(2, 0, -2, 0);
    const QFontMetrics metrics(item.font);
    const bool selected = item.state & QStyle::State_Selected;
    painter->save();
    painter->setClipRect(area);
    painter->setFont(item.font);
    // Tabs drawn as one blank each keep the marks where the characters are.
    QString shown = text;
    shown.replace(u'\t', u' ');
    for (const QVariant &value : index.data(FileMatchList::MarksRole).toList()) {
        const QPoint mark = value.toPoint();
        // A mark is placed by measuring the shown text before it and the mark itself; the width is
        // at least 2 so that even a mark measuring zero still shows.
        const int left = metrics.horizontalAdvance(shown.left(mark.x()));
        const int width = qMax(2, metrics.horizontalAdvance(shown.mid(mark.x(), mark.y())));
        // A light wash of the highlight keeps the text readable on it.
        QColor wash =
            item.palette.color(selected ? QPalette::HighlightedText : QPalette::Highlight);
        wash.setAlpha(96);
        painter->fillRect(QRect(area.left() + left, area.top() + 1, width, area.height() - 2),
                          wash);
    }
    painter->setPen(item.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    painter->restore();
}
