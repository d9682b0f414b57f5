#pragma once

#include "FileSearch.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>

// The results of Find in Files as a table: file (below the searched folder), line, and the
// line's text with its matches marked. It grows batch by batch while a search runs.
class FileMatchList : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { FileColumn, LineColumn, TextColumn, ColumnCount };
    // The marks of a row's text, as a list of (start, length) points.
    static constexpr int MarksRole = Qt::UserRole + 1;

    explicit FileMatchList(QObject *parent = nullptr);

    void clear(const QString &folder);
    void append(QList<LineMatch> matches);
    const LineMatch &match(int row) const { return m_matches[row]; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QString m_folder;
    QList<LineMatch> m_matches;
};

// Draws the text column with each match on a highlighted background.
class MatchMarkDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
};
